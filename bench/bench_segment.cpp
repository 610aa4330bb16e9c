// Building the world during a run: copying and placing the heaviest parkour segment present,
// and adding one combat block (copy, chaining, the rise tween, the polygon offset). Each is
// reported as a share of one 20 ms physics step: parkour_share_pct and block_share_pct
// (building must never cost a frame, so each should stay at or below 10 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/prefab_loader.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/timer.h"
#include "game/level/level_components.h"
#include "game/level/seg_mgr.h"
#include "game/common/resource_mgr.h"
#include "bench/bench_world.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;
using SteadyClock = std::chrono::steady_clock;
constexpr double kStepMs = 20.0;

size_t TreeSize(const engine::GameObject* g) {
  size_t n = 1;
  for (engine::Transform* ch : g->transform().children()) n += TreeSize(ch->gameObject());
  return n;
}

// The segment model with the most objects among those present.
engine::GameObject* HeaviestSegment(std::string* name) {
  engine::GameObject* best = nullptr;
  std::filesystem::path dir = std::filesystem::path(KIVARO_ASSET_DIR) / "prefabs/segments";
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() != ".json") continue;
    engine::GameObject* seg = engine::PrefabLoader::Load("prefabs/segments/" + f.path().stem().string());
    if (seg && (!best || TreeSize(seg) > TreeSize(best))) {
      best = seg;
      *name = f.path().stem().string();
    }
  }
  return best;
}

void BM_SegmentBuild(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  engine::Engine eng;
  game::RegisterLevelComponents();
  engine::GameObject* cam = bench::AddMainCamera();
  std::string name;
  engine::GameObject* seg = HeaviestSegment(&name);
  if (!seg) {
    state.SkipWithError("no segment present");
    return;
  }
  auto& blocks = game::ResourceMgr::combatMapList[game::SegType::glass];
  blocks.clear();
  for (int n = 1; n <= 3; ++n) blocks.push_back(engine::PrefabLoader::Load("prefabs/maps/GlassBlock_0" + std::to_string(n)));

  double parkourMs = 0, blockMs = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = SteadyClock::now();
    game::SegMgr mgr(engine::Instantiate(seg), engine::Vec3(n * 10.0f, 0, 0));
    auto t1 = SteadyClock::now();
    // One block per call, as in a combat step: the camera keeps the look-ahead open.
    auto list = std::make_shared<game::BlockList>();
    game::CombatSegMgr combat(mgr.endPos, list);
    cam->transform().SetPosition(engine::Vec3(mgr.endPos.x, 0, 0));
    auto t2 = SteadyClock::now();
    engine::GameObject* block = combat.SegCreateCheck(game::SegType::glass);
    auto t3 = SteadyClock::now();
    benchmark::DoNotOptimize(block);
    parkourMs += Ms(t1 - t0).count();
    blockMs += Ms(t3 - t2).count();
    ++n;
    state.PauseTiming();
    mgr.Destroy();
    for (auto& b : *list) engine::Destroy(b.Get());
    pexa::Timer::ClearAll();
    eng.RunFrame(0.0);  // frees what was destroyed
    state.ResumeTiming();
  }
  state.counters["parkour_share_pct"] = parkourMs / n / kStepMs * 100.0;
  state.counters["block_share_pct"] = blockMs / n / kStepMs * 100.0;
  state.SetLabel(name);
  game::ResourceMgr::Reset();
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_SegmentBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
