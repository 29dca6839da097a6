#!/usr/bin/env bash
# Solves a list of bare puzzle lines (one puzzle per line, as sudoku collections, qqwing and
# solver benchmarks write them) on every core of this machine and, with -S, on other machines
# too, with GNU parallel. Reads the list on standard input and writes the solution list to
# standard output, byte for byte as one "rastrix-cli solve - --list --save" run writes it.
#
#   scripts/solve-in-parallel.sh [-j JOBS] [-S LOGINS] [-b BLOCK] [--backtrack] < list.txt > list.lsg
#
#   -j JOBS      jobs per machine (parallel's --jobs; default: one per core)
#   -S LOGINS    machines (parallel's --sshlogin), e.g. ':,8/user@host2' (":" is this one);
#                rastrix-cli must be installed on each of them
#   -b BLOCK     bytes handed to one job (parallel's --block; at least 128k; default 1M)
#   --backtrack  finish each puzzle by search
#   RASTRIX_CLI  the rastrix-cli to run (default: rastrix-cli as found on each machine)
#
# The list is cut only in front of a puzzle line (a line of 81, 256 or 625 characters that
# does not start with "#"), so every piece begins with a puzzle and is read as a list of the
# same kind; the pieces come back in their order. A list of one kind, with LF or CR LF line
# ends, therefore gives exactly the solution list of one run. Exit status as rastrix-cli's:
# 0 every puzzle solved, 1 some puzzle left unsolved, 2 any other failure.
set -uo pipefail

usage() {
  sed -n '7,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

jobs=()
logins=()
block=1M
solve_options=(--jobs 1)
while (($#)); do
  case $1 in
    -j) (($# >= 2)) || usage; jobs=(--jobs "$2"); shift 2 ;;
    -S) (($# >= 2)) || usage; logins=(--sshlogin "$2"); shift 2 ;;
    -b) (($# >= 2)) || usage; block=$2; shift 2 ;;
    --backtrack) solve_options+=(--backtrack); shift ;;
    *) usage ;;
  esac
done

# A piece must hold the lines in front of the first puzzle (recognition looks at most 64 KiB
# into a list), so a block is never smaller than twice that.
case $block in
  *[kK]) bytes=${block%?}; factor=1024 ;;
  *[mM]) bytes=${block%?}; factor=1048576 ;;
  *) bytes=$block; factor=1 ;;
esac
[[ $bytes =~ ^[0-9]+$ ]] && ((bytes * factor >= 131072)) || {
  echo "solve-in-parallel: -b needs at least 128k, not \"$block\"" >&2
  exit 2
}

command -v parallel >/dev/null || {
  echo "solve-in-parallel: GNU parallel is not installed (scripts/ensure-deps.sh installs it)" >&2
  exit 2
}

cli=${RASTRIX_CLI:-rastrix-cli}
joblog=$(mktemp) || exit 2
trap 'rm -f "$joblog"' EXIT

parallel --pipe --keep-order --block "$block" --regexp --recend '\n' \
  --recstart '[^#\r\n](?:[^\r\n]{80}|[^\r\n]{255}|[^\r\n]{624})\r?(?:\n|$)' \
  "${jobs[@]}" "${logins[@]}" --joblog "$joblog" \
  "$(printf '%q ' "$cli" solve - --list --save "${solve_options[@]}")"
status=$?

# The worst exit status of any piece: the 7th column of the job log.
worst=$(awk 'NR > 1 && $7 > worst { worst = $7 } END { print worst + 0 }' "$joblog")
if ((status != 0 && worst == 0)); then worst=2; fi
exit $((worst > 2 ? 2 : worst))
