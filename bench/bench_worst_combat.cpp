// The heaviest combats the game can show, against every secondary weapon at level 5 and the
// shadow at level 5 (the final clone), enemies and player made to last so the fight keeps its
// peak. Two fields (the argument):
//  0, brood: the largest wave of the densest wave set (set 8's last: three Spiders and four
//     Egglets); the Egglets merge into Shades that brood until the field holds the eighteen
//     the game allows;
//  1, rings: as many ring-firing elites, two on each of the nine birth cells (Cactus: three
//     rings of 44, Sprout: 44 x 3, SpiderToxin: a ring of 44). No wave of the tables holds
//     more than one elite: this is the upper bound of what the patterns can fill a field with.
// One iteration is one whole game step (logic, physics, events, timers), reported as a share
// of the 20 ms step, timed on the thread's CPU clock so that other processes of a shared
// machine do not count: median_share_pct, p99_share_pct; with live_bullets and
// least_live_bullets (enemy bullets, the median and the least seen while measuring), enemies and peak_rss_growth_mb (the peak resident memory above
// the benchmark's own start). The fight is reached as a run reaches it (the player runs onto the
// combat floor, the camera swings, the wave check brings the field), and a field that is not
// what it stands for (no enemies, an enemy without its behaviour, fewer than 500 live bullets in
// the rings field, a player that throws nothing) ends the benchmark with an error. BM_RenderCombat: a frame of the rings field rendered at
// 540 x 960 (rendererCpuMs, drawCalls).
#include <benchmark/benchmark.h>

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
#include "game/common/physics_layers.h"
#include "game/enemy/enemy_base.h"
#include "game/level/run_context.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/common/resource_mgr.h"
#include "game/flow/run_wiring.h"
#include "game/flow/shell_reset.h"
#include "bench/bench_world.h"
#include "bench/peak_memory.h"
#include "bench/thread_clock.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

enum class Field { brood = 0, rings = 1 };

// The fight, built in a running engine as a run reaches it: level 15's first stage, the player
// put down near the end of its parkour segment so that it runs onto the combat floor, the camera
// swings and the wave check brings our field. Returns the step that keeps the fight at its peak,
// or an empty function with `error` set.
std::function<void()> BuildWorstCombat(engine::Engine& eng, std::shared_ptr<engine::ManualClock> clock, Field field,
                                       engine::Ref<game::LevelMgr>* levelOut, std::string* error) {
  bench::AddFightWorld();
  // As the flow begins a run: without it enemies are born with no behaviour at all.
  game::WireRun();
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
  if (!level->curSegMgr || level->curStep != game::SegStep::normalRun) {
    *error = "level 15 did not start its first stage";
    return nullptr;
  }
  game::EnemyWaveSet fight;
  if (field == Field::brood) {
    const game::EnemyWaveSet* set = game::JsonCfg::GetWaveSet(8);
    if (!set || set->empty()) {
      *error = "no wave set 8";
      return nullptr;
    }
    fight.push_back(set->back());
  } else {
    game::EnemyWave wave;
    const std::pair<const char*, int32_t> elites[] = {{"Cactus", 11}, {"Sprout", 16}, {"SpiderToxin", 3}};
    for (int32_t i = 0; i < 18; ++i) {
      const auto& [name, behavior] = elites[i % 3];
      wave.push_back({name, i % 9 + 1, behavior});
    }
    fight.push_back(wave);
  }
  // The camera's swing brings the first wave, the wave check the next: a first empty wave, then ours.
  fight.insert(fight.begin(), game::EnemyWave{});
  level->curEnemyData = fight;
  level->bornEnemyWaveNum = 0;
  const engine::Vec3 end = level->curSegMgr->endPos;
  player->transform().SetPosition(engine::Vec3(end.x - 6, end.y + 0.5f, 0));
  for (int i = 0; i < 3000 && levelRef.Get() && levelRef->curStep != game::SegStep::combat; ++i) step();
  if (!levelRef.Get() || levelRef->curStep != game::SegStep::combat) {
    *error = "the run never reached its combat";
    return nullptr;
  }
  for (game::BuffType t : {game::BuffType::dart, game::BuffType::fireBall, game::BuffType::lightning,
                           game::BuffType::laser})
    for (int l = 0; l < 5; ++l) sc->buffData.PlayerGetBuff(t);
  for (int l = 0; l < 5; ++l) sc->buffData.PlayerGetBuff(game::BuffType::shadowReplication);
  if (game::RunContext::Get().combatAddShadow) game::RunContext::Get().combatAddShadow();
  // Born, every pattern and weapon under way; the brood grows to its eighteen first.
  for (int i = 0; i < 600; ++i) step();
  if (field == Field::brood) {
    for (int i = 0; i < 30000 && levelRef.Get() && levelRef->enemyList.size() < 18; ++i) step();
    if (!levelRef.Get() || levelRef->enemyList.size() < 18) {
      *error = "the brood never grew to eighteen";
      return nullptr;
    }
  }
  for (int i = 0; i < 300; ++i) step();
  return step;
}

