#!/usr/bin/env bash
# The 25 x 25 rows, whole process with `rastrix-cli solve --list --save --backtrack` (default
# workers), each run under /tmp/rastrix-bench.lock: time and peak resident memory per run.
#   - frisch_25x25.txt: each puzzle alone; solved means a full grid that keeps the givens;
#   - the empty 25 x 25 board;
#   - sparse positions: each alphadoku_25x25.txt solution with 20, 25, 30 and 35 % of its cells
#     kept, cells chosen by seeds 1 .. 5 (a fixed generator, the same on every machine);
#   - `generate pentadoku` over seeds 1 .. 20 (bench/generator.sh).
#
#   bench/pentadoku.sh [--timeout S] [--quick] [--skip ROW...]
#
#   --timeout S   limit for one run (default 60)
#   --quick       sparse positions from the first alphadoku solution and seed 1 only
#   --skip ROW    leave out a row: frisch, empty, sparse, generator
#
# Exits 1 when a frisch, empty or sparse run did not leave a full grid that keeps the givens.
# Environment: DATA (default ../shared/data beside the checkout), CLI (default
# build/release/src/rastrix-cli).
set -euo pipefail
cd "$(dirname "$0")/.."

DATA=${DATA:-../shared/data}
CLI=${CLI:-build/release/src/rastrix-cli}
LOCK=/tmp/rastrix-bench.lock
limit=60
quick=false
skip=" "
while (($#)); do
  case $1 in
    --timeout) limit=$2; shift 2 ;;
    --quick) quick=true; shift ;;
    --skip) skip+="$2 "; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -x $CLI ]] || { echo "build first: cmake --preset release && cmake --build --preset release ($CLI missing)" >&2; exit 2; }
[[ -d $DATA ]] || { echo "puzzle sets not found in $DATA (set DATA)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || scripts/ensure-deps.sh time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run LIST: solves the list; sets rc, ms (wall time of the process) and mib (peak memory).
run() {
  local out
  out=$(flock "$LOCK" /usr/bin/time -f '%e %M' -o "$work/time" \
    env LC_ALL=C timeout "$limit" "$CLI" solve "$1" --list --save --backtrack >/dev/null 2>&1; echo $?)
  rc=$out
  read -r secs kib < <(tail -n 1 "$work/time") || true
  ms=$(awk -v s="${secs:-0}" 'BEGIN { printf "%.0f", s * 1000 }')
  mib=$(awk -v k="${kib:-0}" 'BEGIN { printf "%.1f", k / 1024 }')
}

# solved PUZZLE: whether the solution file gives a full grid that keeps the puzzle's givens.
solved() {
  local grid
  grid=$(tail -n 1 "$work/list.txt.lsg" | tr -d '\r')
  ((${#grid} == 625)) && [[ $grid != *'|'* ]] || return 1
  awk -v p="$1" -v g="$grid" 'BEGIN {
    for (i = 1; i <= 625; i++) { c = substr(p, i, 1); if (c ~ /[A-Ya-y]/ && toupper(c) != substr(g, i, 1)) exit 1 }
  }'
}

# summary NAME FILE: median and worst time, worst memory, solved count of the lines "ms mib ok".
summary() {
  sort -n "$2" | awk -v name="$1" '
    { t[NR] = $1; if ($2 > mem) mem = $2; ok += $3 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-34s %4d runs, %4d solved: median %8.0f ms, worst %8.0f ms, peak %6.1f MiB\n", name, NR, ok, median, t[NR], mem
    }'
}

unsolved=0  # runs that did not leave a full grid keeping the givens
echo "rastrix-cli solve --list --save --backtrack, default workers ($(nproc) cores), limit ${limit} s per run"

if [[ $skip != *" frisch "* ]]; then
  : >"$work/rows"
  nr=0
  while IFS= read -r line; do
    nr=$((nr + 1))
    printf '[Matrix=25x25]\n%s\n' "$line" >"$work/list.txt"
    run "$work/list.txt"
    ok=0
    ((rc == 0)) && solved "$line" && ok=1
    printf '  frisch #%-3d %8s ms %6s MiB %s\n' "$nr" "$ms" "$mib" "$( ((ok)) && echo solved || echo "NOT solved (exit $rc)")"
    ((ok)) || unsolved=$((unsolved + 1))
    echo "$ms $mib $ok" >>"$work/rows"
  done < <(tr -d '\r' <"$DATA/frisch_25x25.txt")
  summary "frisch_25x25.txt" "$work/rows"
fi

if [[ $skip != *" empty "* ]]; then
  printf '[Matrix=25x25]\n%s\n' "$(printf '.%.0s' $(seq 625))" >"$work/list.txt"
  run "$work/list.txt"
  ok=0
  ((rc == 0)) && solved "$(printf '.%.0s' $(seq 625))" && ok=1
  ((ok)) || unsolved=$((unsolved + 1))
  echo "$ms $mib $ok" >"$work/rows"
  summary "empty 25 x 25" "$work/rows"
fi

if [[ $skip != *" sparse "* ]]; then
  # The alphadoku solutions, from rastrix-cli itself.
  { echo "[Matrix=25x25]"; tr -d '\r' <"$DATA/alphadoku_25x25.txt"; } >"$work/alpha.txt"
  env LC_ALL=C "$CLI" solve "$work/alpha.txt" --list --save --backtrack >/dev/null 2>&1
  tail -n +2 "$work/alpha.txt.lsg" | tr -d '\r' >"$work/solutions.txt"
  $quick && sed -i '2,$d' "$work/solutions.txt"
  seeds=$(seq 1 5)
  $quick && seeds=1
  : >"$work/rows"
  for percent in 20 25 30 35; do
    : >"$work/rows.$percent"
    s=0
    while IFS= read -r grid; do
      s=$((s + 1))
      for seed in $seeds; do
        # Park-Miller generator and a Fisher-Yates shuffle of the cells: the first cells kept.
        line=$(awk -v g="$grid" -v seed="$seed" -v keep=$((625 * percent / 100)) 'BEGIN {
          x = seed * 7919 + 1
          for (i = 1; i <= 625; i++) cell[i] = i
          for (i = 625; i > 1; i--) { x = (16807 * x) % 2147483647; j = x % i + 1; t = cell[i]; cell[i] = cell[j]; cell[j] = t }
          for (i = 1; i <= 625; i++) out[i] = "."
          for (i = 1; i <= keep; i++) out[cell[i]] = substr(g, cell[i], 1)
          for (i = 1; i <= 625; i++) printf "%s", out[i]
          print ""
        }')
        printf '[Matrix=25x25]\n%s\n' "$line" >"$work/list.txt"
        run "$work/list.txt"
        ok=0
        ((rc == 0)) && solved "$line" && ok=1
        echo "$ms $mib $ok" | tee -a "$work/rows" >>"$work/rows.$percent"
        ((ok)) || { echo "  sparse ${percent} % solution $s seed $seed: NOT solved (exit $rc, $ms ms)"; unsolved=$((unsolved + 1)); }
      done
    done <"$work/solutions.txt"
    summary "sparse ${percent} %" "$work/rows.$percent"
  done
fi

if [[ $skip != *" generator "* ]]; then
  bench/generator.sh pentadoku --limit "$limit" 2>/dev/null
fi

if ((unsolved > 0)); then
  echo "$unsolved run(s) not solved"
  exit 1
fi
