#!/usr/bin/env bash
# Times `rastrix-cli solve --list --save --backtrack` against `qqwing --solve` on public puzzle
# sets, whole process, and checks that every puzzle was solved (for the 9 x 9 sets with one
# solution per puzzle also that both give the same grids; serg_benchmark, whose puzzles have
# several, runs with one worker whatever --jobs says). Then the 16 x 16 and 25 x 25 sets, empty boards, and whether a list's cost
# grows linearly with its length. Measurements never overlap: each one holds
# /tmp/rastrix-bench.lock, shared with every other benchmark on the machine.
#
#   bench/compare.sh [--jobs N] [--quick] [--nine] [--frisch] [--timeout S]
#
#   --jobs N      worker threads for rastrix-cli (default: one per core)
#   --quick       small subsets, to try the script
#   --nine        the 9 x 9 sets against qqwing only
#   --frisch      also the 16 minimal 25 x 25 puzzles of frisch_25x25.txt (10 s each)
#   --timeout S   limit for one rastrix-cli run (default 120)
#
# Environment: DATA (the puzzle sets, default ../shared/data beside the checkout),
# CLI (default build/release/src/rastrix-cli).
set -euo pipefail
cd "$(dirname "$0")/.."

DATA=${DATA:-../shared/data}
CLI=${CLI:-build/release/src/rastrix-cli}
LOCK=/tmp/rastrix-bench.lock
jobs=()
quick=false
frisch=false
nine=false
limit=120
while (($#)); do
  case $1 in
    --jobs) jobs=(--jobs "$2"); shift 2 ;;
    --quick) quick=true; shift ;;
    --frisch) frisch=true; shift ;;
    --nine) nine=true; shift ;;
    --timeout) limit=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

