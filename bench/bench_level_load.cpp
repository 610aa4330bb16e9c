// The loading screen's one heavy pass: every model of the catalog read and built into the asset
// scene (ResourceMgr::LoadResource), as the game does once before the menu. Reported as
// load_ms, with the template objects it made (template_objects). Short levels pay this in full.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/common/resource_mgr.h"
#include "game/flow/shell_reset.h"

namespace {

void BM_LoadResource(benchmark::State& state) {
  engine::SetLogSink([](const std::string&) {});
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  double ms = 0;
  size_t objects = 0;
  int runs = 0;
  for (auto _ : state) {
    engine::Engine eng;
    game::ResetShellState();
    const auto t0 = std::chrono::steady_clock::now();
    game::ResourceMgr::LoadResource();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    objects = eng.assets().ObjectCount();
    ++runs;
    state.PauseTiming();
    game::ResetShellState();
    state.ResumeTiming();
  }
  engine::Clock::Install(nullptr);
  engine::SetLogSink(nullptr);
  state.counters["load_ms"] = runs ? ms / runs : 0;
  state.counters["template_objects"] = static_cast<double>(objects);
}

}  // namespace

BENCHMARK(BM_LoadResource)->Iterations(3)->Unit(benchmark::kMillisecond);
