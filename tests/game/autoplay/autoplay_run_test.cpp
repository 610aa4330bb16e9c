// Whole runs by the built-in player inside one process: the soak (every level, the world and
// its timers back to the menu's after each run) and determinism (the same seed and input give
// the same run and the same save, twice in a row).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/data_folder.h"
#include "framework/timer.h"
#include "game/enemy/enemy_base.h"
#include "game/level/json_cfg.h"
#include "game/level/main_level_show.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/level/run_dump.h"
#include "tests/game/autoplay/autoplay_fixture.h"

namespace autoplay_test {
namespace {

struct Census {
  size_t objects = 0, timers = 0, globalTimers = 0;
  std::map<std::string, size_t> byRoot;  // objects under each root name, to show what differs
  bool operator==(const Census& o) const {
    return objects == o.objects && timers == o.timers && globalTimers == o.globalTimers;
  }
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
  os << c.objects << " objects, " << c.timers << " timers and tweens, " << c.globalTimers << " global timers (";
  for (const auto& [name, n] : c.byRoot) os << name << " " << n << ", ";
  return os << ")";
}

size_t SubtreeSize(const engine::GameObject* g) {
  size_t n = 1;
  for (int i = 0; i < g->childCount(); ++i) n += SubtreeSize(g->GetChild(i));
  return n;
}

// How far ahead of the player (along the run) the living enemies went, and who went furthest.
struct Reach {
  float ahead = 0, behind = 0;
  std::string who;
  float groundAhead = 1e9f;  // the least combat floor left ahead of the player
  std::string groundWhen;
  // Where the run stood at the last two samples, kSampleFrames apart: a run that did not end
  // must at least have been wearing its enemies down, or killing them (a Shade's brood keeps
  // its total while the player kills Egglet after Egglet).
  struct Sample {
    int32_t stage = 0, wave = 0;
    int64_t enemyHp = 0;
    std::vector<engine::Ref<engine::GameObject>> alive;
  };
  int64_t frames = 0;
  Sample last, previous;
  bool killedSince = false;  // an enemy of the previous sample died before the last one
  bool Stalled() const {
    return last.stage == previous.stage && last.wave == previous.wave && last.enemyHp >= previous.enemyHp &&
           !killedSince;
  }
};

// Enemies are born some 35 ahead and wander a few units about that; far past the screen's top
// edge (or behind the player) an enemy can never be shot and its combat never ends.
constexpr float kPlayfieldAhead = 150;
constexpr int32_t kSoakEnemyHp = 1000;
constexpr float kGroundAhead = 50;
constexpr int64_t kSampleFrames = 5000;

class AutoplayRunTest : public AutoplayFixture {
 protected:
  // The menu's backdrop draws the blocks of the theme of the player's level, which changes as
  // levels are won: its own blocks are left out, any other block is one a run left behind.
  Census Count() {
    std::set<const engine::GameObject*> backdrop;
    size_t backdropObjects = 0;
    for (const engine::GameObject* g : engine_->scene().roots())
      if (const auto* show = g->IsDestroyed() ? nullptr : g->GetComponent<game::MainLevelShow>())
        for (const auto& b : *show->combatBlockList)
          if (b && backdrop.insert(b.Get()).second) backdropObjects += SubtreeSize(b.Get());
    Census c{engine_->scene().ObjectCount() - backdropObjects, pexa::Timer::scheduler().timerArr().size(),
             pexa::GlobalTimer::scheduler().timerArr().size(), {}};
    for (const engine::GameObject* g : engine_->scene().roots())
      if (!g->IsDestroyed() && !backdrop.contains(g)) c.byRoot[g->name()] += SubtreeSize(g);
    return c;
  }
  void Watch(Reach& reach) {
    game::LevelMgr* level = Level();
    if (!level || level->IsDestroyed()) return;
    if (++reach.frames % kSampleFrames == 0) {
      reach.previous = std::move(reach.last);
      reach.last = {level->curSegNum(), level->bornEnemyWaveNum, 0, {}};
      for (const auto& e : level->enemyList)
        if (const auto* base = e && !e->IsDestroyed() ? e->GetComponent<game::EnemyBase>() : nullptr) {
          reach.last.enemyHp += base->hp;
          reach.last.alive.push_back(e);
        }
      reach.killedSince = std::any_of(reach.previous.alive.begin(), reach.previous.alive.end(),
                                      [](const engine::Ref<engine::GameObject>& e) { return !e || e->IsDestroyed(); });
    }
    const float px = game::RunPlayer::Position().x;
    for (const auto& e : level->enemyList) {
      engine::GameObject* g = e.Get();
      if (!g || g->IsDestroyed()) continue;
      const float dx = g->transform().position().x - px;
      if (dx > reach.ahead) {
        reach.ahead = dx;
        reach.who = g->name() + " in stage " + std::to_string(level->curSegNum());
      }
      reach.behind = std::min(reach.behind, dx);
    }
    const bool onBlocks = level->curStep == game::SegStep::combat || level->curStep == game::SegStep::getBuff ||
                          level->curStep == game::SegStep::combatCameraPrepare;
    if (onBlocks && level->curCombatSegMgr && level->curCombatSegMgr->lastEndPos.x - px < reach.groundAhead) {
      reach.groundAhead = level->curCombatSegMgr->lastEndPos.x - px;
      reach.groundWhen = game::RunDump::Line();
    }
  }
  // The living enemies as a stuck combat shows them: name, place from the player, hit points.
  std::string EnemiesLine() {
    std::string out;
    game::LevelMgr* level = Level();
    if (!level || level->IsDestroyed()) return out;
    const engine::Vec3 p = game::RunPlayer::Position();
    char buf[200];
    for (const auto& e : level->enemyList) {
      engine::GameObject* g = e.Get();
      if (!g || g->IsDestroyed()) continue;
      const engine::Vec3 q = g->transform().position();
      const auto* base = g->GetComponent<game::EnemyBase>();
      std::snprintf(buf, sizeof buf, " %s at (%+.1f, %.1f, %.1f) hp %d born %d;", g->name().c_str(), q.x - p.x, q.y, q.z,
                    base ? base->hp : -1, base ? int(base->isBornEnd) : -1);
      out += buf;
    }
    return out;
  }
  // The soak's undying player (far more hit points than any hit takes) against enemies of at
  // most kSoakEnemyHp: the bot plays every stage of every level, instead of losing the level in
  // its first hard combat or wearing down a late stage's boss of half a million for hours.
  void KeepPlayerAlive() {
    if (game::PlayerSc* p = game::globalSc::playerSc.Get(); p && !p->IsDestroyed() && p->playerData.hp > 0)
      p->playerData.hp = 1 << 30;
    game::LevelMgr* level = Level();
    if (!level || level->IsDestroyed()) return;
    for (const auto& e : level->enemyList)
      if (auto* base = e && !e->IsDestroyed() ? e->GetComponent<game::EnemyBase>() : nullptr)
        base->hp = std::min(base->hp, kSoakEnemyHp);
  }
  // Back to the menu as leaving a run does, and a few frames for the stage to settle. The
  // menu's backdrop draws its blocks at random: the same seed each time draws the same.
  void ToMenu() {
    engine::Random::Seed(99);
    game::allGlobal::stageSc->EnterMainView();
    Frames(5);
  }
  // A fresh game in a fresh data folder on the same clock and seed: a second first start.
  void Reboot(uint64_t seed) {
    Shutdown();
    engine_.reset();
    clock_->Set(kStartMs);
    engine::Random::Seed(seed);
    dataDir_ += "-x";
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::DataFolder::Set(dataDir_);
    engine_ = std::make_unique<engine::Engine>();
    Boot();
  }
  // The run's state every 500 frames through a whole level, then the save record.
  std::vector<std::string> Trace(int level) {
    std::vector<std::string> lines;
    game::AutoplayBot bot(level);
    for (int f = 0; f < 200000 && !bot.Done(); ++f) {
      BotFrame(bot, level);
      if (f % 500 == 0) lines.push_back(game::RunDump::Line());
    }
    EXPECT_TRUE(bot.Done()) << "level " << level << " never ended";
    lines.push_back(game::DumpSaveLine());
    return lines;
  }
};

// "A-B", "A" or empty (then `all`); a malformed part keeps `all`.
std::pair<int, int> RangeFromEnv(const char* name, std::pair<int, int> all) {
  const char* v = std::getenv(name);
  if (!v || !*v) return all;
  int a = 0, b = 0;
  if (std::sscanf(v, "%d-%d", &a, &b) == 2) return {a, b};
  if (std::sscanf(v, "%d", &a) == 1) return {a, a};
  return all;
}

// KIVARO_SOAK=1 (make soak): whole levels on three seeds with a line per run; KIVARO_SOAK_SEEDS
// and KIVARO_SOAK_LEVELS ("2", "1-5") pick a share of them, so several processes can split the
// soak; KIVARO_SOAK_UNDYING=1 keeps the player alive and the enemies weak, so every stage is played. Otherwise the first 1500 frames of each level (the start screens, parkour, the first combat).
TEST_F(AutoplayRunTest, EveryLevelLeavesTheWorldAsTheMenuHadIt) {
  const bool longSoak = std::getenv("KIVARO_SOAK") != nullptr;
  const bool undying = longSoak && std::getenv("KIVARO_SOAK_UNDYING") != nullptr;
  const auto [firstSeed, lastSeed] = longSoak ? RangeFromEnv("KIVARO_SOAK_SEEDS", {1, 3}) : std::pair{1, 1};
  const auto [firstLevel, lastLevel] =
      longSoak ? RangeFromEnv("KIVARO_SOAK_LEVELS", {1, game::JsonCfg::LevelCount()}) : std::pair{1, game::JsonCfg::LevelCount()};
  // The first visit of the menu shows first-start notices; the menu after a run is the
  // baseline, and every later run must leave exactly that.
  std::optional<Census> baseline;
  for (int seed = firstSeed; seed <= lastSeed; ++seed)
    for (int level = firstLevel; level <= lastLevel; ++level) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      engine::Random::Seed(static_cast<uint64_t>(seed));
      game::AutoplayBot bot(level);
      Reach reach;
      const bool ended = Play(bot, level, longSoak ? 200000 : 1500, [&] {
        Watch(reach);
        if (undying) KeepPlayerAlive();
        return false;
      });
      // A whole level must reach its result screen, or at least still be wearing its enemies
      // down at the frame limit (a late boss outlasts a weak player); a run standing still is
      // a fault.
      if (longSoak && !ended) {
        EXPECT_FALSE(reach.Stalled()) << "level " << level << " seed " << seed
                                      << " stands still: " << game::RunDump::Line() << EnemiesLine();
        std::fprintf(stderr, "soak: level %d seed %d: still fighting at the frame limit:%s\n", level, seed,
                     EnemiesLine().c_str());
      }
      const game::AutoplayResult r = bot.result();
      ToMenu();
      const Census after = Count();
      if (!baseline) baseline = after;
      EXPECT_EQ(after, *baseline);
      // Every enemy stays where the player can reach it: born ahead of the runner, it moves
      // about its birth area and drifts with the world.
      EXPECT_LT(reach.ahead, kPlayfieldAhead) << reach.who << " ran away ahead of the player";
      EXPECT_GT(reach.behind, -kPlayfieldAhead) << reach.who << " fell behind the player";
      // The combat floor is laid ahead of the player as it runs, whatever the camera does.
      EXPECT_GT(reach.groundAhead, kGroundAhead) << reach.groundWhen;
      if (longSoak)
        std::fprintf(stderr,
                     "soak: level %d seed %d: %s, stages %d, falls %d, hp %d/%d; %zu objects, %zu timers; "
                     "enemies from %.0f to %.0f ahead, floor %.0f ahead\n",
                     level, seed, r.won ? "won" : "not won", r.stages, r.falls, r.hp, r.maxHp, after.objects,
                     after.timers, reach.behind, reach.ahead, reach.groundAhead);
    }
}

TEST_F(AutoplayRunTest, SameSeedAndInputGiveTheSameRunAndSave) {
  Reboot(5);
  const std::vector<std::string> first = Trace(1);
  Reboot(5);
  const std::vector<std::string> second = Trace(1);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i;
  EXPECT_NE(first.back().find("\"level\""), std::string::npos);
}

}  // namespace
}  // namespace autoplay_test
