// Keeps Mesa's EGL vendor library and software driver loaded for the whole test run. EGL
// unloads them on eglTerminate, and the leak checker cannot name the one-time allocations
// of an unloaded library, so its suppressions for Mesa would not match.
#include <dlfcn.h>

namespace {
[[maybe_unused]] const bool kPinned = [] {
  dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  return true;
}();
}  // namespace
