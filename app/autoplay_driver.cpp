// --autoplay LEVEL and --replay FILE: the built-in player's frame loop, its progress lines and
// its summary line.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/frame_pacer.h"
#include "app/run_record.h"
#include "engine/core/clock.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/autoplay_spend.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/flow/stage_sc.h"

namespace app {
namespace {

constexpr int kFrameMs = 20;
// A level takes some tens of thousands of frames; this bounds a run that can never end (an
// enemy out of reach holds a combat for ever).
constexpr int64_t kFrameLimit = 200000;
// Enemies that multiply faster than the player kills them (two Egglets merge into a Shade that
// lays two more every 600 frames) make a combat that can only grow until every step crawls.
constexpr size_t kEnemyLimit = 300;

size_t EnemiesAlive() {
  game::LevelMgr* level = game::globalSc::levelMgr.Get();
  return level && !level->IsDestroyed() ? level->enemyList.size() : 0;
}

double WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One line on standard error each time a stage is finished (and at the end).
class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  void Check(const game::AutoplayBot& bot, const engine::Engine& engine, bool final) {
    const game::AutoplayResult& r = bot.result();
    if (!on_ || (!final && r.stages == lastStages_)) return;
    lastStages_ = r.stages;
    std::fprintf(stderr, "autoplay: level %d %s %d/%d, hp %d/%d, falls %d, coins %d, %.1f s simulated\n", r.level,
                 final ? (r.won ? "won, stages" : "ended, stages") : "stage done", r.stages,
                 game::JsonCfg::StageCount(), r.hp, r.maxHp, r.falls, r.coins,
                 static_cast<double>(engine.fixedStepCount()) * kFrameMs / 1000.0);
  }

 private:
  bool on_;
  int lastStages_ = 0;
};

// --autoplay-spend: the winnings spent at the menu, before the level and after it. A replay
// spends at the same moments, so it reaches the same save and the same run.
void Spend(const char* when) {
  const game::SpendReport r = game::AutoplaySpend::Spend();
  std::fprintf(stderr, "autoplay: %s: %s\n", when, r.Line().c_str());
}

}  // namespace

void BeginLevel(int level) {
  if (RunRecorder* rec = ActiveRecorder()) rec->BeginLevel(level);
  if (game::StageSc* stage = game::allGlobal::stageSc.Get()) stage->GameBegin(level);
}

std::string AutoplaySummary(const game::AutoplayResult& r, uint64_t seed, uint64_t steps, double wallSeconds) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["seed"] = seed;
  j["won"] = r.won;
  j["stages"] = r.stages;
  j["falls"] = r.falls;
  j["hp"] = r.hp;
  j["maxHp"] = r.maxHp;
  j["coins"] = r.coins;
  j["diamonds"] = r.diamonds;
  j["exp"] = r.exp;
  j["steps"] = steps;
  j["simSeconds"] = std::round(static_cast<double>(steps) * kFrameMs / 10.0) / 100.0;
  j["wallSeconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
  return j.dump();
}

int RunAutoplay(engine::Engine& engine, engine::IPlatform& platform, const Options& options, uint64_t seed) {
  const int level = *options.autoplay;
  game::AutoplayBot bot(level);
  Progress progress(true);
  const double wallStart = WallNow();
  const uint64_t stepStart = engine.fixedStepCount();
  FramePacer pacer(MonotonicMs());
  int owed = 0;  // watching: wall time not yet played
  bool swarmed = false;
  for (int64_t f = 0; f < kFrameLimit && !bot.Done() && !engine.quitRequested(); ++f) {
    if (EnemiesAlive() > kEnemyLimit) {
      swarmed = true;
      break;
    }
    for (const engine::InputEvent& e : bot.Decide()) engine.input().Push(e);
    if (bot.TakeStartRequest()) {
      if (options.autoplaySpend) Spend("before the level");
      BeginLevel(level);
    }
    int ms = kFrameMs;
    bool draw = true;
    if (!options.headless) {
      // Watching: frames take their real time, as a person plays. A slow frame's time is
      // played as pieces of at most one step each, so the bot still looks at every step, and
      // only the last piece is drawn: drawing each would cost a frame's time again, and the
      // game would fall behind the clock.
      while (owed <= 0) {
        owed = pacer.Take(MonotonicMs());
        if (owed <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ms = TakePiece(&owed);
      draw = owed <= 0;
    }
    StepFrame(engine, platform, ms, draw);
    progress.Check(bot, engine, false);
  }
  if (swarmed)
    std::fprintf(stderr, "autoplay: gave up with more than %zu enemies alive (they multiply faster than they die)\n",
                 kEnemyLimit);
  else if (!bot.Done() && !engine.quitRequested())
    std::fprintf(stderr, "autoplay: gave up after %lld frames without reaching the result screen\n",
                 static_cast<long long>(kFrameLimit));
  progress.Check(bot, engine, true);
  if (options.autoplaySpend) Spend("after the level");
  std::cout << AutoplaySummary(bot.result(), seed, engine.fixedStepCount() - stepStart, WallNow() - wallStart) << "\n";
  std::cout.flush();
  return 0;
}

int RunReplay(engine::Engine& engine, engine::IPlatform& platform, const Options& options, const RunRecord& record) {
  game::AutoplayBot watcher(record.header.autoplay.value_or(0), true);
  Progress progress(options.headless);
  const double wallStart = WallNow();
  engine::Input ignored;  // the window's own input is not part of a replay
  double last = wallStart;
  int level = record.header.autoplay.value_or(0);
  for (const RecordFrame& f : record.frames) {
    if (engine.quitRequested()) break;
    watcher.Decide();
    if (f.beginLevel) {
      level = f.beginLevel;
      if (record.header.spend) Spend("before the level");
      BeginLevel(f.beginLevel);
    }
    if (!options.headless) {
      // Shown at the pace it was played.
      while ((WallNow() - last) * 1000.0 < f.ms) platform.PollEvents(ignored);
      last = WallNow();
    }
    for (const engine::InputEvent& e : f.events) engine.input().Push(e);
    if (engine::ManualClock* clock = engine::Clock::Manual()) clock->Advance(f.ms);
    platform.PollEvents(ignored);
    ignored.BeginFrame();
    for (const engine::InputEvent& e : ignored.frameEvents())
      if (e.type == engine::InputEventType::Quit) engine.RequestQuit();
    engine.RunFrame(f.ms / 1000.0);
    platform.Present();
    progress.Check(watcher, engine, false);
  }
  watcher.Decide();  // sees the run's end after the last frame
  game::AutoplayResult r = watcher.result();
  r.level = level;
  progress.Check(watcher, engine, true);
  if (record.header.spend) Spend("after the level");
  std::cout << AutoplaySummary(r, record.header.seed, engine.fixedStepCount(), WallNow() - wallStart) << "\n";
  std::cout.flush();
  return 0;
}

}  // namespace app
