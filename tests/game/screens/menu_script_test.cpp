// The menu, its popups and the idle rewards driven through the real executable, as a player
// would tap them: layouts at two window shapes and the rules behind the buttons.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/run_kivaro.h"
#include "tests/support/ui_invariants.h"

using testing_support::CheckUiInvariants;
using testing_support::FindPicture;
using testing_support::ParseDumpUi;
using testing_support::RunKivaro;
using testing_support::UiLine;

namespace {
constexpr int64_t kStart = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr int64_t kHour = 3600000;
// Loading, then the age notice dismissed as a player would.
const std::string kToMenu = "frames 61\ntap-image loadingView/sure\nframes 2\n";

struct Window {
  int w, h;
};
const Window kWindows[] = {{540, 960}, {540, 1170}};  // 9:16 and 9:19.5

class MenuScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kivaro-menu-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Fresh();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Fresh() {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void WriteSave(const nlohmann::json& fields) { std::ofstream(dir_ / "save") << "\xEF\xBB\xBF" << fields.dump(); }
  testing_support::KivaroRun Run(const std::string& script, Window win = kWindows[0]) {
    std::string args = "--headless --clock " + std::to_string(kStart) + " --seed 7 --data-dir " + dir_.string() +
                       " --window " + std::to_string(win.w) + "x" + std::to_string(win.h);
    auto run = RunKivaro(args, script);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
  }
  // The last dump-save line of a run.
  static nlohmann::json Save(const testing_support::KivaroRun& run) {
    for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it)
      if (it->rfind("{\"level\":", 0) == 0) return nlohmann::json::parse(*it);
    ADD_FAILURE() << "no dump-save line";
    return {};
  }
  std::filesystem::path dir_;
};

// An expected rectangle, in stage units, from the stage height.
struct Anchor {
  const char* picture;
  std::function<float(float)> x, y;
  float w, h;
};
auto K(float v) {
  return [v](float) { return v; };
}

struct ScreenCase {
  const char* name;
  std::string script;  // after kToMenu, ends on the screen to check
  std::vector<std::string> buttons;
  std::vector<Anchor> anchors;
  nlohmann::json save = nullptr;  // a save file to start from, or none
};

std::vector<ScreenCase> ScreenCases() {
  const float n = 750 / (1.4468085f + 4);  // a normal tab's width
  return {
      {"menu",
       "",
       {"mainView/beginBtn", "mainView/right", "mainView/settingBtn", "mainView/offlineBtn", "mainView/coinBg",
        "mainView/diamondBack", "mainView/shop0", "mainView/equip0", "mainView/talent0", "mainView/combat1"},
       {{"mainView/upBack", K(0), K(0), 750, 150},
        {"mainView/coinBg", K(20), K(49), 200, 52},
        {"mainView/settingBtn", K(750 - 20 - 88), K(150 + 50), 88, 88},
        {"mainView/beginBtn", K(375 - 160), [](float h) { return h - 300 - 116; }, 320, 116},
        {"mainView/right", K(375 + 160 + 30), [](float h) { return h - 300 - 58 - 48; }, 96, 96},
        {"mainView/combat1", K(375 - n * 1.4468085f / 2), [n](float h) { return h - n * 1.4468085f * 0.75f; },
         n * 1.4468085f, n * 1.4468085f * 0.75f},
        {"mainView/shop0", K(0), [n](float h) { return h - n * 150 / 138; }, n, n * 150 / 138},
        {"mainView/talent0", K(750 - n), [n](float h) { return h - n * 150 / 138; }, n, n * 150 / 138}}},
      {"settings",
       "tap-image mainView/settingBtn\nframes 2\n",
       {"settingView/sound1", "settingView/music1", "settingView/exitBtn"},
       {{"settingView/zone", K(375 - 227), [](float h) { return h / 2 - 165; }, 454, 330},
        {"settingView/sound1", K(375 - 227 + 26), [](float h) { return h / 2 - 165 + 191; }, 190, 110}}},
      {"idle rewards",
       "clock +" + std::to_string(3 * kHour) + "\ntap-image mainView/offlineBtn\nframes 2\n",
       {"hangUpView/getBtn", "hangUpView/videoBtn", "hangUpView/exitBtn"},
       {{"hangUpView/zone", K(375 - 280), [](float h) { return h / 2 - 435; }, 560, 870},
        {"hangUpView/getBtn", K(375 - 20 - 210), [](float h) { return h / 2 - 435 + 782 - 42; }, 210, 84},
        {"hangUpView/exitBtn", K(375 - 280 + 467), [](float h) { return h / 2 - 435 + 101; }, 56, 56}}},
      {"coin offer",
       "tap-image mainView/coinBg\nframes 2\n",
       {"propGetView/cancel", "propGetView/videoBtn"},
       {{"propGetView/coinZone", K(375 - 227), [](float h) { return h / 2 - 225; }, 454, 450},
        {"propGetView/x5000", K(227 - 120 + 375 - 227), [](float h) { return h / 2 - 225 + 286 - 32; }, 240, 64},
        {"propGetView/videoBtn", K(375 - 227 + 240), [](float h) { return h / 2 - 225 + 355; }, 180, 72}}},
      {"stamina offer",
       "tap-image mainView/beginBtn\nframes 2\n",
       {"propGetView/cancel", "propGetView/videoBtn"},
       {{"propGetView/phyZone", K(375 - 227), [](float h) { return h / 2 - 225; }, 454, 450}},
       {{"phyNum", 4}, {"lastRecoverPhyTime", kStart}}},
      {"locked level",
       "tap-image mainView/right\nframes 2\n",
       {"mainView/left", "mainView/right"},
       {{"mainView/levelLock", K(375 - 150), [](float h) { return h / 2 - 125; }, 300, 250},
        {"mainView/beginBtn0", K(375 - 160), [](float h) { return h - 300 - 116; }, 320, 116}}},
      {"shop tab", "tap-image mainView/shop0\nframes 12\n", {"mainView/shop1", "mainView/combat0"},
       {{"mainView/shop1", K(0), [n](float h) { return h - 1.2f * n * 150 / 138; }, 1.2f * n, 1.2f * n * 150 / 138},
        {"mainView/lock", K(1.2f * n), [n](float h) { return h - 0.8f * n * 150 / 138; }, 0.8f * n,
         0.8f * n * 150 / 138}}},
  };
}

}  // namespace

TEST_F(MenuScript, ScreensHoldTheirAnchorsAndInvariantsAtBothWindowShapes) {
  for (const ScreenCase& c : ScreenCases()) {
    for (Window win : kWindows) {
      Fresh();
      if (!c.save.is_null()) WriteSave(c.save);
      auto run = Run(kToMenu + c.script + "dump-ui\n", win);
      std::vector<UiLine> ui = ParseDumpUi(run.lines);
      const float h = testing_support::StageHeightOf(win.w, win.h);
      std::string where = std::string(c.name) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
      testing_support::UiInvariantOptions o;
      o.stageHeight = h;
      o.buttons = c.buttons;
      for (const std::string& problem : CheckUiInvariants(ui, o)) ADD_FAILURE() << where << ": " << problem;
      for (const Anchor& a : c.anchors) {
        const UiLine* u = FindPicture(ui, a.picture);
        if (!u) {
          ADD_FAILURE() << where << ": " << a.picture << " not shown";
          continue;
        }
        EXPECT_NEAR(u->x, a.x(h), 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->y, a.y(h), 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->w, a.w, 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->h, a.h, 1.5) << where << ": " << a.picture;
      }
    }
  }
}
