// start-level and dump-run through the real executable: the keys in their order, refusals,
// and parkour and combat following each other on the level's segments.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "tests/support/run_kivaro.h"

namespace {

using testing_support::RunKivaro;

// Each call names another data folder: the process id keeps test processes apart, the counter the
// calls within one. No run then starts on the save of another test here.
std::string Args() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() / ("kivaro-level-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  return "--headless --seed 7 --data-dir " + dir.string();
}

TEST(LevelScript, DumpRunKeysInOrderAndNullOutsideARun) {
  auto run = RunKivaro(Args(), "frames 61\ndump-run\nstart-level 1\nframes 3\ndump-run\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], "{\"level\":null}");
  // ordered_json keeps the keys as they were written; plain nlohmann::json sorts them by name, and
  // the order could not be checked.
  auto j = nlohmann::ordered_json::parse(run.lines[1]);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // Comparing whole lists makes a missing, added or moved key fail alike.
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "stage", "step", "theme", "segment", "camera", "player", "coins",
                                            "diamonds", "exp", "scrolls", "enemies", "enemyBullets", "playerBullets",
                                            "buffs", "clones", "falls"}));
  std::vector<std::string> playerKeys;
  for (auto it = j["player"].begin(); it != j["player"].end(); ++it) playerKeys.push_back(it.key());
  EXPECT_EQ(playerKeys, (std::vector<std::string>{"x", "y", "z", "hp", "maxHp", "airborne"}));
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["stage"], 1);
  EXPECT_EQ(j["step"], "normalRun");
  EXPECT_EQ(j["theme"], "glass");
  EXPECT_EQ(j["segment"], 1);
  EXPECT_EQ(j["camera"], "run");
  EXPECT_TRUE(j["buffs"].is_array());
}

TEST(LevelScript, StartLevelRefusesLevelsOutsideTheTable) {
  // 0 and 16 are numbers outside the table; the others are not one number at all: a word, two
  // numbers, nothing.
  for (const char* bad : {"0", "16", "x", "1 2", ""}) {
    auto run = RunKivaro(Args(), std::string("frames 61\nstart-level ") + bad + "\n");
    EXPECT_EQ(run.status, 1) << bad;
    EXPECT_NE(run.errors.find("script line 2: start-level"), std::string::npos) << bad << ": " << run.errors;
  }
}

TEST(LevelScript, StartLevelDuringTheLoadingScreenWaitsForTheBoot) {
  // The first line of a script runs while the loading screen is up.
  auto run = RunKivaro(Args(), "start-level 2\nframes 5\ndump-run\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u);
  auto j = nlohmann::json::parse(run.lines[0]);
  // Level 2 is on segment 12 here, while level 1 in the test above is on segment 1, so a start of
  // the wrong level would show.
  EXPECT_EQ(j["level"], 2);
  EXPECT_EQ(j["segment"], 12);
  // A maximum above 0 shows that the player's numbers were filled in although the level was asked
  // for so early.
  EXPECT_GT(j["player"]["maxHp"].get<int>(), 0);
  EXPECT_EQ(run.errors.find("is missing"), std::string::npos) << run.errors;
}

TEST(LevelScript, ParkourAndCombatFollowEachOther) {
  std::ostringstream script;
  // A tap in the middle dismisses the first-run hint and takes the middle card of an offer.
  script << "frames 61\nstart-level 1\nframes 3\ntap 375 667\nframes 3\ntap 375 667\n";
  // 80 rounds of 100 frames play 8000 frames, with a look at the run after each round.
  for (int i = 0; i < 80; ++i) script << "frames 100\ntap 375 667\ndump-run\n";
  auto run = RunKivaro(Args(), script.str());
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<std::string> seen;
  // A dump outside a run has no stage or step to read, so the loop stops there; the steps seen
  // before it still count.
  for (const std::string& line : run.lines) {
    auto j = nlohmann::json::parse(line);
    if (j["level"].is_null()) break;  // the run may end in a defeat: enemies fight back
    std::string s = std::to_string(j["stage"].get<int>()) + ":" + j["step"].get<std::string>();
    // Repeats in a row are joined: dumps of 1:normalRun, 1:normalRun, 1:combat leave two entries.
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  // Looks for a step anywhere in the list, so steps the test does not name may come in between.
  auto has = [&](const std::string& s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
  EXPECT_TRUE(has("1:normalRun"));
  EXPECT_TRUE(has("1:combat"));
  EXPECT_TRUE(has("2:normalRun"));
  EXPECT_EQ(run.errors.find("seg1 is missing"), std::string::npos) << "level 1 runs its own segments";
}

}  // namespace
