// A whole level played by the built-in player on the headless engine, as --headless --autoplay
// plays it: simulated time over wall time (sim_over_wall), with the physics steps and whether
// the run was won. Level 1 starts from a fresh save; level 15 from the save of a player who got
// there (bench/fixtures/level15_seasoned.save), on which the bot plays the level to its end.
// BM_LevelFreshSave/15 keeps the fresh-save run of level 15, lost in its first stages: there the
// one-off loading pass before the menu is a large part of the wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/platform/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/level/run_links.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "bench/bench_world.h"

namespace {

constexpr const char* kSeasonedSave = KIVARO_SOURCE_DIR "/bench/fixtures/level15_seasoned.save";

// `save`, when given, is copied into the data folder before the game starts.
void PlayLevel(benchmark::State& state, int level, const char* save) {
  namespace fs = std::filesystem;
  double sim = 0, wall = 0;
  uint64_t steps = 0;
  int won = 0, runs = 0;
  engine::SetLogSink([](const std::string&) {});
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() / ("kivaro-bench-level-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (save && !fs::copy_file(save, dir / "save")) {
      state.SkipWithError("the save fixture is missing");
      return;
    }
    engine::DataFolder::Set(dir);
    auto clock = std::make_shared<engine::ManualClock>(1767225600000);
    engine::Clock::Install(clock);
    engine::Random::Seed(1);
    {
      engine::Engine eng;
      engine::Screen::Set(750, 1334);
      game::ResetShellState();
      bench::AddMainCamera();
      game::CreateStartCanvas(game::sdk::Mode());
      game::AutoplayBot bot(level);
      const auto t0 = std::chrono::steady_clock::now();
      for (int f = 0; f < 200000 && !bot.Done(); ++f) {
        for (const engine::InputEvent& e : bot.Decide()) eng.input().Push(e);
        if (bot.TakeStartRequest()) game::allGlobal::stageSc->GameBegin(level);
        clock->Advance(20);
        eng.RunFrame(0.02);
      }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      sim += static_cast<double>(eng.fixedStepCount()) * 0.02;
      steps += eng.fixedStepCount();
      won += bot.result().won ? 1 : 0;
      ++runs;
      game::ResetShellState();
    }
    engine::RenderSettings::Reset();
    engine::Clock::Install(nullptr);
    fs::remove_all(dir);
  }
  engine::SetLogSink(nullptr);
  state.counters["sim_over_wall"] = wall > 0 ? sim / wall : 0;
  state.counters["steps"] = runs ? static_cast<double>(steps) / runs : 0;
  state.counters["won"] = runs ? static_cast<double>(won) / runs : 0;
}

void BM_Level(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  PlayLevel(state, level, level == 15 ? kSeasonedSave : nullptr);
}

void BM_LevelFreshSave(benchmark::State& state) { PlayLevel(state, static_cast<int>(state.range(0)), nullptr); }

}  // namespace

BENCHMARK(BM_Level)->Arg(1)->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelFreshSave)->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
