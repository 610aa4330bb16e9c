#pragma once
// The start of a benchmark that boots the game's screens: a quiet log, an empty data folder of
// its own, a manual clock at a fixed moment and the seed 1 (the caller removes the folder); then
// the boot to the menu.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "game/level/global_sc.h"
#include "game/services/sdk.h"
#include "bench/bench_world.h"

namespace bench {

struct ScreenFolder {
  std::filesystem::path dir;
  std::shared_ptr<engine::ManualClock> clock;
};

inline ScreenFolder FreshScreenFolder(const std::string& tag) {
  namespace fs = std::filesystem;
  engine::SetLogSink([](const std::string&) {});
  ScreenFolder f;
  f.dir = fs::temp_directory_path() / ("kivaro-bench-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(f.dir);
  fs::create_directories(f.dir);
  engine::DataFolder::Set(f.dir);
  f.clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(f.clock);
  engine::Random::Seed(1);
  return f;
}

// One 20 ms frame on the folder's manual clock, as the window's loop runs it.
inline void ScreenFrame(engine::Engine& eng, engine::ManualClock& clock) {
  clock.Advance(20);
  eng.RunFrame(0.02);
}

// The game booted from its start canvas, as the application does, and run until the menu shows
// (at most `frames` frames). False when the menu never opened.
inline bool BootToMenu(engine::Engine& eng, engine::ManualClock& clock, int frames) {
  game::ResetShellState();
  AddMainCamera();
  game::CreateStartCanvas(game::sdk::Mode());
  for (int f = 0; f < frames && game::globalSc::mainView.Empty(); ++f) ScreenFrame(eng, clock);
  return !game::globalSc::mainView.Empty();
}

}  // namespace bench
