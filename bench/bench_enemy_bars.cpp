// The hit-point bars of a crowd of ordinary enemies: `total` Buds standing close together in the
// birth area, `shown` of them hit once so that their bar shows; every physics step places every
// bar, and a shown bar rises apart from the bars shown before it. One iteration is one whole game
// step (logic, physics, events, timers), timed on the thread's CPU clock: mean_step_ms; with
// bars_shown and bars_span (stage units from the lowest shown bar to the highest). The cases with
// the same crowd and no bar shown give the bars' share; the player's darts hit a few on their own.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/common/physics_layers.h"
#include "game/common/resource_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/flow/run_wiring.h"
#include "game/flow/shell_reset.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "bench/bench_world.h"
#include "bench/thread_clock.h"

namespace {

// An ordinary enemy that stands and lasts: its bar is made as a birth's end makes it.
class CrowdEnemy : public engine::ComponentT<CrowdEnemy, game::EnemyBase> {
 public:
  void Start() override {
    EnemyBase::Start();
    hp = maxHp = 1 << 30;
    BornEnd(nullptr, true);
  }
  const char* TypeName() const override { return "CrowdEnemy"; }
};

void BM_CrowdBars(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0)), shown = static_cast<int>(state.range(1));
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  {
    engine::Engine eng;
    bench::AddFightWorld();
    game::WireRun();  // the enemies' view of the run: where their bars go
    engine::GameObject* player = game::InstantiateModel(game::ResourceMgr::kivaroPref);
    if (!player) {
      state.SkipWithError("no player model");
      return;
    }
    game::RunPlayer::Set(player);
    player->AddComponent<game::PlayerSc>();
    engine::GameObject* levelObj = engine::GameObject::Create("Level");
    auto* level = levelObj->AddComponent<game::LevelMgr>();
    level->SetEnabled(false);
    level->curGameLevel = 1;
    level->curStep = game::SegStep::combat;
    auto step = [&] {
      clock->Advance(20);
      eng.RunFrame(0.02);
    };
    step();
    const engine::Vec3 p = player->transform().position();
    std::vector<engine::Ref<game::EnemyBase>> crowd;
    for (int i = 0; i < total; ++i) {
      engine::GameObject* e = game::InstantiateModel(game::ResourceMgr::EnemyPref("Bud"));
      if (!e) continue;
      e->transform().SetPosition(engine::Vec3(p.x + 14 + 0.4f * static_cast<float>(i % 12), 0,
                                              -3 + 0.5f * static_cast<float>(i / 12 % 12)));
      crowd.emplace_back(e->AddComponent<CrowdEnemy>());
      level->enemyList.emplace_back(e);
    }
    step();
    for (int i = 0; i < shown && i < static_cast<int>(crowd.size()); ++i)
      if (game::EnemyBase* e = crowd[i].Get()) e->BeenShoot(1);
    for (int i = 0; i < 50; ++i) step();
    double total_ms = 0;
    int64_t n = 0;
    for (auto _ : state) {
      const double t0 = bench::ThreadCpuMs();
      step();
      total_ms += bench::ThreadCpuMs() - t0;
      ++n;
    }
    state.counters["mean_step_ms"] = n ? total_ms / static_cast<double>(n) : 0;
    int live = 0, bars = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& e : crowd)
      if (game::EnemyBase* en = e.Get()) {
        ++live;
        if (pexa::Image2D* b = en->hpBack.Get(); b && b->visible()) {
          ++bars;
          lowest = std::min(lowest, b->y());
          highest = std::max(highest, b->y());
        }
      }
    state.counters["enemies"] = live;
    state.counters["bars_shown"] = bars;
    state.counters["bars_span"] = bars ? highest - lowest : 0;
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
}

}  // namespace

BENCHMARK(BM_CrowdBars)
    ->ArgNames({"enemies", "shown"})
    ->Args({18, 0})
    ->Args({18, 18})
    ->Args({300, 0})
    ->Args({300, 18})
    ->Args({300, 300})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
