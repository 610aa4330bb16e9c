#pragma once
// A test that drives the real executable through scripts, each test in a data folder of its
// own: headless, on a fixed clock and seed, at one of the two window shapes the layouts are
// checked at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_kivaro.h"
#include "tests/support/ui_invariants.h"

namespace testing_support {

inline constexpr int64_t kScriptStart = 1767225600000;  // 2026-01-01 00:00 UTC
// Loading, then the age notice dismissed as a player would.
inline const std::string kScriptToMenu = "frames 61\ntap-image loadingView/sure\nframes 2\n";

struct Window {
  int w, h;
};
inline constexpr Window kWindows[] = {{540, 960}, {540, 1170}};  // 9:16 and 9:19.5

class ScriptFixture : public ::testing::Test {
 protected:
  // `tag` names the test's data folders.
  explicit ScriptFixture(std::string tag) : tag_(std::move(tag)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kivaro-" + tag_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    EmptyDataDir();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void EmptyDataDir() {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void WriteSave(const nlohmann::json& fields) { std::ofstream(dir_ / "save") << "\xEF\xBB\xBF" << fields.dump(); }
  // One run of the executable on this test's data folder; `more` adds options.
  KivaroRun Launch(const std::string& script, Window win, const std::string& more = "") {
    std::string args = more + " --headless --clock " + std::to_string(kScriptStart) + " --seed 7 --data-dir " +
                       dir_.string() + " --window " + std::to_string(win.w) + "x" + std::to_string(win.h);
    auto run = RunKivaro(args, script);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
  }
  // The lines of a run starting with `prefix`, parsed, in order (dump-save and dump-run lines).
  static std::vector<nlohmann::json> Lines(const KivaroRun& run, const std::string& prefix) {
    std::vector<nlohmann::json> out;
    for (const std::string& l : run.lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(nlohmann::json::parse(l));
    return out;
  }
  // Every dump-save line of a run, in order.
  static std::vector<nlohmann::json> Saves(const KivaroRun& run) { return Lines(run, "{\"level\":"); }
  // The last dump-save line of a run.
  static nlohmann::json LastSave(const KivaroRun& run) {
    auto saves = Saves(run);
    if (saves.empty()) {
      ADD_FAILURE() << "no dump-save line";
      return {};
    }
    return saves.back();
  }
  // The dump-ui dumps of a run, split at the stage root that starts each.
  static std::vector<std::vector<UiLine>> Dumps(const KivaroRun& run) {
    std::vector<std::vector<UiLine>> dumps;
    for (const UiLine& u : ParseDumpUi(run.lines)) {
      if (u.name == "Stage") dumps.emplace_back();
      if (!dumps.empty()) dumps.back().push_back(u);
    }
    return dumps;
  }
  // "name at WxH", for the failures of one screen at one window shape.
  static std::string Where(const std::string& name, Window win) {
    return name + " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
  }
  // Every invariant a dump breaks, as failures at `where`; `buttons` must take presses.
  static void ExpectInvariants(const std::vector<UiLine>& ui, float stageHeight, const std::vector<std::string>& buttons,
                               const std::string& where) {
    UiInvariantOptions o;
    o.stageHeight = stageHeight;
    o.buttons = buttons;
    for (const std::string& problem : CheckUiInvariants(ui, o)) ADD_FAILURE() << where << ": " << problem;
  }
  // A node's rectangle, in stage units, within 1.5 of the one expected.
  static void ExpectRect(const UiLine& u, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(u.x, x, 1.5) << what;
    EXPECT_NEAR(u.y, y, 1.5) << what;
    EXPECT_NEAR(u.w, w, 1.5) << what;
    EXPECT_NEAR(u.h, h, 1.5) << what;
  }

  std::string tag_;
  std::filesystem::path dir_;
};

}  // namespace testing_support
