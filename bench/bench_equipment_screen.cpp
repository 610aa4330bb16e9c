// Opening the equipment page and the compose screen with N items in the save (mixed kinds and
// levels, one worn per slot), on the booted shell at 750 x 1334, headless: the view added and
// the frame that builds it, as a tap on the menu's button pays. `equip_ms` and `compose_ms`
// per opening; one item press on the compose screen (`compose_tap_ms`), which locks every
// tile of another kind. The growth from /1000 to /100000 shows any per-tile linear search.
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
#include "engine/render/sky.h"
#include "framework/stage.h"
#include "game/level/run_links.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/compose_view.h"
#include "game/screens/equipment_view.h"
#include "game/screens/main_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "bench/bench_world.h"
#include "bench/screen_folder.h"

namespace {

// Kinds of every quality and slot, levels 1 to 10, serials in order.
void FillItems(int n) {
  static const char* kinds[] = {"0-0-0", "0-1-0", "0-2-0", "0-3-0", "0-4-0", "0-5-0", "1-0-1", "1-2-0",
                                "1-4-0", "2-0-2", "2-3-0", "2-5-0", "0-0-1", "1-1-0", "2-2-0"};
  auto& s = game::allGlobal::storage;
  s.equipmentStrList.clear();
  s.equipmentLevelList.clear();
  for (int i = 0; i < n; ++i) {
    s.equipmentStrList.push_back(std::string(kinds[i % 15]) + "-" + std::to_string(i + 1));
    s.equipmentLevelList.push_back(1 + i % 10);
  }
  s.equipmentId = n;
  for (int t = 0; t < 6; ++t) s.equipDic[t] = s.equipmentStrList[t];  // kinds 0 to 5 are slots 0 to 5
  s.coinNum = 100000;
  s.scrollNumArr.fill(50);
}

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EquipmentScreen(benchmark::State& state) {
  namespace fs = std::filesystem;
  const bench::ScreenFolder folder = bench::FreshScreenFolder("equip");
  const fs::path& dir = folder.dir;
  engine::ManualClock* clock = folder.clock.get();
  double equipMs = 0, composeMs = 0, tapMs = 0;
  int runs = 0;
  {
    engine::Engine eng;
    engine::Screen::Set(750, 1334);
    auto frame = [&] { bench::ScreenFrame(eng, *clock); };
    if (!bench::BootToMenu(eng, *clock, 300)) {
      state.SkipWithError("the menu did not open");
      return;
    }
    FillItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      game::EquipmentView* v = pexa::Stage::AddViewCom<game::EquipmentView>();
      frame();
      equipMs += MsSince(t0);
      t0 = std::chrono::steady_clock::now();
      game::ComposeView* c = pexa::Stage::AddViewCom<game::ComposeView>();
      frame();
      composeMs += MsSince(t0);
      const std::string first = c && !c->equipDic().empty() ? c->equipDic().front().id : std::string();
      t0 = std::chrono::steady_clock::now();
      if (c) c->OnTile(first);
      frame();
      tapMs += MsSince(t0);
      state.PauseTiming();
      if (c && c->pr()) c->pr()->Destroy();
      if (v && v->pr()) v->pr()->Destroy();
      frame();
      ++runs;
      state.ResumeTiming();
    }
    game::ResetShellState();
  }
  engine::RenderSettings::Reset();
  engine::Clock::Install(nullptr);
  engine::SetLogSink(nullptr);
  fs::remove_all(dir);
  state.counters["equip_ms"] = runs ? equipMs / runs : 0;
  state.counters["compose_ms"] = runs ? composeMs / runs : 0;
  state.counters["compose_tap_ms"] = runs ? tapMs / runs : 0;
}

}  // namespace

BENCHMARK(BM_EquipmentScreen)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