// What makes the field the fight it stands for; a shortfall (a field that no longer builds, as
// when enemies were born without their behaviours) is an error, never a quiet small figure.
std::string FieldShortfall(Field field, game::LevelMgr* level, int32_t liveMedian, int32_t throws) {
  if (!level || level->enemyList.empty()) return "the field has no enemies";
  for (const auto& e : level->enemyList)
    if (!e || !e->GetComponent<game::EnemyBase>()) return "an enemy of the field has no behaviour";
  if (field == Field::rings && liveMedian < 500)
    return "the rings field holds " + std::to_string(liveMedian) + " live enemy bullets, fewer than 500";
  if (throws == 0) return "the player threw no dart: it is not fighting";
  return {};
}

int32_t DartsThrown() {
  game::PlayerSc* sc = game::RunContext::Get().playerSc.Get();
  return sc && sc->combatModule ? sc->combatModule->throwCount : 0;
}

void BM_WorstCombat(benchmark::State& state) {
  const Field field = static_cast<Field>(state.range(0));
  bench::PeakMemory memory;
  auto clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(clock);
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  std::vector<double> shares;
  std::vector<int32_t> live;
  int32_t enemies = 0;
  std::string error;
  {
    engine::Engine eng;
    engine::Ref<game::LevelMgr> level;
    std::function<void()> step = BuildWorstCombat(eng, clock, field, &level, &error);
    if (step) {
      const int32_t throwsBefore = DartsThrown();
      for (auto _ : state) {
        const double t0 = bench::ThreadCpuMs();
        step();
        shares.push_back((bench::ThreadCpuMs() - t0) / 20.0 * 100.0);
        live.push_back(game::EnemyBullet::LiveCount());
      }
      enemies = level ? static_cast<int32_t>(level->enemyList.size()) : 0;
      std::vector<int32_t> sorted = live;
      std::sort(sorted.begin(), sorted.end());
      error = FieldShortfall(field, level.Get(), sorted.empty() ? 0 : sorted[sorted.size() / 2],
                             DartsThrown() - throwsBefore);
    }
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::sort(shares.begin(), shares.end());
  auto at = [&](double q) { return shares.empty() ? 0.0 : shares[static_cast<size_t>(q * (shares.size() - 1))]; };
  state.counters["median_share_pct"] = at(0.5);
  state.counters["p99_share_pct"] = at(0.99);
  std::sort(live.begin(), live.end());
  state.counters["live_bullets"] = live.empty() ? 0 : live[live.size() / 2];
  state.counters["least_live_bullets"] = live.empty() ? 0 : live.front();
  state.counters["enemies"] = enemies;
  state.counters["peak_rss_growth_mb"] = memory.GrowthMb();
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
    std::function<void()> step = BuildWorstCombat(eng, clock, Field::rings, &level, &error);
    if (!step) {
      state.SkipWithError(error.c_str());
      return;
    }
    glFinish();
    engine::Renderer* r = platform.renderer();
    r->SetSceneKeeping(false);  // every frame draws its scene, as a moving one does
    double cpuMs = 0;
    int calls = 0;
    engine::Renderer::Stats worst;
    const int32_t throwsBefore = DartsThrown();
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
    if (std::string shortfall = FieldShortfall(Field::rings, level.Get(), game::EnemyBullet::LiveCount(),
                                                DartsThrown() - throwsBefore);
        !shortfall.empty())
      state.SkipWithError(shortfall.c_str());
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

BENCHMARK(BM_WorstCombat)->ArgName("field")->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCombat)->Iterations(300)->Unit(benchmark::kMillisecond);
