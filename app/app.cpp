#include "app/app.h"

#include <algorithm>

#include "app/gallery.h"

#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"

namespace app {
namespace {
constexpr int64_t kScreenshotOnlyFrames = 10;
}

void StepFrame(engine::Engine& engine, engine::IPlatform& platform, int ms) {
  if (engine::ManualClock* clock = engine::Clock::Manual()) clock->Advance(ms);
  platform.PollEvents(engine.input());
  engine.RunFrame(ms / 1000.0);
  platform.Present();
}

int Run(const Options& options) {
  engine::SetVerbose(options.verbose);
  if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);

  // Scripts always run on the virtual clock, so they are deterministic.
  if (options.headless || !options.script.empty()) {
    int64_t start = options.clockMs ? *options.clockMs : engine::SystemNowMs();
    engine::Clock::Install(std::make_shared<engine::ManualClock>(start));
  } else {
    engine::Clock::Install(nullptr);
  }
  engine::Random::Seed(options.seed ? *options.seed : static_cast<uint64_t>(engine::Clock::Now()));

  std::string error;
  std::unique_ptr<engine::IPlatform> platform = CreatePlatform(options, &error);
  if (!platform) {
    std::fprintf(stderr, "kivaro: %s\n", error.c_str());
    return 2;
  }

  engine::Engine engine;
  if (!platform->Init(engine)) return 2;
  if (options.gallery)
    BuildGallery(engine);
  else
    BuildStartScene(engine, options);

  int status = 0;
  auto screenshot = [&] {
    if (options.screenshot.empty() || platform->Screenshot(options.screenshot, &error)) return 0;
    std::fprintf(stderr, "kivaro: screenshot failed: %s\n", error.c_str());
    return 1;
  };
  if (!options.script.empty()) {
    status = RunScript(engine, *platform, options);
    if (status == 0) status = screenshot();
  } else if (options.frames || !options.screenshot.empty()) {
    // A screenshot alone is taken once the scene has settled for a few frames.
    const int64_t frames = options.frames ? *options.frames : kScreenshotOnlyFrames;
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) StepFrame(engine, *platform, 20);
    status = screenshot();
  } else {
    // Interactive: frames take their real time (vsync paces them), within sane bounds.
    int64_t last = engine::SystemNowMs();
    while (!engine.quitRequested()) {
      int64_t now = engine::SystemNowMs();
      int ms = static_cast<int>(std::clamp<int64_t>(now - last, 1, 100));
      last = now;
      StepFrame(engine, *platform, ms);
    }
  }
  platform->Shutdown();
  return status;
}

}  // namespace app
