// A combat at its busiest for the player's side: every secondary weapon at level 5, the shadow
// buff at level 4 (three clones) or 5 (the final clone), twelve enemies standing in the birth
// area with hit points enough to last. One iteration is one rendered frame of 20 ms (one
// physics step); reported: mean_step_ms and worst_step_ms over the run, and the weapon objects
// alive at the end (weapon_objects).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_node.h"
#include "framework/stage.h"
#include "game/common/physics_layers.h"
#include "game/enemy/enemy_base.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/player/weapon_common.h"
#include "game/common/resource_mgr.h"
#include "game/flow/shell_reset.h"
#include "bench/bench_world.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// A target that only stands and drifts. Its Start and FixedUpdate replace those of the base and do
// not call them, so no base logic from those two runs here.
class BenchEnemy : public engine::ComponentT<BenchEnemy, game::EnemyBase> {
 public:
  void Start() override {
    // 1 << 30 is 1,073,741,824 hit points, so the twelve targets outlast the run and the load
    // stays even.
    hp = maxHp = 1 << 30;
    isBornEnd = true;
    burnPoint = gameObject()->FindInChildren("BurnPoint");
  }
  // The player gets the same shift from BenchDrift in each physics step, so the distances set up
  // below stay as they are.
  void FixedUpdate() override { transform().Translate(engine::Vec3(game::weapon::Drift(), 0, 0)); }
  const char* TypeName() const override { return "BenchEnemy"; }
};

class BenchDrift : public engine::ComponentT<BenchDrift> {
 public:
  void FixedUpdate() override { transform().Translate(engine::Vec3(game::weapon::Drift(), 0, 0)); }
};

void BM_WeaponsCombat(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  {
    engine::Engine eng;
    bench::AddFightWorld();
    engine::GameObject* player = game::InstantiateModel(game::ResourceMgr::kivaroPref);
    if (!player) {
      state.SkipWithError("no player model");
      return;
    }
    game::RunPlayer::Set(player);
    auto* sc = player->AddComponent<game::PlayerSc>();
    engine::GameObject* levelObj = engine::GameObject::Create("Level");
    auto* level = levelObj->AddComponent<game::LevelMgr>();
    level->SetEnabled(false);
    level->curStep = game::SegStep::combat;
    auto step = [&] {
      clock->Advance(20);
      eng.RunFrame(0.02);
    };
    step();
    if (auto* rb = player->GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
    player->AddComponent<BenchDrift>();
    const engine::Vec3 p = player->transform().position();
    for (int i = 0; i < 12; ++i) {
      engine::GameObject* e = game::InstantiateModel(game::ResourceMgr::EnemyPref("Bud"));
      if (!e) continue;
      e->transform().SetPosition(engine::Vec3(p.x + 12 + 4 * (i / 3), 0, -5 + 5 * (i % 3)));
      e->AddComponent<BenchEnemy>();
      level->enemyList.emplace_back(e);
    }
    for (game::BuffType t : {game::BuffType::dart, game::BuffType::fireBall, game::BuffType::lightning,
                             game::BuffType::laser})
      for (int l = 0; l < 5; ++l) sc->buffData.PlayerGetBuff(t);
    for (int l = 0; l < state.range(0); ++l) sc->buffData.PlayerGetBuff(game::BuffType::shadowReplication);
    sc->buffModule->CombatAddShadow();
    for (int i = 0; i < 300; ++i) step();  // every weapon under way
    const int32_t throwsBefore = sc->combatModule ? sc->combatModule->throwCount : 0;
    double total = 0, worst = 0;
    int64_t n = 0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      step();
      const double ms = Ms(std::chrono::steady_clock::now() - t0).count();
      total += ms;
      worst = std::max(worst, ms);
      ++n;
    }
    // A combat where nothing is thrown or hit measures nothing: say so rather than print a small figure.
    int64_t damage = 0;
    for (const auto& e : level->enemyList)
      if (const auto* enemy = e ? e->GetComponent<game::EnemyBase>() : nullptr) damage += (int64_t{1} << 30) - enemy->hp;
    if (level->enemyList.empty() || damage <= 0)
      state.SkipWithError("the weapons hit no enemy");
    else if (!sc->combatModule || sc->combatModule->throwCount == throwsBefore)
      state.SkipWithError("the player threw no dart");
    state.counters["mean_step_ms"] = n ? total / static_cast<double>(n) : 0;
    state.counters["worst_step_ms"] = worst;
    state.counters["weapon_objects"] = game::weapon::LiveTally::Count();
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
}

}  // namespace

// The fixed count gives both shadow levels the same span of game time: 1500 steps of 20 ms, or 30
// seconds.
BENCHMARK(BM_WeaponsCombat)->Arg(4)->Arg(5)->Iterations(1500)->Unit(benchmark::kMillisecond);
