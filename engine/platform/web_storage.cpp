/*
 * Copies the in-memory file system to the browser's storage, one copy at a time, and counts
 * refusals. Persist() starts a copy and returns at once; the browser later calls
 * kivaro_storage_copied(), which starts another if one was requested meanwhile.
 */
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_storage.h"

#include <emscripten.h>

#include <string>

#include "engine/core/log.h"

namespace engine::WebStorage {
namespace {
int64_t failures = -1;  // -1: the start-up read not looked at yet
bool busy = false, again = false;

EM_JS(void, kivaro_syncfs_out, (), {
  FS.syncfs(false, function(err) { Module._kivaro_storage_copied(err ? 0 : 1); });
});
EM_JS(int, kivaro_storage_refused_at_start, (), { return Module.kivaroStorageError ? 1 : 0; });

void StartCopy() {
  // Set before the call, so a callback that came at once would not have its reset overwritten.
  busy = true;
  again = false;
  kivaro_syncfs_out();
}

void CountStartup() {
  if (failures >= 0) return;
  failures = kivaro_storage_refused_at_start() ? 1 : 0;
  if (failures) Log("save: the browser refused its storage at start-up; progress stays in this page only");
}
}  // namespace

void Persist() {
  CountStartup();
  if (busy) {
    // However many requests arrive during a copy, one more copy covers them.
    again = true;
    return;
  }
  StartCopy();
}

int64_t FailureCount() {
  CountStartup();
  return failures;
}

bool Busy() { return busy; }

}  // namespace engine::WebStorage

extern "C" EMSCRIPTEN_KEEPALIVE void kivaro_storage_copied(int ok) {
  using namespace engine::WebStorage;
  CountStartup();
  if (!ok) {
    ++failures;
    engine::Log("save: the browser refused to store the save; its previous copy stays");
  }
  // Must be cleared first, or Persist() would only set the flag again.
  busy = false;
  if (again) Persist();
}
#endif
