// The heaviest combat the game can show: the last wave of wave set 33 (the boss with its
// escorts) firing every pattern, against every secondary weapon at level 5 and the shadow at
// level 4 (three clones). Enemies and player are made to last so the fight keeps its peak. One
// iteration is one whole game step (logic, physics, events, timers); reported as a share of the
// 20 ms step: median_share_pct, p99_share_pct; with live_bullets (enemy bullets at the end) and
// peak_rss_mb (the process's peak resident memory) and the enemies standing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_node.h"
#include "framework/stage.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/shell/resource_mgr.h"
#include "game/shell/shell_reset.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

void BM_WorstCombat(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  std::vector<double> shares;
  int32_t bullets = 0, enemies = 0;
  {
    engine::Engine eng;
    game::ResourceMgr::LoadResource();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    pexa::Stage::SetStage(canvas);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject* levelObj = engine::GameObject::Create("Level");
    auto* level = levelObj->AddComponent<game::LevelMgr>();
    level->curGameLevel = 15;
    engine::GameObject* player = game::InstantiateModel(game::ResourceMgr::kivaroPref);
    if (!player) {
      state.SkipWithError("no player model");
      return;
    }
    game::RunPlayer::Set(player);
    auto* sc = player->AddComponent<game::PlayerSc>();
    auto step = [&] {
      if (sc->playerData.hp < 1000000) sc->playerData.hp = 1 << 30;
      for (const auto& e : level->enemyList)
        if (auto* enemy = e ? e->GetComponent<game::EnemyBase>() : nullptr; enemy && enemy->hp < 1000000)
          enemy->hp = enemy->maxHp = 1 << 30;
      clock->Advance(20);
      eng.RunFrame(0.02);
    };
    step();
    const game::EnemyWaveSet* set = game::JsonCfg::GetWaveSet(33);
    if (!set || set->empty()) {
      state.SkipWithError("no wave set 33");
      return;
    }
    // Straight to the last wave: the next wave check brings the boss and its escorts.
    level->curEnemyData = *set;
    level->bornEnemyWaveNum = static_cast<int32_t>(set->size()) - 2;
    for (const auto& e : level->enemyList) engine::Destroy(e.Get());
    level->enemyList.clear();
    level->curStep = game::SegStep::combat;
    for (game::BuffType t : {game::BuffType::dart, game::BuffType::fireBall, game::BuffType::lightning,
                             game::BuffType::laser})
      for (int l = 0; l < 5; ++l) sc->buffData.PlayerGetBuff(t);
    for (int l = 0; l < 4; ++l) sc->buffData.PlayerGetBuff(game::BuffType::shadowReplication);
    if (game::RunLinks::combatAddShadow) game::RunLinks::combatAddShadow();
    for (int i = 0; i < 500; ++i) step();  // born, every pattern and weapon under way
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      step();
      shares.push_back(Ms(std::chrono::steady_clock::now() - t0).count() / 20.0 * 100.0);
    }
    bullets = game::EnemyBullet::LiveCount();
    enemies = static_cast<int32_t>(level->enemyList.size());
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
  std::sort(shares.begin(), shares.end());
  auto at = [&](double q) { return shares.empty() ? 0.0 : shares[static_cast<size_t>(q * (shares.size() - 1))]; };
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["median_share_pct"] = at(0.5);
  state.counters["p99_share_pct"] = at(0.99);
  state.counters["live_bullets"] = bullets;
  state.counters["enemies"] = enemies;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_WorstCombat)->Iterations(2000)->Unit(benchmark::kMillisecond);
