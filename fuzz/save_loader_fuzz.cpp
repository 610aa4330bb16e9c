// libFuzzer target: the save file loader must take any bytes without crashing or hanging.
#include "fuzz/save_loader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_support::CheckSaveLoader(data, size)) __builtin_trap();
  return 0;
}
