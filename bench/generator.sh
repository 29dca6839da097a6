#!/bin/bash
# Times the puzzle generator for seeds 1 .. 20 (or FIRST .. LAST) of each kind, one seed at a time
# under the shared benchmark lock, and prints the median and the worst run per kind. A run that
# reaches the limit (default 120 s) is cancelled and counts as the limit.
#   bench/generator.sh [KIND...] [--seeds FIRST LAST] [--limit SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/generator_bench
[ -x "$bench" ] || { echo "build first: cmake --build --preset release --target generator_bench" >&2; exit 2; }

kinds=() first=1 last=20 limit=120
while [ $# -gt 0 ]; do
  case $1 in
    --seeds) first=$2 last=$3; shift 3 ;;
    --limit) limit=$2; shift 2 ;;
    sudoku|tetradoku|pentadoku) kinds+=("$1"); shift ;;
    *) echo "usage: $0 [sudoku|tetradoku|pentadoku...] [--seeds FIRST LAST] [--limit SECONDS]" >&2; exit 2 ;;
  esac
done
[ ${#kinds[@]} -gt 0 ] || kinds=(sudoku tetradoku pentadoku)

for kind in "${kinds[@]}"; do
  runs=$(for seed in $(seq "$first" "$last"); do
    flock /tmp/rastrix-bench.lock "$bench" "$kind" --seeds "$seed" "$seed" --limit "$limit" | grep ' seed ' | tee -a /dev/stderr
  done)
  over=$(grep -c ' > ' <<<"$runs" || true)
  sed -E 's/^.* seed +[0-9]+ [ >] *([0-9.]+) ms.*/\1/' <<<"$runs" | sort -n | awk -v kind="$kind" -v over="$over" '
    { t[NR] = $1 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-10s %d seeds: median %.1f ms, worst %.1f ms%s\n", kind, NR, median, t[NR], (over > 0 ? " (" over " at the limit)" : "")
    }'
done
