#!/usr/bin/env bash
# Runs scripts/solve-in-parallel.sh on this machine with two jobs and checks that its solution
# list equals, byte for byte, that of one rastrix-cli run, and that it ends the same way.
#   parallel_solve_test.sh SCRIPT RASTRIX_CLI
set -uo pipefail
script=$1
cli=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Two qqwing puzzles (the second needs the search) under the nine relabellings of their values,
# each behind a long comment and a note (a line of no puzzle's length, which the list keeps as it
# stands and which no piece may begin with: a cut at the end of the comment would give a piece
# that is no list), a line with a letter, a line giving a value twice, comments,
# empty lines and CR LF: a list of about 1 MB, so that pieces of 128k make three jobs or more.
logic=..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4
search=...8.......2.15.6.7834......5.2.6...........4....4.....2.5....74.1....5.6.....12.
{
  echo "# Sammlung"
  echo
  echo "$logic"
  for round in $(seq 1 200); do
    for shift in 1 2 3 4 5 6 7 8 9; do
      to=$(echo 123456789123456789 | cut -c"$shift"-$((shift + 8)))
      echo "# $(printf '%0300d' "$shift")"
      echo "Notiz: Werte verschoben um $shift"
      echo "$logic" | tr 123456789 "$to"
      printf '%s\r\n' "$(echo "$search" | tr 123456789 "$to")"
    done
    if ((round % 50 == 0)); then
      echo "# Runde $round"
      echo "x${logic:1}"
      echo "11${logic:2}"
      echo
    fi
  done
} >"$dir/list.txt"
(($(stat -c %s "$dir/list.txt") > 2 * 131072)) || fail "the list is too short to be cut"

for options in "" "--backtrack"; do
  "$cli" solve - --list --save $options <"$dir/list.txt" >"$dir/one.lsg" 2>/dev/null
  one=$?
  RASTRIX_CLI=$cli "$script" -S 2/: -b 128k $options <"$dir/list.txt" >"$dir/parallel.lsg" 2>"$dir/err"
  spread=$?
  grep -v -e '^Rechenzeit' -e '^LoadPuzzleFromList' "$dir/err" >&2
  ((one != 2)) || fail "one rastrix-cli run failed (options: $options)"
  cmp "$dir/one.lsg" "$dir/parallel.lsg" || fail "solution lists differ (options: $options)"
  ((one == spread)) || fail "exit status $spread, one run $one (options: $options)"
  cmp -s "$dir/one.lsg" "$dir/list.txt" && fail "nothing solved (options: $options)"
  (($(grep -c '^Rechenzeit' "$dir/err") >= 3)) || fail "fewer than three jobs ran"
done

RASTRIX_CLI=$cli "$script" -b 1k <"$dir/list.txt" >/dev/null 2>&1
(($? == 2)) || fail "a block under 128k is not refused"
echo "ok"
