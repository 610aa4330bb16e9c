// The menu, its popups and the idle rewards driven through the real executable, as a player
// would tap them: layouts at two window shapes and the rules behind the buttons.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/run_kivaro.h"
#include "tests/support/script_fixture.h"
#include "tests/support/ui_invariants.h"

using testing_support::FindPicture;
using testing_support::ParseDumpUi;
using testing_support::RunKivaro;
using testing_support::UiLine;
using testing_support::Window;
using testing_support::kWindows;

namespace {
// Plays the menu by script and checks what the executable prints. Each test joins kToMenu with
// taps, frame steps and dump commands into one string; Run launches the game with it, and the
// returned lines are parsed into UI nodes or save JSON. Layout expectations are kept as data in
// ScreenCases, with positions as functions of the stage height, and one test walks them at each
// window shape. The other tests tap their way to a rule and compare saved numbers and visible
// pictures. Runs within a test share one data directory, so a repeated run empties it first and
// only then writes its own save.
constexpr int64_t kStart = testing_support::kScriptStart;
constexpr int64_t kHour = 3600000;
const std::string& kToMenu = testing_support::kScriptToMenu;

class MenuScript : public testing_support::ScriptFixture {
 protected:
  MenuScript() : ScriptFixture("menu") {}
  // The first window shape is the default; `more` carries extra command-line options, such as
  // "--ads none" for the tests in which no video gets watched.
  testing_support::KivaroRun Run(const std::string& script, Window win = kWindows[0], const std::string& more = "") {
    return Launch(script, win, more);
  }
  // Gives a single save per run. A test that compares several dump-saves has to collect them from
  // the output lines itself, as the switches test does.
  static nlohmann::json Save(const testing_support::KivaroRun& run) { return LastSave(run); }
};

// An expected rectangle, in stage units, from the stage height.
struct Anchor {
  const char* picture;
  // Functions of the stage height, because controls hang from the top, the middle or the bottom of
  // a stage whose height changes with the window shape. Width and height are plain numbers, the
  // same at both shapes.
  std::function<float(float)> x, y;
  float w, h;
};
// Wraps a coordinate that does not depend on the stage height, so that it fits the same function
// type as those that do.
auto K(float v) {
  return [v](float) { return v; };
}

struct ScreenCase {
  const char* name;
  std::string script;  // after kToMenu, ends on the screen to check
  std::vector<std::string> buttons;
  std::vector<Anchor> anchors;
  // Only the stamina offer needs one: with 4 stamina the begin button opens the offer, where a
  // fresh player would start a run.
  nlohmann::json save = nullptr;  // a save file to start from, or none
};

// Popups are centred, so their top is half the stage height less half their own, and their
// children add an offset to that corner. The settings box is 454 by 330 and starts at x 148, y h /
// 2 - 165; its sound switch lies 26 right and 191 down, at x 174, y h / 2 + 26. Controls at the
// bottom count up from h instead.
std::vector<ScreenCase> ScreenCases() {
  // Four normal tabs and the selected combat tab, 1.4468085 times as wide, fill the 750 units: n
  // is about 137.7 and the combat tab about 199.2. Selecting the shop tab instead gives it 1.2n
  // and leaves its neighbour 0.8n.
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
      {"diamond offer",
       "tap-image mainView/diamondBack\nframes 2\n",
       {"propGetView/cancel", "propGetView/videoBtn"},
       {{"propGetView/diamondZone", K(375 - 227), [](float h) { return h / 2 - 225; }, 454, 450},
        {"propGetView/diamondTip", K(375 - 227 + 19), [](float h) { return h / 2 - 225 + 319; }, 416, 30}}},
      {"reward popup",
       "clock +" + std::to_string(10 * kHour) +
           "\ntap-image mainView/offlineBtn\nframes 2\ntap-image hangUpView/getBtn\nframes 2\n",
       {},
       {{"equipmentView/middleBack", K(0), [](float h) { return h / 2 - 125; }, 750, 250}}},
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
      // Every case and window shape starts from nothing, or coins and stamina changed by the
      // previous script would carry over.
      EmptyDataDir();
      if (!c.save.is_null()) WriteSave(c.save);
      auto run = Run(kToMenu + c.script + "dump-ui\n", win);
      std::vector<UiLine> ui = ParseDumpUi(run.lines);
      const float h = testing_support::StageHeightOf(win.w, win.h);
      std::string where = Where(c.name, win);
      ExpectInvariants(ui, h, c.buttons, where);
      for (const Anchor& a : c.anchors) {
        const UiLine* u = FindPicture(ui, a.picture);
        // Adds a failure and moves on, so that one missing picture neither dereferences null nor
        // hides the results of the remaining anchors.
        if (!u) {
          ADD_FAILURE() << where << ": " << a.picture << " not shown";
          continue;
        }
        ExpectRect(*u, a.x(h), a.y(h), a.w, a.h, where + ": " + a.picture);
      }
    }
  }
}

