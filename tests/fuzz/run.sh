#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for the given number of seconds
# (default 30) on a copy of its corpus. Fails on any finding; a finding is left as crash-* in
# build/fuzz/findings/<target>/ to be added to tests/fuzz/corpus/<target>/ as a regression case.
#   tests/fuzz/run.sh          # 30 s per target, as CI does
#   tests/fuzz/run.sh 3600     # an hour per target
#   tests/fuzz/run.sh 1200 engine search   # only the named targets
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
(( ${#targets[@]} )) || targets=(file_open list_choice engine search ladder)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
for target in "${targets[@]}"; do
  work=build/fuzz/findings/$target
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp tests/fuzz/corpus/$target/* "$work/corpus/"
  echo "== fuzz_$target for ${seconds}s"
  if ! (cd "$work" && "../../tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=1 corpus 2>&1 | tail -n 12); then
    status=1
  fi
  if ls "$work"/crash-* "$work"/timeout-* "$work"/oom-* >/dev/null 2>&1; then
    echo "findings of fuzz_$target are in $work"
    status=1
  fi
done
exit $status
