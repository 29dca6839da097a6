#!/usr/bin/env bash
# Runs the ladder of human techniques over whole puzzle sets and checks every step of every path
# against the puzzle's solution (build/release/bench/ladder_bench --check): for each set the time
# per rating, the count per grade, the share solved without search, the steps by technique and
# the count of unsound steps. Fails when any step is unsound.
#   bench/ladder_soundness.sh            # every set below, and diagonal puzzles made by the search
#                                        # (200 of 9 x 9, 50 of 16 x 16)
#   bench/ladder_soundness.sh --quick    # the first 200 puzzles of each set, 20 and 5 diagonal puzzles
# Environment: DATA (the puzzle sets, default ../shared/data beside the checkout), BENCH (default
# build/release/bench/ladder_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
DATA=${DATA:-../shared/data}
BENCH=${BENCH:-build/release/bench/ladder_bench}
limit=()
made=(200 50)
if [[ ${1:-} == --quick ]]; then
  limit=(--limit 200)
  made=(20 5)
fi
[[ -x $BENCH ]] || cmake --build build/release --target ladder_bench

status=0
for set in qqwing_simple qqwing_easy qqwing_intermediate qqwing_expert top95 top1465 17_clue \
           forum_hardest_1106 janko_16x16 top44_16x16 alphadoku_25x25; do
  "$BENCH" --check "${limit[@]}" "$DATA/$set.txt" || status=1
done
"$BENCH" --check --made-diagonal 9 "${made[0]}" || status=1
"$BENCH" --check --made-diagonal 16 "${made[1]}" || status=1
exit $status
