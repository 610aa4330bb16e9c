// libFuzzer target: the recording reader (--replay) must refuse or accept any bytes without
// crashing, hanging or taking unbounded memory, and what it accepts must write back the same.
#include "fuzz/replay_record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_support::CheckReplayRecord(data, size)) __builtin_trap();
  return 0;
}