TEST_F(MenuScript, BeginSpendsFiveStaminaOrOpensTheStaminaOffer) {
  struct Case {
    int phy;
    // Stamina goes down by 5 only when the run starts: 4 stays 4 and opens the offer, 5 is just
    // enough and leaves 0, 30 leaves 25.
    int phyAfter;
    bool runStarted;
  } cases[] = {{4, 4, false}, {5, 0, true}, {30, 25, true}};
  for (const Case& c : cases) {
    EmptyDataDir();
    WriteSave({{"phyNum", c.phy}, {"lastRecoverPhyTime", kStart}});
    auto run = Run(kToMenu + "tap-image mainView/beginBtn\nframes 2\ndump-ui\ndump-save\n");
    std::vector<UiLine> ui = ParseDumpUi(run.lines);
    EXPECT_EQ(Save(run)["phyNum"], c.phyAfter) << "phy " << c.phy;
    // Comparing two truth values checks both directions: the menu's top bar must be gone when the
    // run started and still there when it did not. The next line does the same for the offer, with
    // the opposite sign.
    EXPECT_EQ(FindPicture(ui, "mainView/upBack") == nullptr, c.runStarted) << "phy " << c.phy;
    EXPECT_EQ(FindPicture(ui, "propGetView/phyZone") != nullptr, !c.runStarted) << "phy " << c.phy;
  }
}

TEST_F(MenuScript, LockedLevelsBrowseButDoNotStart) {
  auto run = Run(kToMenu +
                 "tap-image mainView/right\nframes 2\ndump-ui\n"
                 "tap-image mainView/beginBtn0\nframes 2\ndump-ui\ndump-save\n"
                 "tap-image mainView/left\nframes 2\ndump-ui\n");
  // Three dumps in one output: split them by the stage root that starts each.
  std::vector<std::vector<UiLine>> dumps;
  for (const UiLine& u : ParseDumpUi(run.lines)) {
    if (u.name == "Stage") dumps.emplace_back();
    // Lines before the first stage root belong to no dump and are dropped.
    if (!dumps.empty()) dumps.back().push_back(u);
  }
  // Fatal on purpose, since the checks below index the dumps.
  ASSERT_EQ(dumps.size(), 3u);
  // Dump 0 is the locked level as browsed, dump 1 the same level after a tap on its begin button;
  // both must look alike, which shows that the tap did nothing.
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(FindPicture(dumps[i], "mainView/beginBtn0"), nullptr);
    EXPECT_FALSE(FindPicture(dumps[i], "mainView/beginBtn0")->hit);
    EXPECT_NE(FindPicture(dumps[i], "mainView/levelLock"), nullptr);
    EXPECT_NE(testing_support::FindText(dumps[i], "Level 2"), nullptr);
  }
  EXPECT_EQ(Save(run)["phyNum"], 30) << "a locked level takes no stamina";
  EXPECT_EQ(FindPicture(dumps[2], "mainView/levelLock"), nullptr);
  EXPECT_EQ(FindPicture(dumps[2], "mainView/left"), nullptr) << "no left arrow on the first level";
  EXPECT_NE(testing_support::FindText(dumps[2], "Level 1"), nullptr);
}

