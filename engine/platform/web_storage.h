#pragma once
// The data folder of the web build lives in the browser's storage: emscripten's IDBFS mounted
// at /kivaro (engine/platform/web_pre.js, which also reads it back before main runs). Files are
// written in memory as on the desktop; Persist() copies the folder to the browser's storage
// (FS.syncfs), one copy at a time, and a copy asked for meanwhile follows when it ends. A copy
// the browser refuses (storage full or denied) leaves the previous one there.
#include <cstdint>

namespace engine::WebStorage {

constexpr const char* kRoot = "/kivaro";

void Persist();
// How many copies the browser has refused so far (the read at start-up counts as one).
int64_t FailureCount();
// Copies asked for and not yet finished.
bool Busy();

}  // namespace engine::WebStorage
