#!/usr/bin/env bash
# Opens very large and odd files with rastrix-cli and reports the wall-clock time and the peak
# memory (/usr/bin/time -v) of each: foreign files that are refused (a sparse file of 2 GB, a
# program), a puzzle list of 100 MB (its last puzzle shown, the list solved with saving off and
# with saving on), a line of 100 MB, a list of only header lines, NUL bytes, invalid UTF-8, a
# file that is rewritten while it is read and one that is removed while it is read. With
# --gigabyte also a list of 1 GB (about 3 GB free space needed); with --foreign only the foreign
# files. The generated files are removed afterwards. Not part of the tests.
#   bench/limits.sh [--gigabyte | --foreign] [build/release/src/rastrix-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
gigabyte=false
foreignOnly=false
if [[ ${1:-} == --gigabyte ]]; then gigabyte=true; shift; fi
if [[ ${1:-} == --foreign ]]; then foreignOnly=true; shift; fi
cli=$(realpath "${1:-build/release/src/rastrix-cli}")
tmp=$(mktemp -d)
writer=
trap '[[ -n $writer ]] && kill "$writer" 2>/dev/null; rm -rf "$tmp"' EXIT

# run WHAT COMMAND...: one line of figures; the command's first message on standard error.
run() {
  local what=$1; shift
  local status=0
  /usr/bin/time -v -o "$tmp/time" "$@" >/dev/null 2>"$tmp/err" || status=$?
  local wall peak
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/time")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time")
  printf '%-44s %9s s %9s KiB peak  exit %s  %s\n' "$what:" "$wall" "$peak" "$status" \
    "$(grep -v '^Rechenzeit' "$tmp/err" | head -n 1 | cut -c1-70)"
}

# Foreign files are refused after their first bytes, whatever their size. The sparse file takes
# no room on the disk; it reads as 2 GB of NUL bytes.
truncate -s 2G "$tmp/sparse.bin"
run "2 GB sparse file" "$cli" show "$tmp/sparse.bin"
run "a program ($(command -v ls))" "$cli" show "$(command -v ls)"
rm -f "$tmp/sparse.bin"
if $foreignOnly; then exit 0; fi

python3 - "$tmp" "$gigabyte" <<'PY'
import sys
tmp, gigabyte = sys.argv[1], sys.argv[2] == "true"
puzzles = open("examples/sudoku-list.txt", "rb").read().split(b"\r\n")
headers = b"".join(l + b"\r\n" for l in puzzles if l.startswith(b"["))
block = b"".join(l + b"\r\n" for l in puzzles if l and not l.startswith(b"["))
with open(f"{tmp}/list.txt", "wb") as f:  # 1 228 950 puzzles, 102 MB
    f.write(headers + block * 204_825)
if gigabyte:
    with open(f"{tmp}/gigabyte.txt", "wb") as f:
        f.write(headers)
        while f.tell() < 1_000_000_000:
            f.write(block * 100_000)
with open(f"{tmp}/longline.txt", "wb") as f:
    f.write(b"Sudoku\r\n" + b"|" * 100_000_000 + b"\r\n")
with open(f"{tmp}/headers.txt", "wb") as f:
    f.write(b"[Matrix=9x9]\r\n[Diagonale=true]\r\n" * 3_225_000)
with open(f"{tmp}/nul.txt", "wb") as f:
    f.write(b"\0" * 100_000_000)
with open(f"{tmp}/utf8.txt", "wb") as f:
    f.write(b"[Matrix=9x9]\r\n" + (bytes(range(0x80, 0x100)) * 64 + b"\n") * 12_000)
PY

printf 'files: list.txt %s bytes\n' "$(stat -c %s "$tmp/list.txt")"
cat "$tmp"/*.txt >/dev/null  # from the page cache, as a file that was opened before
run "100 MB list, last puzzle shown" "$cli" show "$tmp/list.txt" --nr 1228950
run "100 MB list solved, saving off" "$cli" solve "$tmp/list.txt" --list
run "100 MB list solved, saving on, search" "$cli" solve "$tmp/list.txt" --list --save --backtrack
if $gigabyte; then
  run "1 GB list, last puzzle shown" "$cli" show "$tmp/gigabyte.txt" --nr 99999999
  rm -f "$tmp/gigabyte.txt"
fi
run "100 MB line" "$cli" show "$tmp/longline.txt"
run "100 MB of header lines only" "$cli" show "$tmp/headers.txt"
run "100 MB of NUL bytes" "$cli" show "$tmp/nul.txt"
run "list with invalid UTF-8 lines" "$cli" show "$tmp/utf8.txt"

# A file rewritten over and over while it is read: read as it was at one moment, or reported.
cp "$tmp/list.txt" "$tmp/changing.txt"
python3 - "$tmp/changing.txt" <<'PY' &
import sys, time
path = sys.argv[1]
data = open(path, "rb").read()
while True:
    with open(path, "r+b") as f:
        f.truncate(len(data) // 2)
        f.seek(0, 2)
        f.write(data[len(data) // 2:])
    time.sleep(0.01)
PY
writer=$!
sleep 0.5
run "100 MB list rewritten while read" "$cli" show "$tmp/changing.txt" --nr 1228950
kill "$writer"
wait "$writer" 2>/dev/null || true
writer=

# A file removed while it is read: read as it was.
cp "$tmp/list.txt" "$tmp/vanishing.txt"
(sleep 0.02; rm -f "$tmp/vanishing.txt") &
run "100 MB list removed while read" "$cli" show "$tmp/vanishing.txt" --nr 1228950
wait
