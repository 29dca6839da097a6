#!/bin/bash
# Times `rastrix-cli generate KIND --level LEVEL` as whole processes for seeds 1 .. 20 (or
# FIRST .. LAST), one run at a time under the shared benchmark lock, and prints per kind and level
# the median and the worst wall time and how many runs found no puzzle within the command's 60 s.
#   bench/graded_generator.sh [KIND...] [--levels LEVEL...] [--diagonal] [--seeds FIRST LAST]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/release/src/rastrix-cli
[ -x "$cli" ] || { echo "build first: cmake --build --preset release --target rastrix-cli" >&2; exit 2; }

kinds=() levels=() diagonal=() first=1 last=20
while [ $# -gt 0 ]; do
  case $1 in
    --seeds) first=$2 last=$3; shift 3 ;;
    --diagonal) diagonal=(--diagonal); shift ;;
    --levels) shift; while [ $# -gt 0 ] && [[ $1 != --* ]]; do levels+=("$1"); shift; done ;;
    sudoku|tetradoku|pentadoku) kinds+=("$1"); shift ;;
    *) echo "usage: $0 [sudoku|tetradoku|pentadoku...] [--levels LEVEL...] [--diagonal] [--seeds FIRST LAST]" >&2; exit 2 ;;
  esac
done
[ ${#kinds[@]} -gt 0 ] || kinds=(sudoku tetradoku pentadoku)
[ ${#levels[@]} -gt 0 ] || levels=(leicht mittel schwer sehr-schwer extrem)

for kind in "${kinds[@]}"; do
  for level in "${levels[@]}"; do
    # The clock starts once the lock is held.
    runs=$(for seed in $(seq "$first" "$last"); do
      flock /tmp/rastrix-bench.lock bash -c '
        start=$(date +%s%N)
        if "$@" >/dev/null 2>&1; then found=ok; else found=none; fi
        echo "$(( ($(date +%s%N) - start) / 1000000 )) $found"' _ \
        "$cli" generate "$kind" --level "$level" "${diagonal[@]}" --seed "$seed"
    done)
    none=$(grep -c ' none' <<<"$runs" || true)
    cut -d' ' -f1 <<<"$runs" | sort -n | awk -v kind="$kind" -v level="$level" -v none="$none" -v diag="${diagonal[*]}" '
      { t[NR] = $1 }
      END {
        median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "%-10s %-11s %s %d seeds: median %d ms, worst %d ms, not found %d\n", kind, level, diag, NR, median, t[NR], none
      }'
  done
done
