/*
 * Sends log lines to one replaceable sink, or to standard error while none is installed.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
bool gVerbose = false;
LogSink gSink;
void Emit(const std::string& line) {
  if (gSink) {
    gSink(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Log(const std::string& line) { Emit(line); }
void LogDebug(const std::string& line) {
  if (gVerbose) Emit(line);
}
void SetVerbose(bool verbose) { gVerbose = verbose; }
bool IsVerbose() { return gVerbose; }
LogSink SetLogSink(LogSink sink) {
  // The old sink is moved out first so that the caller gets it back and can reinstall it.
  LogSink old = std::move(gSink);
  gSink = std::move(sink);
  return old;
}

}  // namespace engine
