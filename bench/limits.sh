#!/usr/bin/env bash
# Opens very large and odd files with rastrix-cli and reports time and peak memory of each:
# a file of 1 GB (a puzzle list), a single line of 100 MB, a list of a million puzzle lines and
# a file of NUL bytes. Needs about 3 GB free in the temporary folder. Not part of the tests.
#   bench/limits.sh [build/release/src/rastrix-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/release/src/rastrix-cli}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

line='||||1|||||||2||||8|5|||9|76||||8|||||7|1|5|||9|||||7|2491||||5|||||||||||||8|7|4|'
python3 - "$tmp" "$line" <<'PY'
import sys
tmp, line = sys.argv[1], sys.argv[2].encode()
with open(f"{tmp}/million.txt", "wb") as f:
    f.write(b"[Matrix=9x9]\r\n" + (line + b"\r\n") * 1_000_000)
with open(f"{tmp}/gigabyte.txt", "wb") as f:
    f.write(b"[Matrix=9x9]\r\n")
    block = (line + b"\r\n") * 100_000
    while f.tell() < 1_000_000_000:
        f.write(block)
with open(f"{tmp}/longline.txt", "wb") as f:
    f.write(b"Sudoku\r\n" + b"|" * 100_000_000 + b"\r\n")
with open(f"{tmp}/nul.txt", "wb") as f:
    f.write(b"\0" * 100_000_000)
PY

run() {
  local what=$1; shift
  local status=0
  /usr/bin/time -o "$tmp/time" -f "$what: %e s, %M KiB peak" "$@" >/dev/null 2>"$tmp/err" || status=$?
  echo "$(cat "$tmp/time") (exit $status; first message: $(head -n 1 "$tmp/err" | cut -c1-60))"
}
run "1 GB list, last puzzle" "$cli" show "$tmp/gigabyte.txt" --nr 99999999
run "100 MB line" "$cli" show "$tmp/longline.txt"
run "a million puzzles, last one" "$cli" show "$tmp/million.txt" --nr 1000000
run "100 MB of NUL bytes" "$cli" show "$tmp/nul.txt"