[[ -x $CLI ]] || { echo "build first: cmake --preset release && cmake --build --preset release ($CLI missing)" >&2; exit 2; }
[[ -d $DATA ]] || { echo "puzzle sets not found in $DATA (set DATA)" >&2; exit 2; }
command -v qqwing >/dev/null || scripts/ensure-deps.sh qqwing

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# measure IN OUT CMD...: runs CMD with standard input IN and output OUT (errors to OUT.err)
# under the lock; sets rc and us (wall time in microseconds, process start to end).
measure() {
  local in=$1 out=$2
  shift 2
  local result
  result=$(flock "$LOCK" bash -c '
    in=$1 out=$2; shift 2
    start=$(date +%s%N)
    "$@" <"$in" >"$out" 2>"$out.err"
    rc=$?
    end=$(date +%s%N)
    echo "$rc $(( (end - start) / 1000 ))"' _ "$in" "$out" "$@")
  rc=${result% *}
  us=${result#* }
}

# list HEADER FILE COUNT: a puzzle list of the first COUNT lines of FILE (all when COUNT is
# empty), written to $work/list.txt.
list() {
  { echo "$1"; if [[ -n $3 ]]; then head -n "$3" "$2"; else cat "$2"; fi; } >"$work/list.txt"
}

# The puzzles of the list that the solution file does not give as full grids.
unsolved() {
  tail -n +2 "$work/list.txt.lsg" | tr -d '\r' | grep -c '[^0-9A-Y]' || true
}

fail() {
  echo "  FAILED: $*"
  failures=$((failures + 1))
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }
per() { awk -v t="$1" -v n="$2" 'BEGIN { printf "%.1f", t / n }'; }

rastrix() {
  measure /dev/null "$work/rastrix.out" env LC_ALL=C timeout "$limit" "$CLI" solve "$work/list.txt" --list --save --backtrack "${jobs[@]}"
}

# The computing time rastrix-cli reported for its last run, in microseconds.
reported() { sed -n 's/^Rechenzeit: \([0-9]*\) µs$/\1/p' "$work/rastrix.out.err" | tail -n 1; }

echo "rastrix-cli $( ((${#jobs[@]})) && echo "${jobs[*]}" || echo "on $(nproc) cores"), whole process; qqwing --solve on one core"
echo

echo "== 9 x 9: rastrix-cli against qqwing =="
printf '%-42s %8s %14s %14s %8s\n' set puzzles "rastrix µs/p" "qqwing µs/p" ratio
# Each set's puzzles have one solution, so both must give the same grids; serg_benchmark's have
# two or more each, so each program keeps a grid of its own choice (rastrix-cli the one its
# search reaches first) and only that every puzzle was solved is checked.
for entry in "top1465.txt:" "17_clue.txt:5000" "forum_hardest_1106.txt:" "serg_benchmark.txt:"; do
  file=${entry%%:*} count=${entry#*:}
  $quick && count=200
  unique=true label=$file${count:+ (first $count)}
  saved_jobs=("${jobs[@]}")
  if [[ $file == serg_benchmark.txt ]]; then  # its goal is set for one worker
    unique=false label="$label --jobs 1"
    jobs=(--jobs 1)
  fi
  list "[Matrix=9x9]" "$DATA/$file" "$count"
  n=$(($(wc -l <"$work/list.txt") - 1))
  tail -n +2 "$work/list.txt" >"$work/plain.txt"

  rastrix
  r_rc=$rc r_us=$us
  jobs=("${saved_jobs[@]}")
  measure "$work/plain.txt" "$work/qqwing.out" qqwing --solve --one-line
  q_us=$us

  printf '%-42s %8d %14s %14s %8s\n' "$label" "$n" "$(per "$r_us" "$n")" \
    "$(per "$q_us" "$n")" "$(ratio "$q_us" "$r_us")"
  ((r_rc == 0)) || fail "rastrix-cli exit status $r_rc"
  left=$(unsolved)
  ((left == 0)) || fail "rastrix-cli left $left puzzles unsolved"
  solved=$(grep -c '^[1-9]\{81\}$' "$work/qqwing.out" || true)
  ((solved == n)) || fail "qqwing solved $solved of $n"
  if $unique && ! diff -q <(tail -n +2 "$work/list.txt.lsg" | tr -d '\r') <(grep '^[1-9]\{81\}$' "$work/qqwing.out") >/dev/null; then
    fail "rastrix-cli and qqwing give different grids"
  fi
done
echo
if $nine; then
  ((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
  echo "every puzzle solved"
  exit 0
fi

echo "== 16 x 16 and 25 x 25, rastrix-cli alone =="
printf '%-26s %8s %14s %14s\n' set puzzles "mean ms/p" "slowest ms"
one_by_one() {  # set file, header: each puzzle as a list of its own, so each gets its own time
  local file=$1 header=$2 total=0 slowest=0 n=0 bad=0
  while IFS= read -r line; do
    printf '%s\n%s\n' "$header" "$line" >"$work/list.txt"
    rastrix
    n=$((n + 1))
    total=$((total + us))
    ((us > slowest)) && slowest=$us
    if ((rc != 0)) || (($(unsolved) != 0)); then bad=$((bad + 1)); fi
  done < <(if $quick; then head -n 2 "$DATA/$file"; else cat "$DATA/$file"; fi)
  printf '%-26s %8d %14s %14s\n' "$file" "$n" "$(per "$total" $((n * 1000)))" "$(per "$slowest" 1000)"
  ((bad == 0)) || fail "$bad of $n puzzles not solved within ${limit} s"
}
list "[Matrix=16x16]" "$DATA/top44_16x16.txt" "$($quick && echo 4)"
n=$(($(wc -l <"$work/list.txt") - 1))
rastrix
printf '%-26s %8d %14s %14s\n' "top44_16x16.txt (list)" "$n" "$(per "$us" $((n * 1000)))" "-"
((rc == 0 && $(unsolved) == 0)) || fail "top44_16x16: exit status $rc, $(unsolved) unsolved"
one_by_one alphadoku_25x25.txt "[Matrix=25x25]"
if $frisch; then
  saved=$limit
  limit=10
  one_by_one frisch_25x25.txt "[Matrix=25x25]"
  limit=$saved
fi
echo

echo "== Empty boards, search on =="
printf '%-26s %14s\n' board "ms"
for entry in "9x9:81" "16x16:256" "25x25:625"; do
  $quick && [[ $entry != 9x9:* ]] && continue
  printf '[Matrix=%s]\n%s\n' "${entry%%:*}" "$(printf '.%.0s' $(seq "${entry#*:}"))" >"$work/list.txt"
  rastrix
  if ((rc == 124)); then
    printf '%-26s %14s\n' "${entry%%:*}" "> ${limit} s"
  else
    printf '%-26s %14s\n' "${entry%%:*}" "$(per "$us" 1000)"
    ((rc == 0 && $(unsolved) == 0)) || fail "empty ${entry%%:*}: exit status $rc"
  fi
done
echo

echo "== Linear cost: 17_clue.txt repeated =="
printf '%-26s %14s %14s %14s\n' puzzles "process ms" "µs/p" "computing ms"
small=1000 large=100000
$quick && large=10000
declare -A total computing
for n in $small $large; do
  { echo "[Matrix=9x9]"; awk -v n="$n" '{ p[NR] = $0 } END { for (i = 0; i < n; i++) print p[i % NR + 1] }' "$DATA/17_clue.txt"; } >"$work/list.txt"
  rastrix
  total[$n]=$us
  computing[$n]=$(reported)
  printf '%-26s %14s %14s %14s\n' "$n" "$(per "$us" 1000)" "$(per "$us" "$n")" "$(per "${computing[$n]:-0}" 1000)"
  ((rc == 0 && $(unsolved) == 0)) || fail "$n puzzles: exit status $rc, $(unsolved) unsolved"
done
echo "time ratio $large / $small puzzles: process $(ratio "${total[$large]}" "${total[$small]}")," \
  "computing $(ratio "${computing[$large]:-0}" "${computing[$small]:-1}") (linear: $((large / small)))"
echo
if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every puzzle solved"
