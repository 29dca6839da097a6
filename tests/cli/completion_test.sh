#!/usr/bin/env bash
# The bash completion of rastrix-cli: what it offers after a few typed words, and that it knows
# every command and option of the usage text.
#   tests/cli/completion_test.sh COMPLETION_FILE RASTRIX_CLI
set -uo pipefail
source "$1"
cli=$(realpath "$2")
failures=0
# Files are completed from the working folder: one with a single list in it.
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
touch liste.txt

# complete WORD...: the completions for the command line WORD... with the cursor on the last word.
complete_line() {
  COMP_WORDS=(rastrix-cli "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _rastrix_cli
  ((${#COMPREPLY[@]} == 0)) && return
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  if [[ $got != "$want" ]]; then
    echo "rastrix-cli $*<TAB>: expected '$want', got '$got'"
    failures=$((failures + 1))
  fi
}

expect "save show solve step " s
expect "sudoku " generate s
expect "pentadoku " generate p
expect "tetradoku " generate --seed 3 t
expect "--jobs " solve liste.txt --j
expect "--solutions " pdf liste.txt --so
expect "rowcol " step r
expect "candidates " help c
expect "" solve liste.txt --jobs ""
expect "liste.txt " solve l

# Every command and option of the usage text is offered.
usage=$("$cli" --help)
for command in $(sed -n 's/^ *rastrix-cli \([a-z][a-z]*\).*/\1/p' <<<"$usage"); do
  [[ " $(complete_line "") " == *" $command "* ]] || { echo "command not offered: $command"; failures=$((failures + 1)); }
  options=$(sed -n "s/^ *rastrix-cli $command \(.*\)/\1/p" <<<"$usage" | grep -o -- '-\{1,2\}[a-z]\+' | sort -u)
  for option in $options; do
    [[ " $(complete_line "$command" x -) " == *" $option "* ]] ||
      { echo "option not offered for $command: $option"; failures=$((failures + 1)); }
  done
done
exit $((failures > 0))
