// grant-buff through the real executable: a run whose player takes every weapon to level 5
// and the shadow buff to 4 (three clones) or 5 (the final clone) fights its first combat with
// them; the command's refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/support/run_kivaro.h"

namespace {

using testing_support::RunKivaro;

std::string Args() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() / ("kivaro-buffs-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  return "--headless --seed 3 --data-dir " + dir.string();
}

// Past the first-run hint, taking the middle card of the start-of-run offer.
const char* kStart = "frames 61\ntap-image loadingView/sure\nstart-level 1\nframes 3\ntap 375 667\nframes 3\ntap 375 667\n";

std::map<std::string, int> Levels(const nlohmann::json& j) {
  std::map<std::string, int> out;
  for (const auto& b : j["buffs"]) out[b["type"].get<std::string>()] = b["level"].get<int>();
  return out;
}

TEST(BuffScript, EveryWeaponAtLevelFiveAndTheClonesInCombat) {
  // The run is the same for the same seed: first see which card the offer gave.
  auto first = RunKivaro(Args(), std::string(kStart) + "dump-run\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  const auto taken = Levels(nlohmann::json::parse(first.lines.at(0)));
  for (int shadow : {4, 5}) {
    std::ostringstream script;
    script << kStart << "frames 100\n";
    auto grant = [&](const std::string& type, int level) {
      auto it = taken.find(type);
      const int have = it == taken.end() ? 0 : it->second;
      if (level > have) script << "grant-buff " << type << " " << level - have << "\n";
    };
    for (const char* w : {"dart", "fireBall", "lightning", "laser"}) grant(w, 5);
    grant("shadowReplication", shadow);
    for (int i = 0; i < 30; ++i) script << "frames 50\ndump-run\n";
    auto run = RunKivaro(Args(), script.str());
    ASSERT_EQ(run.status, 0) << run.errors;
    int combatDumps = 0;
    for (const std::string& line : run.lines) {
      auto j = nlohmann::json::parse(line);
      const auto levels = Levels(j);
      EXPECT_EQ(levels.at("shadowReplication"), shadow);
      for (const char* w : {"dart", "fireBall", "lightning", "laser"}) EXPECT_EQ(levels.at(w), 5) << w;
      if (j["step"] == "combat" && j["enemies"].get<int>() > 0) {
        ++combatDumps;
        EXPECT_EQ(j["clones"], shadow == 4 ? 3 : 1);
      }
      // Back in parkour (after the mid-run offer) the clones are gone.
      if (combatDumps > 0 && j["step"] == "normalRun") {
        EXPECT_EQ(j["clones"], 0);
      }
    }
    EXPECT_GT(combatDumps, 0) << "shadow " << shadow;
  }
}

TEST(BuffScript, GrantBuffRefusals) {
  struct Case {
    std::string lines;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"frames 61\ngrant-buff dart\n", "no player in a run"},
      {std::string(kStart) + "grant-buff nothing\n", "unknown buff type nothing"},
      {std::string(kStart) + "grant-buff 19\n", "unknown buff type 19"},
      {std::string(kStart) + "grant-buff shield\ngrant-buff 6\n", "shield can be taken once"},
      {std::string(kStart) + "grant-buff reborn 2\n", "reborn can be taken once"},
      {std::string(kStart) + "grant-buff atk 3\ngrant-buff lightning 6\n", "lightning would pass level 5"},
      {std::string(kStart) + "grant-buff dart 0\n", "takes a buff type and an optional count"},
      {std::string(kStart) + "grant-buff dart 1001\n", "takes a buff type and an optional count from 1 to 1000"},
      {std::string(kStart) + "grant-buff atk 2147483647\n", "takes a buff type and an optional count from 1 to 1000"},
      {std::string(kStart) + "grant-buff\n", "takes a buff type and an optional count"},
  };
  for (const Case& c : cases) {
    auto run = RunKivaro(Args(), c.lines);
    EXPECT_EQ(run.status, 1) << c.lines;
    EXPECT_NE(run.errors.find("grant-buff: " + c.error), std::string::npos) << c.lines << "\n" << run.errors;
  }
}

}  // namespace
