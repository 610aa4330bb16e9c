// BM_RenderBuffChoice: the buff choice that opens at the start of level 1 (a fresh save), as
// the game shows it (after the steering lesson) at 1080 x 1920 offscreen: the run's scene behind the full-screen dimming
// mask, the three cards and the title. `steadyFrameMs` is one frame with everything cached,
// `coldFrameMs` one frame after the canvas dropped its rasters (what building the screen pays
// for its pictures and glyphs), both wall time with glFinish; `steadyProcessCpuMs` and
// `coldProcessCpuMs` are the CPU time of the whole process over the frame, llvmpipe's threads
// included. Run it with LP_NUM_THREADS and taskset fixed, or the figures do not compare.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "game/level/global_sc.h"
#include "game/progression/all_global.h"
#include "game/screens/main_view.h"
#include "game/screens/buff_views.h"
#include "game/screens/novice_view.h"
#include "game/services/sdk.h"
#include "bench/bench_world.h"
#include "bench/screen_folder.h"

namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class T>
T* Find(engine::Engine& eng) {
  for (engine::GameObject* root : eng.scene().roots())
    if (T* v = root->GetComponentInChildren<T>()) return v;
  return nullptr;
}

void BM_RenderBuffChoice(benchmark::State& state) {
  namespace fs = std::filesystem;
  const bench::ScreenFolder folder = bench::FreshScreenFolder("buff");
  const fs::path& dir = folder.dir;
  engine::ManualClock* clock = folder.clock.get();
  constexpr int kW = 1080, kH = 1920;
  engine::OffscreenPlatform platform(kW, kH);
  {
    engine::Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    auto frame = [&] { bench::ScreenFrame(eng, *clock); };
    if (bench::BootToMenu(eng, *clock, 600)) game::allGlobal::stageSc->GameBegin(1);
    // Level 1 on a fresh save shows the steering lesson first; the player's tap opens the choice.
    for (int f = 0; f < 300 && !Find<game::GameBeginBuffView>(eng); ++f) {
      if (auto* lesson = Find<game::NoviceView>(eng)) lesson->Dismiss();
      frame();
    }
    if (!Find<game::GameBeginBuffView>(eng)) {
      state.SkipWithError("the buff choice did not open");
    } else {
      for (int f = 0; f < 30; ++f) frame();  // the cards' entrance settles
      engine::Renderer* r = platform.renderer();
      double steadyMs = 0, steadyCpu = 0, coldMs = 0, coldCpu = 0;
      for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ProcessCpuMs();
        r->OnRender();
        glFinish();
        steadyCpu += ProcessCpuMs() - c0;
        steadyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        r->canvas().ClearCache();
        t0 = std::chrono::steady_clock::now();
        c0 = ProcessCpuMs();
        r->OnRender();
        glFinish();
        coldCpu += ProcessCpuMs() - c0;
        coldMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      }
      double n = static_cast<double>(state.iterations());
      state.counters["steadyFrameMs"] = steadyMs / n;
      state.counters["steadyProcessCpuMs"] = steadyCpu / n;
      state.counters["coldFrameMs"] = coldMs / n;
      state.counters["coldProcessCpuMs"] = coldCpu / n;
      state.counters["canvasQuads"] = r->stats().canvasQuads;
      state.counters["drawCalls"] = r->stats().drawCalls;
    }
    game::ResetShellState();
    platform.Shutdown();
  }
  engine::RenderSettings::Reset();
  engine::Clock::Install(nullptr);
  engine::SetLogSink(nullptr);
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_RenderBuffChoice)->Unit(benchmark::kMillisecond)->MinTime(3.0);
