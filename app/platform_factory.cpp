#include "app/app.h"
#include "app/script_driver.h"
#include "engine/platform/desktop_platform.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_platform.h"
#else
#include "engine/platform/offscreen_platform.h"
#endif

namespace app {
namespace {
// "screenshot FILE": a PNG of the screen as it is now; an error in headless mode.
[[maybe_unused]] const bool kScreenshotCommand = [] {
  RegisterScriptCommand("screenshot", [](ScriptContext& ctx, const std::vector<std::string>& args, std::string* error) {
    if (args.size() != 1) {
      *error = "screenshot needs a file name";
      return false;
    }
    std::string why;
    if (!ctx.platform.Screenshot(args[0], &why)) {
      *error = "screenshot failed: " + why;
      return false;
    }
    return true;
  });
  return true;
}();
}  // namespace

std::unique_ptr<engine::IPlatform> CreatePlatform(const Options& options, std::string* error) {
  if (options.headless) {
    int w = options.windowWidth ? options.windowWidth : 750;
    int h = options.windowHeight ? options.windowHeight : 1334;
    return std::make_unique<engine::HeadlessPlatform>(w, h);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the page's canvas is the window, whatever the run does.
  (void)error;
  return std::make_unique<engine::WebPlatform>(options.windowWidth, options.windowHeight);
#else
  if (engine::DesktopPlatform::DisplayAvailable())
    return std::make_unique<engine::DesktopPlatform>(options.windowWidth, options.windowHeight);
  // No display: runs that end in a picture, a script, the bot or a replay still render, offscreen.
  if (!options.screenshot.empty() || options.frames || !options.script.empty() || options.autoplay ||
      !options.replay.empty() || !options.record.empty()) {
    int w = options.windowWidth ? options.windowWidth : 750;
    int h = options.windowHeight ? options.windowHeight : 1334;
    return std::make_unique<engine::OffscreenPlatform>(w, h);
  }
  if (error)
    *error =
        "there is no display. Run with --headless (no window, no GPU, no sound; for example: kivaro --headless "
        "--frames 100), or render offscreen with --screenshot FILE, --frames N or --script FILE";
  return nullptr;
#endif
}

}  // namespace app
