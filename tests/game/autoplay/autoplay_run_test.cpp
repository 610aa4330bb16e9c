// Whole runs by the built-in player inside one process: the soak (every level, the world and
// its timers back to the menu's after each run) and determinism (the same seed and input give
// the same run and the same save, twice in a row).
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/data_folder.h"
#include "framework/timer.h"
#include "game/level/json_cfg.h"
#include "game/level/run_dump.h"
#include "tests/game/autoplay/autoplay_fixture.h"

namespace autoplay_test {
namespace {

struct Census {
  size_t objects = 0, timers = 0, globalTimers = 0;
  bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
  return os << c.objects << " objects, " << c.timers << " timers and tweens, " << c.globalTimers << " global timers";
}

class AutoplayRunTest : public AutoplayFixture {
 protected:
  Census Count() {
    return {engine_->scene().ObjectCount(), pexa::Timer::scheduler().timerArr().size(),
            pexa::GlobalTimer::scheduler().timerArr().size()};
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
// soak. Otherwise the first 1500 frames of each level (the start screens, parkour, the first combat).
TEST_F(AutoplayRunTest, EveryLevelLeavesTheWorldAsTheMenuHadIt) {
  const bool longSoak = std::getenv("KIVARO_SOAK") != nullptr;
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
      const bool ended = Play(bot, level, longSoak ? 200000 : 1500);
      // A whole level must reach its result screen; a combat that never ends is a fault.
      if (longSoak) EXPECT_TRUE(ended) << "level " << level << " seed " << seed << " never ended";
      const game::AutoplayResult r = bot.result();
      ToMenu();
      const Census after = Count();
      if (!baseline) baseline = after;
      EXPECT_EQ(after, *baseline);
      if (longSoak)
        std::fprintf(stderr, "soak: level %d seed %d: %s, stages %d, falls %d, hp %d/%d; %zu objects, %zu timers\n",
                     level, seed, r.won ? "won" : "not won", r.stages, r.falls, r.hp,
                     r.maxHp, after.objects, after.timers);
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
