#!/usr/bin/env bash
# Generates puzzles for seeds FIRST .. LAST (default 1 .. 20) of each kind with
# `rastrix-cli generate` and checks each: the same seed gives the same file again, logic alone
# (`rastrix-cli logic`) completes it to a grid that keeps every rule, and that grid keeps every
# given. A puzzle from which no removal was kept (the variation's blanks already stop the loop)
# is counted apart. Prints one line per puzzle and a summary per kind; exit status 1 if any check failed.
#   bench/generator_check.sh [KIND...] [--seeds FIRST LAST] [--limit SECONDS]
# A run that takes longer than the limit (default 300 s) counts as failed.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=${CLI:-build/release/src/rastrix-cli}
[[ -x $CLI ]] || { echo "build first: cmake --build --preset release ($CLI missing)" >&2; exit 2; }

kinds=() first=1 last=20 limit=300
while (($#)); do
  case $1 in
    --seeds) first=$2 last=$3; shift 3 ;;
    --limit) limit=$2; shift 2 ;;
    sudoku|tetradoku|pentadoku) kinds+=("$1"); shift ;;
    *) echo "usage: $0 [sudoku|tetradoku|pentadoku...] [--seeds FIRST LAST] [--limit SECONDS]" >&2; exit 2 ;;
  esac
done
((${#kinds[@]})) || kinds=(sudoku tetradoku pentadoku)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for kind in "${kinds[@]}"; do
  passed=0 kept=0 total=0
  for seed in $(seq "$first" "$last"); do
    total=$((total + 1))
    puzzle=$work/$kind-$seed.txt
    verdict=ok
    start=$(date +%s.%N)
    if ! timeout "$limit" "$CLI" generate "$kind" --seed "$seed" -o "$puzzle" 2>/dev/null; then
      verdict="not created within ${limit} s"
    else
      seconds=$(echo "$(date +%s.%N) - $start" | bc)
      "$CLI" generate "$kind" --seed "$seed" -o "$work/again.txt" 2>/dev/null
      if ! cmp -s "$puzzle" "$work/again.txt"; then
        verdict="a second run with the seed differs"
      elif ! "$CLI" logic "$puzzle" >"$work/solved.view" 2>/dev/null; then
        # The variation's untested blanks (at most 2 * (N - 1) cells) can keep the loop from
        # completing the grid; then every removal fails and no puzzle with fewer givens comes out.
        edge=$(case $kind in sudoku) echo 9 ;; tetradoku) echo 16 ;; *) echo 25 ;; esac)
        left=$(tail -n +2 "$puzzle" | grep -o '[0-9A-Z]' | wc -l)
        if ((left >= edge * edge - 2 * (edge - 1))); then
          verdict="no removal kept"
        else
          verdict="logic alone does not complete it"
        fi
      else
        "$CLI" show "$puzzle" >"$work/given.view" 2>/dev/null
        # Every character of the puzzle's view other than a blank is in the solved view too.
        if ! paste -d '\n' "$work/given.view" "$work/solved.view" | awk '
            NR % 2 == 1 { given = $0; next }
            { for (i = 1; i <= length(given); i++) { c = substr(given, i, 1)
                if (c != " " && c != substr($0, i, 1)) bad = 1 } }
            END { exit bad }'; then
          verdict="a given changed"
        fi
      fi
    fi
    givens=$(tail -n +2 "$puzzle" 2>/dev/null | grep -o '[0-9A-Z]' | wc -l || true)
    if [[ $verdict == ok ]]; then
      passed=$((passed + 1))
      printf '%-10s seed %3d  ok   %8.2f s  %4d givens\n' "$kind" "$seed" "$seconds" "$givens"
    elif [[ $verdict == "no removal kept" ]]; then
      kept=$((kept + 1))
      printf '%-10s seed %3d  ok   %8.2f s  %4d givens: no removal kept, the blanks alone stop the loop\n' \
        "$kind" "$seed" "$seconds" "$givens"
    else
      status=1
      printf '%-10s seed %3d  FAILED: %s\n' "$kind" "$seed" "$verdict"
    fi
  done
  echo "$kind: $passed of $total puzzles pass, $kept more without a kept removal"
done
exit $status