TEST_F(MenuScript, StaminaBoxTakesClicksOnlyBelowTheCap) {
  // The cap itself and the first value below it. Both the effect of the tap and the box's own hit
  // flag are checked.
  for (int phy : {30, 29}) {
    EmptyDataDir();
    WriteSave({{"phyNum", phy}, {"lastRecoverPhyTime", kStart}});
    // A tap at the box's middle: at the cap it reaches nothing.
    auto run = Run(kToMenu + "tap 560 75\nframes 2\ndump-ui\n");
    std::vector<UiLine> ui = ParseDumpUi(run.lines);
    EXPECT_EQ(FindPicture(ui, "propGetView/phyZone") != nullptr, phy < 30) << "phy " << phy;
    EXPECT_EQ(FindPicture(ui, "mainView/phyBack")->hit, phy < 30);
  }
}

TEST_F(MenuScript, TabsSelectGrowAndTheLockedTabDoesNothing) {
  // Twelve frames follow each tab tap, where most taps here get two or three, so that the widths
  // are read once the tabs have finished resizing.
  auto run = Run(kToMenu +
                 "tap-image mainView/shop0\nframes 12\ndump-ui\n"
                 "tap-image mainView/shop1\nframes 12\ndump-ui\n"
                 "tap-image mainView/lock\nframes 12\ndump-ui\n"
                 "tap-image mainView/talent0\nframes 12\ndump-ui\n");
  std::vector<std::vector<UiLine>> dumps;
  for (const UiLine& u : ParseDumpUi(run.lines)) {
    if (u.name == "Stage") dumps.emplace_back();
    if (!dumps.empty()) dumps.back().push_back(u);
  }
  ASSERT_EQ(dumps.size(), 4u);
  const float n = 750 / (1.4468085f + 4);
  EXPECT_NE(FindPicture(dumps[0], "mainView/shop1"), nullptr);
  EXPECT_NE(FindPicture(dumps[0], "mainView/combat0"), nullptr);
  // The shop tab twice: back to the level select, every tab at its normal width.
  for (int i : {1, 2}) {
    EXPECT_NE(FindPicture(dumps[i], "mainView/combat1"), nullptr) << i;
    ASSERT_NE(FindPicture(dumps[i], "mainView/shop0"), nullptr) << i;
    EXPECT_NEAR(FindPicture(dumps[i], "mainView/shop0")->w, n, 0.5) << i;
    EXPECT_NEAR(FindPicture(dumps[i], "mainView/lock")->w, n, 0.5) << i;
    EXPECT_NE(FindPicture(dumps[i], "mainView/beginBtn"), nullptr) << i;
  }
  // The talent tab grows to the left and the equipment tab shrinks by as much.
  const UiLine* talent = FindPicture(dumps[3], "mainView/talent1");
  const UiLine* equip = FindPicture(dumps[3], "mainView/equip0");
  ASSERT_TRUE(talent && equip);
  // In numbers: the talent tab is about 165.2 wide and starts at 584.8, the equipment tab is about
  // 110.2 wide and starts at 474.6. That is 750 - 2n, the equipment tab's normal left edge, so the
  // other tabs need not move.
  EXPECT_NEAR(talent->w, 1.2f * n, 0.5);
  EXPECT_NEAR(talent->x + talent->w, 750, 0.5);
  EXPECT_NEAR(equip->w, 0.8f * n, 0.5);
  EXPECT_NEAR(equip->x + equip->w, talent->x, 0.5);
}

