#pragma once
// Runs the kivaro executable with a script on standard input and collects what it printed.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct KivaroRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output, one entry per line
  std::string errors;              // standard error
};

inline KivaroRun RunKivaro(const std::string& args, const std::string& script) {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("kivaro-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  fs::path in = dir / "script.txt", out = dir / "out.txt", err = dir / "err.txt";
  std::ofstream(in) << script;
  std::string cmd = std::string(KIVARO_BINARY) + " " + args + " --script '" + in.string() + "' >'" + out.string() +
                    "' 2>'" + err.string() + "'";
  KivaroRun run;
  int rc = std::system(cmd.c_str());
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream o(out);
  for (std::string line; std::getline(o, line);) run.lines.push_back(line);
  std::stringstream e;
  e << std::ifstream(err).rdbuf();
  run.errors = e.str();
  fs::remove_all(dir);
  return run;
}

}  // namespace testing_support
