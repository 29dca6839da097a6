#!/usr/bin/env bash
# Pictures of the window on a virtual X display: a 16 x 16 puzzle opened and its candidates
# listed, and the about window. Builds what is missing first.
#
#   tests/screenshot.sh [OUT_DIR]     (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots}
mkdir -p "$out"

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rastrix_screenshot

xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  env QT_QPA_PLATFORM=xcb build/release/tests/rastrix_screenshot \
  examples/tetradoku.txt "$out/window.png" "$out/about.png"
echo "Saved $out/window.png and $out/about.png"