TEST_F(MenuScript, SwitchesChangeTheSaveAtOnceAndShowTheirState) {
  auto run = Run(kToMenu +
                 "tap-image mainView/settingBtn\nframes 2\n"
                 "tap-image settingView/sound1\nframes 1\ndump-save\n"
                 "tap-image settingView/music1\nframes 1\ndump-save\ndump-ui\n"
                 "tap-image settingView/exitBtn\nframes 2\ndump-ui\n");
  std::vector<nlohmann::json> saves;
  // A saved state is recognised by its opening key; rfind with position 0 is a starts-with test,
  // so the UI dump lines are passed over.
  for (const std::string& l : run.lines)
    if (l.rfind("{\"level\":", 0) == 0) saves.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0]["soundEnable"], false);
  // The first save is taken between the two taps, so music must still be on there.
  EXPECT_EQ(saves[0]["musicEnable"], true);
  EXPECT_EQ(saves[1]["musicEnable"], false);
  std::vector<UiLine> ui = ParseDumpUi(run.lines);
  // Here ui holds both dumps joined together; the switched-off pictures come from the first, while
  // the settings popup was still open.
  EXPECT_NE(FindPicture(ui, "settingView/sound0"), nullptr);
  EXPECT_NE(FindPicture(ui, "settingView/music0"), nullptr);
  // After the exit button only the menu is left (the last dump starts at its stage root).
  size_t last = 0;
  for (size_t i = 0; i < ui.size(); ++i)
    if (ui[i].name == "Stage") last = i;
  std::vector<UiLine> after(ui.begin() + last, ui.end());
  EXPECT_EQ(FindPicture(after, "settingView/zone"), nullptr);
  EXPECT_NE(FindPicture(after, "mainView/beginBtn"), nullptr);
}

TEST_F(MenuScript, OffersGrowToTheirTopAndStayThere) {
  std::string script = kToMenu;
  // Each round opens the offer and takes it through its video. Seven coin rounds and five diamond
  // rounds go one past the first payment at the top amount, to show that it repeats.
  for (int i = 0; i < 7; ++i) script += "tap-image mainView/coinBg\nframes 1\ntap-image propGetView/videoBtn\nframes 3\n";
  for (int i = 0; i < 5; ++i)
    script += "tap-image mainView/diamondBack\nframes 1\ntap-image propGetView/videoBtn\nframes 3\n";
  script += "tap-image mainView/coinBg\nframes 1\ndump-ui\ndump-save\n";
  auto run = Run(script);
  nlohmann::json save = Save(run);
  // The offer is 5000 plus 1000 for each earlier one, and the counter stops at 5, so the sixth and
  // seventh both pay 10000: 55000 in all. Diamonds start at 200, grow by 100 and stop at count 3,
  // for 1900 in all.
  EXPECT_EQ(save["coinNum"], 5000 + 6000 + 7000 + 8000 + 9000 + 10000 + 10000);
  EXPECT_EQ(save["coinGetTime"], 5);
  EXPECT_EQ(save["diamondNum"], 200 + 300 + 400 + 500 + 500);
  EXPECT_EQ(save["diamondGetTime"], 3);
  // The script ends by opening the coin offer once more, so this is the amount an eighth round
  // would pay.
  EXPECT_NE(FindPicture(ParseDumpUi(run.lines), "propGetView/x10000"), nullptr);
}

TEST_F(MenuScript, CancelWithAFailedHiddenVideoPaysNothing) {
  // Stamina has to be below the cap of 30, or the stamina box would ignore the tap that opens its
  // offer.
  WriteSave({{"phyNum", 3}, {"lastRecoverPhyTime", kStart}});
  auto run = Run(kToMenu +
                 "tap-image mainView/coinBg\nframes 1\ntap-image propGetView/cancel\nframes 3\n"
                 "tap-image mainView/phyBack\nframes 1\ntap-image propGetView/cancel\nframes 3\n"
                 "dump-ui\ndump-save\n");
  nlohmann::json save = Save(run);
  EXPECT_EQ(save["coinNum"], 0);
  EXPECT_EQ(save["coinGetTime"], 0);
  EXPECT_EQ(save["phyNum"], 3);
  std::vector<UiLine> ui = ParseDumpUi(run.lines);
  EXPECT_EQ(FindPicture(ui, "propGetView/coinZone"), nullptr) << "the popup closed";
  EXPECT_EQ(FindPicture(ui, "propGetView/phyZone"), nullptr);
}

