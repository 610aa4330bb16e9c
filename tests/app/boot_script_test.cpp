// The game booted by the real executable and driven through scripts: loading, the menu, the
// save record and the stamina loop on the virtual clock.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "tests/support/run_kivaro.h"

using testing_support::RunKivaro;

namespace {
constexpr int64_t kStart = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr int64_t kMinute = 60000;

class BootScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("kivaro-boot-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Args() const { return "--headless --clock " + std::to_string(kStart) + " --data-dir " + dir_.string(); }
  // A save file as an older run would have left it: BOM, one line of JSON.
  void WriteSave(const nlohmann::json& fields) {
    std::ofstream(dir_ / "save") << "\xEF\xBB\xBF" << fields.dump();
  }
  static nlohmann::ordered_json LastJson(const testing_support::KivaroRun& run) {
    EXPECT_FALSE(run.lines.empty());
    return run.lines.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(run.lines.back());
  }
  std::filesystem::path dir_;
};

bool ShowsPicture(const std::vector<std::string>& lines, const std::string& picture) {
  for (const std::string& l : lines)
    if (l.find("\"picture\":\"" + picture + "\"") != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(BootScript, FreshInstallShowsLoadingThenMenuAtThe61stFrameWithDefaults) {
  auto loading = RunKivaro(Args(), "frames 1\ndump-ui\n");
  ASSERT_EQ(loading.status, 0) << loading.errors;
  EXPECT_TRUE(ShowsPicture(loading.lines, "loadingView/bar"));

  auto at60 = RunKivaro(Args(), "frames 60\ndump-ui\n");
  EXPECT_TRUE(ShowsPicture(at60.lines, "loadingView/bar")) << "still loading after 60 frames";
  auto at61 = RunKivaro(Args(), "frames 61\ndump-ui\ndump-save\n");
  ASSERT_EQ(at61.status, 0) << at61.errors;
  EXPECT_FALSE(ShowsPicture(at61.lines, "loadingView/bar")) << "the menu replaces loading at frame 61";

  nlohmann::ordered_json save = LastJson(at61);
  EXPECT_EQ(save["level"], 1);
  EXPECT_EQ(save["phyNum"], 30);
  EXPECT_EQ(save["lastRecoverPhyTime"], kStart);
  EXPECT_EQ(save["hangUpScrollList"].size(), 16u);
  EXPECT_EQ(save.begin().key(), "level");
  EXPECT_EQ(std::prev(save.end()).key(), "lang");
  EXPECT_EQ(save["lang"], "") << "a fresh save chooses its language at each start";
}

TEST_F(BootScript, StaminaRecoversThroughTheClock) {
  struct Case {
    int phy;
    int64_t sinceLast;   // how long before the start the last recovery was
    int64_t away;        // the clock moved during the run
    int phyAfter;
    int recoveryMoved;   // 1 later, 0 not at all, -1 back to the clock
  } cases[] = {
      {10, 0, 20 * kMinute, 11, 1},        // remainder of 5 minutes dropped
      {29, 0, 45 * kMinute, 30, 1},        // three earned, capped at 30
      {30, 0, 120 * kMinute, 30, 0},       // at the cap nothing moves
      {10, 0, -30 * kMinute, 10, -1},      // clock set back: nothing given, recovery counts from now
      {25, 100 * kMinute, 0, 30, 1},       // long at the cap earlier: points come back at once
  };
  for (const Case& c : cases) {
    int64_t last = kStart - c.sinceLast;
    WriteSave({{"phyNum", c.phy}, {"lastRecoverPhyTime", last}});
    std::string clockLine = c.away >= 0 ? "clock +" + std::to_string(c.away) : "clock " + std::to_string(c.away);
    auto run = RunKivaro(Args(), "frames 61\n" + clockLine + "\nwait 1100\ndump-save\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    nlohmann::ordered_json save = LastJson(run);
    EXPECT_EQ(save["phyNum"], c.phyAfter) << "phy " << c.phy << " away " << c.away;
    const int64_t moment = save["lastRecoverPhyTime"].get<int64_t>();
    if (c.recoveryMoved > 0) {
      EXPECT_GT(moment, last);
    }
    if (c.recoveryMoved == 0) {
      EXPECT_EQ(moment, last);
    }
    if (c.recoveryMoved < 0) {
      EXPECT_LT(moment, last);
      EXPECT_GE(moment, last + c.away);
    }
  }
}

TEST_F(BootScript, DamagedSaveIsKeptAsideAndTheGameStartsFresh) {
  std::ofstream(dir_ / "save") << "{\"level\": 3, \"coinNum\": ";
  auto run = RunKivaro(Args(), "frames 61\ndump-save\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(LastJson(run)["level"], 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "save.corrupt"));
}

TEST_F(BootScript, DumpSaveOnTheFirstLineShowsTheFileNotTheDefaults) {
  WriteSave({{"level", 3}, {"coinNum", 1234}});
  auto run = RunKivaro(Args(), "dump-save\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(LastJson(run)["level"], 3);
  EXPECT_EQ(LastJson(run)["coinNum"], 1234);
}
