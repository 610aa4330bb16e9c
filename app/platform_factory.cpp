#include "app/app.h"

namespace app {

std::unique_ptr<engine::IPlatform> CreatePlatform(const Options& options, std::string* error) {
  if (options.headless) {
    int w = options.windowWidth ? options.windowWidth : 750;
    int h = options.windowHeight ? options.windowHeight : 1334;
    return std::make_unique<engine::HeadlessPlatform>(w, h);
  }
  if (error)
    *error = "this build has no desktop window yet; run with --headless (for example: kivaro --headless --frames 100)";
  return nullptr;
}

}  // namespace app