TEST_F(MenuScript, IdleRewardsCollectedTwiceInARowPayOnce) {
  // Collects, closes the reward popup with a tap away from it, then opens the idle screen and
  // collects again with no clock jump between. A second payment would show as more than 120 coins.
  auto run = Run(kToMenu + "clock +" + std::to_string(kHour) +
                 "\ntap-image mainView/offlineBtn\nframes 2\ndump-ui\ntap-image hangUpView/getBtn\nframes 2\n"
                 "dump-ui\ntap 375 300\nframes 2\n"
                 "tap-image mainView/offlineBtn\nframes 2\ntap-image hangUpView/getBtn\nframes 2\n"
                 "tap 375 300\nframes 2\ndump-save\n");
  nlohmann::json save = Save(run);
  EXPECT_EQ(save["coinNum"], 120) << "one hour at level 1";
  EXPECT_EQ(save["playerExp"], 120);
  std::vector<UiLine> ui = ParseDumpUi(run.lines);
  bool hourShown = false;  // plus the seconds the loading took
  // The prefix accepts 01:00:00 to 01:00:09. Both dumps are searched, though only the idle screen
  // in the first shows the time.
  for (const UiLine& u : ui) hourShown |= u.text.rfind("01:00:0", 0) == 0;
  EXPECT_TRUE(hourShown);
  EXPECT_NE(testing_support::FindText(ui, "120/h"), nullptr);
  EXPECT_NE(FindPicture(ui, "equipmentView/middleBack"), nullptr) << "the reward popup showed the pile";
}

TEST_F(MenuScript, PlayerStartsLevelOneAndComesBackToTheMenu) {
  auto run = Run(kToMenu + "tap-image mainView/beginBtn\nframes 3\ndump-run\ndump-save\n");
  EXPECT_EQ(Save(run)["phyNum"], 25);
  bool inRun = false;
  // A dump-save line can begin the same way, so the "stage" key is what marks the line as coming
  // from dump-run.
  for (const std::string& l : run.lines) inRun |= l.rfind("{\"level\":1", 0) == 0 && l.find("\"stage\"") != std::string::npos;
  EXPECT_TRUE(inRun) << "dump-run shows the run of level 1";
}

TEST_F(MenuScript, QuickRewardPaysSixHoursForAWatchedVideoOnlyAndLeavesThePile) {
  const std::string script = kToMenu + "clock +" + std::to_string(kHour) +
                             "\ntap-image mainView/offlineBtn\nframes 2\ntap-image hangUpView/videoBtn\nframes 3\n"
                             "dump-ui\ndump-save\n";
  auto watched = Run(script);
  nlohmann::json save = Save(watched);
  // 720 coins, not 840: the hour's pile of 120 waiting on the idle screen is not paid along with
  // the quick reward.
  EXPECT_EQ(save["coinNum"], 6 * 120);
  EXPECT_EQ(save["hangUpBeginTime"], kStart) << "the idle clock keeps running";
  std::vector<UiLine> ui = ParseDumpUi(watched.lines);
  EXPECT_NE(FindPicture(ui, "equipmentView/middleBack"), nullptr);
  EXPECT_EQ(FindPicture(ui, "hangUpView/zone"), nullptr) << "a watched video closes the idle screen";

  // Without this the second run would begin with the 720 coins of the first, and the check for 0
  // could not hold.
  EmptyDataDir();
  auto never = Run(script, kWindows[0], "--ads none");
  EXPECT_EQ(Save(never)["coinNum"], 0);
  EXPECT_NE(FindPicture(ParseDumpUi(never.lines), "hangUpView/zone"), nullptr) << "the idle screen stays";
}

TEST_F(MenuScript, AnOfferStaysOpenWhenTheVideoIsNotWatched) {
  // Also covers the second window shape. The counter must stay at 0 along with the diamonds, since
  // it sets the size of the next offer.
  auto run = Run(kToMenu + "tap-image mainView/diamondBack\nframes 1\ntap-image propGetView/videoBtn\nframes 3\n"
                 "dump-ui\ndump-save\n",
                 kWindows[1], "--ads none");
  nlohmann::json save = Save(run);
  EXPECT_EQ(save["diamondNum"], 0);
  EXPECT_EQ(save["diamondGetTime"], 0);
  EXPECT_NE(FindPicture(ParseDumpUi(run.lines), "propGetView/diamondZone"), nullptr);
}
