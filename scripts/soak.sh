#!/usr/bin/env bash
# The soak split over processes: one per seed, level range and mode ("bot": the built-in player
# as it plays; "undying": the player cannot die and the enemies are weak, so every stage is
# played), JOBS at a time. Each run's output goes to OUT/<mode>-seed<S>-levels<R>.log; its
# "soak:" lines are echoed as they come, with a line per process when it ends. Fails if any
# process failed.
# Usage: scripts/soak.sh TESTS_BINARY OUT JOBS "SEEDS" "LEVEL_RANGES" "MODES"
set -u
bin=$1 out=$2 jobs=$3 seeds=$4 ranges=$5 modes=${6:-bot undying}
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.rc
start=$(date +%s)
run_one() {
  local mode=$1 seed=$2 range=$3 name t0 rc
  name="$mode-seed$seed-levels$range"
  t0=$(date +%s)
  if [ "$mode" = undying ]; then export KIVARO_SOAK_UNDYING=1; else unset KIVARO_SOAK_UNDYING; fi
  KIVARO_SOAK=1 KIVARO_SOAK_SEEDS=$seed KIVARO_SOAK_LEVELS=$range \
    "$bin" --gtest_filter='AutoplayRunTest.EveryLevelLeavesTheWorldAsTheMenuHadIt' >"$out/$name.log" 2>&1
  rc=$?
  echo "$rc" >"$out/$name.rc"
  grep '^soak:' "$out/$name.log" | sed "s/^soak:/soak ($mode):/"
  echo "soak ($mode): seed $seed levels $range: $([ "$rc" = 0 ] && echo passed || echo "FAILED ($rc), see $out/$name.log") in $(( $(date +%s) - t0 )) s"
}
export -f run_one
export bin out
for m in $modes; do for s in $seeds; do for r in $ranges; do echo "$m $s $r"; done; done; done |
  xargs -P "$jobs" -n 3 bash -c 'run_one "$0" "$1" "$2"'
total=$(ls "$out"/*.rc | wc -l)
failed=$(grep -Lx 0 "$out"/*.rc | wc -l)
echo "soak: $total processes, $failed failed, $(( $(date +%s) - start )) s wall"
[ "$failed" = 0 ]
