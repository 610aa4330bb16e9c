// kivaro: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"

// Parses the arguments after the program name, then exits with 2 on a bad command line, 0 after
// printing help, or Run's status.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "kivaro: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  return app::Run(*options);
}
