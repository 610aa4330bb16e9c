#pragma once
// Debug console: one line per call on standard error. Debug lines only appear with --verbose.
// Tests install a sink to see what was logged.
#include <functional>
#include <string>

namespace engine {

void Log(const std::string& line);       // always printed
void LogDebug(const std::string& line);  // printed only when verbose
void SetVerbose(bool verbose);
bool IsVerbose();

// Replaces the output of every log line (nullptr restores standard error). Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink SetLogSink(LogSink sink);

}  // namespace engine
