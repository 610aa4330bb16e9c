// The heaviest combat the game can show: the last wave of wave set 33 (the boss with its
// escorts) firing every pattern, against every secondary weapon at level 5 and the shadow at
// level 4 (three clones). Enemies and player are made to last so the fight keeps its peak. One
// iteration is one whole game step (logic, physics, events, timers); reported as a share of the
// 20 ms step: median_share_pct, p99_share_pct; with live_bullets (enemy bullets at the end) and
// peak_rss_mb (the process's peak resident memory) and the enemies standing. BM_RenderCombat:
// a frame of it rendered at 540 x 960 (rendererCpuMs, drawCalls).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_node.h"
#include "framework/stage.h"
#include "game/enemy/enemy_base.h"
#include "game/level/run_context.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/common/resource_mgr.h"
#include "game/flow/shell_reset.h"
#include "bench/bench_world.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// The fight, built in a running engine: returns the step that keeps it at its peak, or an
// empty function with `error` set.
std::function<void()> BuildWorstCombat(engine::Engine& eng, std::shared_ptr<engine::ManualClock> clock,
                                       engine::Ref<game::LevelMgr>* levelOut, std::string* error) {
  game::ResourceMgr::LoadResource();
  bench::AddStage();
  bench::AddMainCamera();
  engine::GameObject* levelObj = engine::GameObject::Create("Level");
  auto* level = levelObj->AddComponent<game::LevelMgr>();
  level->curGameLevel = 15;
  *levelOut = level;
  engine::GameObject* player = game::InstantiateModel(game::ResourceMgr::kivaroPref);
  if (!player) {
    *error = "no player model";
    return nullptr;
  }
  game::RunPlayer::Set(player);
  auto* sc = player->AddComponent<game::PlayerSc>();
  engine::Ref<game::PlayerSc> scRef(sc);
  engine::Ref<game::LevelMgr> levelRef(level);
  auto step = [&eng, clock, scRef, levelRef] {
    if (game::PlayerSc* p = scRef.Get(); p && p->playerData.hp < 1000000) p->playerData.hp = 1 << 30;
    if (game::LevelMgr* l = levelRef.Get())
      for (const auto& e : l->enemyList)
        if (auto* enemy = e ? e->GetComponent<game::EnemyBase>() : nullptr; enemy && enemy->hp < 1000000)
          enemy->hp = enemy->maxHp = 1 << 30;
    clock->Advance(20);
    eng.RunFrame(0.02);
  };
  step();
  const game::EnemyWaveSet* set = game::JsonCfg::GetWaveSet(33);
  if (!set || set->empty()) {
    *error = "no wave set 33";
    return nullptr;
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
  if (game::RunContext::Get().combatAddShadow) game::RunContext::Get().combatAddShadow();
  for (int i = 0; i < 500; ++i) step();  // born, every pattern and weapon under way
  return step;
}

void BM_WorstCombat(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  std::vector<double> shares;
  int32_t bullets = 0, enemies = 0;
  {
    engine::Engine eng;
    engine::Ref<game::LevelMgr> level;
    std::string error;
    std::function<void()> step = BuildWorstCombat(eng, clock, &level, &error);
    if (!step) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      step();
      shares.push_back(Ms(std::chrono::steady_clock::now() - t0).count() / 20.0 * 100.0);
    }
    bullets = game::EnemyBullet::LiveCount();
    enemies = level ? static_cast<int32_t>(level->enemyList.size()) : 0;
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

// A frame of that fight rendered offscreen at 540 x 960: the renderer's own CPU time and its
// draw calls.
void BM_RenderCombat(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  engine::OffscreenPlatform platform(540, 960);
  {
    engine::Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    engine::Ref<game::LevelMgr> level;
    std::string error;
    std::function<void()> step = BuildWorstCombat(eng, clock, &level, &error);
    if (!step) {
      state.SkipWithError(error.c_str());
      return;
    }
    glFinish();
    engine::Renderer* r = platform.renderer();
    double cpuMs = 0;
    int calls = 0;
    engine::Renderer::Stats worst;
    for (auto _ : state) {
      state.PauseTiming();
      step();
      state.ResumeTiming();
      r->OnRender();
      glFinish();
      cpuMs += r->stats().cpuMs;
      if (r->stats().drawCalls > calls) {
        calls = r->stats().drawCalls;
        worst = r->stats();
      }
    }
    state.counters["rendererCpuMs"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = calls;
    // Where the worst frame's calls went.
    state.counters["opaqueDraws"] = worst.opaqueDraws;
    state.counters["transparentDraws"] = worst.transparentDraws;
    state.counters["canvasDraws"] = worst.canvasDraws;
    // KIVARO_BENCH_SHOT=FILE keeps a picture of the last frame, to look at the fight.
    if (const char* shot = std::getenv("KIVARO_BENCH_SHOT"); shot && *shot) {
      std::string err;
      if (!r->WritePng(shot, &err)) state.SkipWithError(err.c_str());
    }
    platform.Shutdown();
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
}

}  // namespace

BENCHMARK(BM_WorstCombat)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCombat)->Iterations(300)->Unit(benchmark::kMillisecond);
