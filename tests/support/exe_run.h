#pragma once
// Runs the kivaro executable with a command line and collects its exit status and output, for
// the tests of --autoplay, --record and --replay.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace testing_support {

struct ExeRun {
  int status = -1;
  std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

// A fresh folder of this process under the temporary folder.
inline std::filesystem::path ScratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path d = fs::temp_directory_path() / ("kivaro-exe-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// `env` is put before the command: "TMPDIR=/x".
inline ExeRun RunExe(const std::string& args, const std::string& env = "") {
  const std::filesystem::path d = ScratchDir("io");
  const std::string cmd = (env.empty() ? "" : env + " ") + std::string(KIVARO_BINARY) + " " + args + " >'" + (d / "out").string() + "' 2>'" +
                          (d / "err").string() + "'";
  const int rc = std::system(cmd.c_str());
  ExeRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadAll(d / "out"), ReadAll(d / "err")};
  std::filesystem::remove_all(d);
  return r;
}

// The summary line without the one figure that depends on the machine.
inline nlohmann::ordered_json SummaryOf(const std::string& out) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(out, nullptr, false);
  if (j.is_object()) j.erase("wallSeconds");
  return j;
}

}  // namespace testing_support
