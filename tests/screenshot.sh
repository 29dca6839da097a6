#!/usr/bin/env bash
# Pictures of the window on a virtual X display: a puzzle of each kind opened and its
# candidates listed, the about window, the window while "AutoSolver" works through a long
# list, and the board window for each kind with entries, marks, a clash and a hint, in the light
# and the dark colour scheme. The README's two pictures are readme-main.png and readme-board.png
# (copied to docs/ by hand when the windows change). Builds what is missing first.
#
#   tests/screenshot.sh [OUT_DIR]     (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots}
mkdir -p "$out"

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rastrix_screenshot rastrix_board_screenshot

# 400 000 copies of the example list's puzzles: a few seconds of solving.
list="$out/long-list.txt"
trap 'rm -f "$list" "$list.lsg"' EXIT
awk '!/^\[/ { p[n++] = $0 } END { print "[Matrix=9x9]"; for (i = 0; i < 400000; i++) print p[i % n] }' \
  examples/sudoku-list.txt >"$list"

screenshot() {
  xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    env QT_QPA_PLATFORM=xcb build/release/tests/rastrix_screenshot "$@"
}
screenshot examples/sudoku.txt "$out/sudoku.png"
screenshot examples/pentadoku.txt "$out/pentadoku.png"
screenshot examples/tetradoku.txt "$out/window.png" "$out/about.png" "$list" "$out/running.png"
echo "Saved $out/sudoku.png, $out/window.png (16 x 16), $out/pentadoku.png, $out/about.png and $out/running.png"

board_screenshot() {
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb build/release/tests/rastrix_board_screenshot "$@"
}
for example in sudoku diagonal-list tetradoku pentadoku; do
  for scheme in hell dunkel; do
    board_screenshot "examples/$example.txt" "$out/board-$example-$scheme.png" "$scheme"
    echo "Saved $out/board-$example-$scheme.png"
  done
done

cp "$out/sudoku.png" "$out/readme-main.png"
cp "$out/board-sudoku-hell.png" "$out/readme-board.png"
echo "Saved $out/readme-main.png and $out/readme-board.png (the README's pictures in docs/)"
