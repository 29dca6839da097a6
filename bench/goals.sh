#!/usr/bin/env bash
# Every row of the search's speed goals in one run, one measurement after the other: the 25 x 25
# cases (bench/pentadoku.sh: the frisch_25x25 puzzles, the empty board, sparse positions, the
# generator), then the 9 x 9 sets against `qqwing --solve` with one worker (bench/compare.sh
# --nine --jobs 1). Run it on a quiet machine; each figure comes from one run.
#
#   bench/goals.sh [--quick] [--timeout S]
#
#   --quick       small subsets, to try the script
#   --timeout S   limit for one 25 x 25 run (default 60)
#
# Exits non-zero when either script fails (a wrong or missing result); the other still runs.
set -uo pipefail
cd "$(dirname "$0")/.."

five=()
nine=(--nine --jobs 1)
while (($#)); do
  case $1 in
    --quick) five+=(--quick); nine+=(--quick); shift ;;
    --timeout) five+=(--timeout "$2"); shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

status=0
echo "=== 25 x 25 ==="
bench/pentadoku.sh "${five[@]}" || status=1
echo
echo "=== 9 x 9 against qqwing, one worker ==="
bench/compare.sh "${nine[@]}" || status=1
exit $status
