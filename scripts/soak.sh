#!/usr/bin/env bash
# The soak split over processes: one per seed and level range, JOBS at a time. Each run's
# output goes to OUT/seed<S>-levels<R>.log; its "soak:" lines are echoed as they come, with a
# line per process when it ends. Fails if any process failed.
# Usage: scripts/soak.sh TESTS_BINARY OUT JOBS "SEEDS" "LEVEL_RANGES"
set -u
bin=$1 out=$2 jobs=$3 seeds=$4 ranges=$5
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.rc
start=$(date +%s)
run_one() {
  local seed=$1 range=$2 log="$out/seed$1-levels$2.log" t0
  t0=$(date +%s)
  KIVARO_SOAK=1 KIVARO_SOAK_SEEDS=$seed KIVARO_SOAK_LEVELS=$range \
    "$bin" --gtest_filter='AutoplayRunTest.EveryLevelLeavesTheWorldAsTheMenuHadIt' >"$log" 2>&1
  local rc=$?
  echo "$rc" >"$out/seed$seed-levels$range.rc"
  grep '^soak:' "$log"
  echo "soak: seed $seed levels $range: $([ "$rc" = 0 ] && echo passed || echo "FAILED ($rc), see $log") in $(( $(date +%s) - t0 )) s"
}
export -f run_one
export bin out
for s in $seeds; do for r in $ranges; do echo "$s $r"; done; done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'
failed=$(grep -Lx 0 "$out"/*.rc | wc -l)
echo "soak: $(ls "$out"/*.rc | wc -l) processes, $failed failed, $(( $(date +%s) - start )) s wall"
[ "$failed" = 0 ]
