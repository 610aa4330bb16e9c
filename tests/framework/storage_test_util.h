#pragma once
// Helpers for the save store tests: file access in the test's data folder and a log catcher.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace storage_test {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << s;
}

inline const std::string kBom = "\xEF\xBB\xBF";

// Collects every log line while alive.
class LogCatcher {
 public:
  LogCatcher() {
    previous_ = engine::SetLogSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCatcher() { engine::SetLogSink(previous_); }
  std::vector<std::string> lines;

 private:
  engine::LogSink previous_;
};

}  // namespace storage_test
