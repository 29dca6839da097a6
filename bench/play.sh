#!/bin/bash
# The board window's and the sheets' time goals: makes a list of 100 9 x 9 puzzles once (seed 1)
# and runs play_bench on the 25 x 25 example and that list, under the shared benchmark lock.
#   bench/play.sh [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/play_bench
cli=build/release/src/rastrix-cli
[ -x "$bench" ] && [ -x "$cli" ] || { echo "build first: cmake --build --preset release --target play_bench rastrix-cli" >&2; exit 2; }
list=build/release/bench/sudoku-100.txt
[ -s "$list" ] || "$cli" generate sudoku --count 100 --seed 1 -o "$list" 2>/dev/null
flock /tmp/rastrix-bench.lock "$bench" examples/pentadoku.txt "$list" "${1:-50}"
