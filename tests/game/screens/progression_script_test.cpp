// The equipment, compose, talent, shop and chest screens driven through the real executable
// as a player would tap them: layouts at two window shapes, and the rules behind the buttons,
// each change in the save file the moment the screen shows it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/run_kivaro.h"
#include "tests/support/script_fixture.h"
#include "tests/support/ui_invariants.h"

using testing_support::FindPicture;
using testing_support::FindText;
using testing_support::ParseDumpUi;
using testing_support::RunKivaro;
using testing_support::UiLine;
using testing_support::Window;
using testing_support::kWindows;

namespace {
constexpr int64_t kDay = 86400000;
const std::string& kToMenu = testing_support::kScriptToMenu;

// A player with coins, diamonds, keys, scrolls and items: a worn kunai and armour, three
// boots to compose, an upgraded necklace.
nlohmann::json RichSave() {
  return {{"level", 1},
          {"playerLevel", 12},
          {"coinNum", 50000},
          {"diamondNum", 1000},
          {"keyNum", 2},
          {"scrollNumArr", {10, 5, 3, 0, 8, 2}},
          {"equipmentStrList", {"0-0-0-1", "1-2-0-2", "0-5-0-3", "0-5-0-4", "0-5-0-5", "2-1-0-6", "0-3-0-7"}},
          {"equipmentLevelList", {1, 2, 4, 1, 7, 1, 10}},
          {"equipDic", {"0-0-0-1", "", "1-2-0-2", "", "", ""}},
          {"equipmentId", 7}};
}

class ProgressionScript : public testing_support::ScriptFixture {
 protected:
  ProgressionScript() : ScriptFixture("prog") {}
  testing_support::KivaroRun Run(const std::string& script, Window win = kWindows[0]) { return Launch(script, win); }
  // The save file as it is on disk now.
  nlohmann::json SaveFile() const {
    std::ifstream in(dir_ / "save");
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text = text.substr(3);
    return nlohmann::json::parse(text, nullptr, false);
  }
  // The last dump-save of the run, taken right after the action it checks, is what the file
  // holds: the change reached the disk before another frame ran.
  void ExpectFileIs(const nlohmann::json& shown) const {
    nlohmann::json file = SaveFile();
    ASSERT_FALSE(file.is_discarded());
    for (auto it = shown.begin(); it != shown.end(); ++it)
      if (it.key() != "lastRecoverPhyTime" && it.key() != "hangUpBeginTime") {
        EXPECT_EQ(file[it.key()], it.value()) << it.key();
      }
  }
};

const UiLine* Named(const std::vector<UiLine>& ui, const std::string& name) {
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

struct Anchor {
  const char* picture;  // or "#name" for a node without a picture
  std::function<float(float)> x, y;
  float w, h;  // h < 0: the stage height less that much
};
// The topmost node showing `picture` whole: not hidden, not even in part, by a scroll view.
const UiLine* FindShown(const std::vector<UiLine>& ui, const std::string& picture) {
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if (it->picture == picture && it->w == it->fullW && it->h == it->fullH) return &*it;
  return nullptr;
}
auto K(float v) {
  return [v](float) { return v; };
}
// The equipment page's slot rows start from the stage height.
float SlotTop(float h) { return h * 300 / 1334 - 40 - 125; }

struct ScreenCase {
  const char* name;
  std::string script;  // after kToMenu, ends on the screen to check
  std::vector<std::string> buttons;
  std::vector<Anchor> anchors;
};

std::vector<ScreenCase> ScreenCases() {
  const std::string equip = "tap-image mainView/equip0\nframes 5\n";
  // The unworn items start under the tab bar at 9:16: bring them up first.
  const std::string items = equip + "wheel 375 1000 -5\n";
  const std::string shop = "tap-image mainView/shop0\nframes 5\n";
  return {
      {"equipment page",
       equip,
       {"equipmentView/compose", "mainView/coinBg", "mainView/diamondBack"},
       {{"equipmentView/equipmentBox", K(750 - 40 - 125), [](float h) { return SlotTop(h) + 2 * 165; }, 125, 125},
        {"equipmentView/atk", K(375 - 20 - 180), [](float h) { return SlotTop(h) + 455 - 30; }, 180, 60},
        {"equipmentView/hp", K(375 + 20), [](float h) { return SlotTop(h) + 455 - 30; }, 180, 60},
        {"equipmentView/compose", K(750 - 20 - 150), [](float h) { return SlotTop(h) + 515 + 10; }, 150, 60}}},
      {"item popup",
       items + "tap-image equipmentView/0-3-0\nframes 3\n",
       {"equipmentView/equipBtn", "equipmentView/upgradeBtn", "equipmentView/resolve"},
       {{"equipmentView/detailZone", K(75), [](float h) { return h / 2 - 410; }, 600, 820},
        {"equipmentView/upgradeBtn", K(75 + 320), [](float h) { return h / 2 - 410 + 730 - 48; }, 230, 96},
        {"equipmentView/equipBtn", K(75 + 50), [](float h) { return h / 2 - 410 + 730 - 48; }, 230, 96}}},
      {"resolve popup",
       items + "tap-image equipmentView/0-3-0\nframes 3\ntap-image equipmentView/resolve\nframes 3\n",
       {"equipmentView/resolveBtn"},
       {{"equipmentView/resolveZone", K(375 - 280), [](float h) { return h / 2 - 320; }, 560, 640},
        {"equipmentView/resolveBtn", K(375 - 280 + 188), [](float h) { return h / 2 - 320 + 505; }, 184, 84}}},
      {"compose screen",
       equip + "tap-image equipmentView/compose\nframes 3\n",
       {"equipmentView/composeBtn", "equipmentView/backBtn", "equipmentView/qua1"},
       {{"equipmentView/bottomZone", K(0), [](float h) { return h - 150; }, 750, 150},
        {"equipmentView/composeBtn", K(375 - 130), [](float h) { return h - 150 + 80 - 48; }, 260, 96},
        {"equipmentView/qua1", K(20), K(196 + 120 + 10 + 50 + 10 + 120 + 20 + 40 - 31), 170, 62}}},
      {"talent page",
       "tap-image mainView/talent0\nframes 15\n",
       {"mainView/coinBg"},
       {{"#normalProgress", K(182 - 12), K(130), 24, -400 - 130},
        {"talentView/atk0", K(182 - 68), [](float h) { return h - 400 - 3 * 186 - 68; }, 136, 136}}},
      {"shop page",
       shop,
       {"shopView/c1", "shopView/left", "shopView/right", "shopView/what"},
       {{"shopView/c1", K(375 - 10 - 310), K(146 + 80 + 30), 310, 420},
        {"shopView/left", K(10), K(146 + 80 + 30 + 210 - 45), 54, 90},
        {"shopView/title2", K(0), K(146 + 80 + 30 + 420 + 20), 750, 80}}},
      {"chest odds",
       shop + "tap-image shopView/what\nframes 2\n",
       {},
       {{"shopView/chestTipsZone", K(375 - 280), [](float h) { return h / 2 - 240; }, 560, 480}}},
      {"normal chest revealed",
       shop + "tap-image shopView/normalChestIcon\nframes 125\n",
       {"shopView/sureBtn", "shopView/diamondGet"},
       {{"shopView/sureBtn", K(375 - 20 - 220), [](float h) { return h * 0.4f + 210 + 100 - 45; }, 220, 90},
        {"shopView/diamondGet", K(375 + 20), [](float h) { return h * 0.4f + 210 + 100 - 45; }, 250, 90}}},
  };
}

}  // namespace

TEST_F(ProgressionScript, ScreensHoldTheirAnchorsAndInvariantsAtBothWindowShapes) {
  for (const ScreenCase& c : ScreenCases()) {
    for (Window win : kWindows) {
      EmptyDataDir();
      WriteSave(RichSave());
      auto run = Run(kToMenu + c.script + "dump-ui\n", win);
      std::vector<UiLine> ui = ParseDumpUi(run.lines);
      const float h = testing_support::StageHeightOf(win.w, win.h);
      std::string where = Where(c.name, win);
      ExpectInvariants(ui, h, c.buttons, where);
      for (const Anchor& a : c.anchors) {
        const UiLine* u = a.picture[0] == '#' ? Named(ui, a.picture + 1) : FindShown(ui, a.picture);
        if (!u) {
          ADD_FAILURE() << where << ": " << a.picture << " not shown";
          continue;
        }
        ExpectRect(*u, a.x(h), a.y(h), a.w, a.h < 0 ? h + a.h : a.h, where + ": " + a.picture);
      }
    }
  }
}

TEST_F(ProgressionScript, UpgradeSpendsOrChangesNothingAndTips) {
  struct Case {
    int level, scrolls, coins;
    const char* tip;  // null: the upgrade goes through
  } cases[] = {{1, 0, 1000, "升级材料不足"},
               {1, 1, 99, "升级材料不足"},
               {1, 1, 100, nullptr},
               {10, 10, 10000, "装备已到达上限"},
               {10, 3, 10000, "升级材料不足"}};  // the clamped cost is 4 scrolls
  for (const Case& c : cases) {
    EmptyDataDir();
    WriteSave({{"coinNum", c.coins},
               {"scrollNumArr", {0, 0, 0, 0, 0, c.scrolls}},
               {"equipmentStrList", {"0-5-0-1"}},
               {"equipmentLevelList", {c.level}},
               {"equipmentId", 1}});
    auto run = Run(kToMenu + "tap-image mainView/equip0\nframes 3\nwheel 375 1000 -5\ntap-image equipmentView/0-5-0\nframes 2\n"
                             "tap-image equipmentView/upgradeBtn\ndump-save\ndump-ui\n");
    auto saves = Saves(run);
    ASSERT_EQ(saves.size(), 1u);
    const nlohmann::json& s = saves[0];
    std::vector<UiLine> ui = ParseDumpUi(run.lines);
    std::string where = "level " + std::to_string(c.level) + ", " + std::to_string(c.scrolls) + " scrolls, " +
                        std::to_string(c.coins) + " coins";
    if (c.tip) {
      EXPECT_NE(FindText(ui, c.tip), nullptr) << where;
      EXPECT_EQ(s["equipmentLevelList"][0], c.level) << where;
      EXPECT_EQ(s["coinNum"], c.coins) << where;
      EXPECT_EQ(s["scrollNumArr"][5], c.scrolls) << where;
    } else {
      EXPECT_EQ(FindText(ui, "升级材料不足"), nullptr) << where;
      EXPECT_EQ(s["equipmentLevelList"][0], c.level + 1) << where;
      EXPECT_EQ(s["coinNum"], c.coins - 100) << where;
      EXPECT_EQ(s["scrollNumArr"][5], c.scrolls - 1) << where;
      // The popup shows the new level and the resolve button a level-2 item has.
      EXPECT_NE(FindText(ui, "Lv.2/10"), nullptr) << where;
      EXPECT_NE(FindPicture(ui, "equipmentView/resolve"), nullptr) << where;
      ExpectFileIs(s);
    }
  }
}

TEST_F(ProgressionScript, WearingAndResolvingReachTheFileAtOnce) {
  WriteSave(RichSave());
  // Wear the upgraded necklace, then resolve the level-4 boots from their popup.
  auto run = Run(kToMenu +
                 "tap-image mainView/equip0\nframes 3\nwheel 375 1000 -5\n"
                 "tap-image equipmentView/0-3-0\nframes 2\ntap-image equipmentView/equipBtn\ndump-save\n"
                 "frames 25\ndump-ui\nwheel 375 1000 -5\n"
                 "tap-text Lv.4\nframes 2\ntap-image equipmentView/resolve\nframes 2\n"
                 "tap-image equipmentView/resolveBtn\ndump-save\nframes 2\ndump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0]["equipDic"][3], "0-3-0-7");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  // After the flight the necklace sits in its slot: only the ring, trousers and shoes are empty.
  EXPECT_EQ(testing_support::CountPicture(dumps[0], "equipmentView/equipmentBox"), 3);
  EXPECT_EQ(Named(dumps[0], "flyingTile"), nullptr);
  // A level-4 normal item returns 1 + 1 + 1 scrolls and 300 coins.
  const nlohmann::json& after = saves[1];
  EXPECT_EQ(after["scrollNumArr"][5], 2 + 3);
  EXPECT_EQ(after["coinNum"], 50000 + 300);
  EXPECT_EQ(after["equipmentStrList"].size(), 6u);
  for (const auto& id : after["equipmentStrList"]) EXPECT_NE(id, "0-5-0-3");
  EXPECT_EQ(FindPicture(dumps[1], "equipmentView/resolveZone"), nullptr);
  EXPECT_EQ(FindPicture(dumps[1], "equipmentView/detailZone"), nullptr);
  ExpectFileIs(after);
}

TEST_F(ProgressionScript, ComposingNeedsThreeMatchingItems) {
  WriteSave(RichSave());
  // In compose order the three boots lead the grid's first row.
  const std::string open = kToMenu + "tap-image mainView/equip0\nframes 3\ntap-image equipmentView/compose\nframes 3\n";
  auto run = Run(open +
                 "dump-ui\n"
                 "tap-text Lv.4\ntap-text Lv.1\nframes 1\n"
                 "tap-image equipmentView/composeBtn\nframes 1\ndump-save\ndump-ui\n"
                 "tap-text Lv.7\nframes 1\ndump-ui\n"
                 "tap-image equipmentView/composeBtn\ndump-save\nframes 5\ndump-ui\n");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 4u);
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 2u);
  // Two boots: refused with its tip, nothing spent; every other kind is locked.
  EXPECT_NE(FindText(dumps[1], "合成材料不足"), nullptr);
  EXPECT_EQ(saves[0]["equipmentStrList"], RichSave()["equipmentStrList"]);
  EXPECT_EQ(testing_support::CountPicture(dumps[1], "equipmentView/select"), 2);
  EXPECT_EQ(testing_support::CountPicture(dumps[1], "equipmentView/composeLock"), 2);  // ring, necklace
  // The third shows the target: an excellent boot at level 1.
  EXPECT_NE(FindPicture(dumps[2], "equipmentView/propBack"), nullptr);
  EXPECT_NE(FindPicture(dumps[2], "equipmentView/excellent"), nullptr);
  // Composed: the materials are gone, the new item is there, the refund of the first
  // material (level 4: 3 scrolls and 300 coins) is paid three times, and the result shows it.
  const nlohmann::json& s = saves[1];
  EXPECT_EQ(s["equipmentStrList"].back(), "1-5-0-8");
  EXPECT_EQ(s["equipmentLevelList"].back(), 1);
  for (const auto& id : s["equipmentStrList"]) EXPECT_EQ(id.get<std::string>().rfind("0-5-0", 0), std::string::npos);
  EXPECT_EQ(s["scrollNumArr"][5], 2 + 9);
  EXPECT_EQ(s["coinNum"], 50000 + 900);
  EXPECT_NE(FindPicture(dumps[3], "equipmentView/composeBg"), nullptr);
  EXPECT_NE(FindText(dumps[3], "900"), nullptr);
  EXPECT_NE(FindText(dumps[3], "9"), nullptr);
  ExpectFileIs(s);
}

TEST_F(ProgressionScript, TheTalentStripLocksInputUntilItsScrollEnds) {
  struct Case {
    int index, playerLevel, coins;
    bool scrolls;
  } cases[] = {{0, 1, 500, true}, {20, 10, 100000, true}, {0, 1, 0, false}};
  for (const Case& c : cases) {
    EmptyDataDir();
    WriteSave({{"normalTalentIndex", c.index}, {"playerLevel", c.playerLevel}, {"coinNum", c.coins}});
    auto run = Run(kToMenu + "tap-image mainView/talent0\nframes 2\ndump-ui\nframes 12\ndump-ui\n");
    auto dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u);
    std::string where = "step " + std::to_string(c.index);
    const UiLine* lock0 = Named(dumps[0], "lockPanel");
    const UiLine* lock1 = Named(dumps[1], "lockPanel");
    ASSERT_TRUE(lock0 && lock1) << where;
    EXPECT_EQ(lock0->hit, c.scrolls) << where;
    EXPECT_FALSE(lock1->hit) << where;
    // The next step ends where step 0 stood, 400 above the strip's bottom; the hint is on it
    // only when it can be bought.
    const float h = testing_support::StageHeightOf(540, 960);
    const UiLine* zone = Named(dumps[1], "talentZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NEAR(zone->fullY, h - 28514 + c.index * 186, 1) << where;
    // Counted with the talent tab's own badge, shown on the same condition.
    EXPECT_EQ(testing_support::CountPicture(dumps[1], "mainView/tips"), c.scrolls ? 2 : 0) << where;
  }
}

TEST_F(ProgressionScript, BuyingATalentStepSavesAndRebuilds) {
  WriteSave({{"playerLevel", 1}, {"coinNum", 500}});
  const float h = testing_support::StageHeightOf(540, 960);
  const std::string step0 = "tap 182 " + std::to_string(h - 400) + "\n";
  const std::string step1 = "tap 182 " + std::to_string(h - 400 - 186) + "\n";
  auto run = Run(kToMenu + "tap-image mainView/talent0\nframes 15\n" + step1 +
                 "frames 1\ndump-ui\n" + step0 + "frames 1\ntap-image talentView/upgradeBtn1\ndump-save\nframes 15\ndump-ui\n");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  // Step 1 is not the next one: its button cannot be pressed.
  const UiLine* off = FindPicture(dumps[0], "talentView/upgradeBtn0");
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->hit);
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["normalTalentIndex"], 1);
  EXPECT_EQ(saves[0]["coinNum"], 0);
  ExpectFileIs(saves[0]);
  // Rebuilt: step 0 bought, nothing more affordable, so no hint and no open panel.
  EXPECT_NE(FindPicture(dumps[1], "talentView/atk1"), nullptr);
  EXPECT_EQ(testing_support::CountPicture(dumps[1], "mainView/tips"), 0);
  EXPECT_EQ(FindPicture(dumps[1], "talentView/coinZone"), nullptr);
}

TEST_F(ProgressionScript, AChestWithTooFewDiamondsTakesNothing) {
  WriteSave({{"diamondNum", 150}, {"equipmentId", 0}});
  auto run = Run(kToMenu + "tap-image mainView/shop0\nframes 3\n"
                           "tap-image shopView/normalChestIcon\ndump-save\nframes 60\ndump-ui\nframes 65\ndump-save\ndump-ui\n"
                           "tap-image shopView/diamondGet\ndump-save\nframes 2\ndump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 3u);
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  // 150 diamonds: the chest is paid and its item granted in one step (quitting during the
  // opening must not lose it); the screen reveals the item only after the opening.
  EXPECT_EQ(saves[0]["diamondNum"], 50);
  EXPECT_EQ(saves[0]["equipmentStrList"].size(), 1u);
  EXPECT_EQ(FindPicture(dumps[0], "shopView/sureBtn"), nullptr);  // hidden until the reveal
  EXPECT_EQ(FindPicture(dumps[0], "equipmentView/" + std::string(saves[0]["equipmentStrList"][0]).substr(0, 5)),
            nullptr);
  EXPECT_EQ(saves[1]["equipmentStrList"], saves[0]["equipmentStrList"]);
  EXPECT_NE(FindPicture(dumps[1], "shopView/sureBtn"), nullptr);
  // 50 left: another chest is refused, the diamond offer opens, nothing is taken.
  EXPECT_EQ(saves[2]["diamondNum"], 50);
  EXPECT_EQ(saves[2]["equipmentStrList"].size(), 1u);
  EXPECT_NE(FindPicture(dumps[2], "propGetView/diamondZone"), nullptr);
  ExpectFileIs(saves[2]);
}

TEST_F(ProgressionScript, TheNiceChestSpendsAKeyThenAsksForAVideo) {
  WriteSave({{"keyNum", 1}});
  auto run = Run(kToMenu + "tap-image mainView/shop0\nframes 3\n"
                           "tap-image shopView/niceChestIcon\ndump-save\nframes 125\n"
                           "tap-image shopView/freeGetBtn\nframes 130\ndump-save\n"
                           "tap-image shopView/sureBtn\nframes 2\ndump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0]["keyNum"], 0);
  // The second chest came from a watched video (instant in scripts): no key spent, two items.
  EXPECT_EQ(saves[1]["keyNum"], 0);
  EXPECT_EQ(saves[1]["equipmentStrList"].size(), 2u);
  // Back in the shop the key button has turned into the video button.
  auto ui = ParseDumpUi(run.lines);
  EXPECT_NE(FindPicture(ui, "shopView/chestVideoBtn"), nullptr);
  EXPECT_EQ(FindPicture(ui, "shopView/keyBg"), nullptr);
}

TEST_F(ProgressionScript, ADailyOfferBoughtOnceIsSoldOutUntilTheNextDay) {
  WriteSave({{"coinNum", 20000}});
  // Slot 0 is the 20-diamond offer for 5000 coins; the wheel brings the offers into view.
  const std::string buy = "tap-image shopView/dailyBg 3\n";
  auto run = Run(kToMenu + "tap-image mainView/shop0\nframes 3\nwheel 375 700 -20\nframes 2\n" + buy +
                 "dump-save\nframes 2\ntap 375 200\nframes 2\ndump-ui\n" +
                 buy + "frames 2\ndump-save\n" +  // pressing the sold-out slot again
                 "clock +" + std::to_string(kDay) + "\nframes 2\ndump-save\ndump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves[0]["coinNum"], 15000);
  EXPECT_EQ(saves[0]["diamondNum"], 20);
  EXPECT_EQ(saves[0]["dailyHasGetArr"][0], true);
  EXPECT_EQ(saves[1]["coinNum"], 15000);
  EXPECT_EQ(saves[1]["diamondNum"], 20);
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  const UiLine* sold = FindPicture(dumps[0], "shopView/sellOut");
  ASSERT_NE(sold, nullptr);
  EXPECT_EQ(testing_support::CountPicture(dumps[0], "shopView/sellOut"), 1);
  // The next day the offers are drawn again and nothing is sold out.
  EXPECT_EQ(saves[2]["dailyHasGetArr"][0], false);
  EXPECT_NE(saves[2]["dailyRewardFreshDate"], saves[0]["dailyRewardFreshDate"]);
  EXPECT_EQ(FindPicture(dumps[1], "shopView/sellOut"), nullptr);
  ExpectFileIs(saves[2]);
}

TEST_F(ProgressionScript, TheWheelScrollsThePageUnderThePointer) {
  WriteSave(RichSave());
  auto run = Run(kToMenu + "tap-image mainView/equip0\nframes 3\ndump-ui\nwheel 375 1000 -1\ndump-ui\n"
                           "wheel 375 1000 -50\ndump-ui\nwheel 375 300 -3\ndump-ui\n");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 4u);
  auto zoneY = [](const std::vector<UiLine>& ui) {
    const UiLine* z = Named(ui, "dragZone");
    return z ? z->fullY : 0.0f;
  };
  const float ratio = 540.0f / 750;
  EXPECT_NEAR(zoneY(dumps[0]) - zoneY(dumps[1]), 120 / ratio, 1);
  // At the end the content's bottom meets the list's bottom, and a wheel over the slots
  // (no list there) moves nothing.
  const UiLine* zone = Named(dumps[2], "dragZone");
  const UiLine* clip = Named(dumps[2], "equipmentScroll");
  ASSERT_TRUE(zone && clip);
  EXPECT_NEAR(zone->fullY + zone->fullH, clip->y + clip->h, 1);
  EXPECT_NEAR(zoneY(dumps[3]), zoneY(dumps[2]), 0.01);
}

TEST_F(ProgressionScript, ComposeSelectionLocksOtherKindsAndTheSortSwitchReorders) {
  WriteSave(RichSave());
  // The first grid row in compose order: boots Lv.4, Lv.1, Lv.7, then the ring and necklace.
  auto at = [](int column) { return "tap " + std::to_string(102 + column * 136) + " 693\nframes 1\n"; };
  auto run = Run(kToMenu + "tap-image mainView/equip0\nframes 3\ntap-image equipmentView/compose\nframes 3\n" + at(0) +
                 "dump-ui\n" + at(3) + at(1) + at(2) + "dump-ui\n" + at(1) + "dump-ui\n" + at(1) + "dump-ui\n" +
                 at(0) + at(1) + at(2) + "dump-ui\ntap-image equipmentView/qua1\nframes 1\ndump-ui\n" +
                 "tap-image equipmentView/qua0\nframes 1\ndump-ui\n");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 7u);
  auto count = [](const std::vector<UiLine>& ui, const char* p) { return testing_support::CountPicture(ui, p); };
  // One boot selected: the ring and the necklace are locked, and pressing the ring does nothing.
  EXPECT_EQ(count(dumps[0], "equipmentView/select"), 1);
  EXPECT_EQ(count(dumps[0], "equipmentView/composeLock"), 2);
  EXPECT_EQ(count(dumps[1], "equipmentView/select"), 3);
  EXPECT_NE(FindPicture(dumps[1], "equipmentView/propBack"), nullptr);
  // Deselecting the middle one hides the target; selecting it again shows it again.
  EXPECT_EQ(count(dumps[2], "equipmentView/select"), 2);
  EXPECT_EQ(FindPicture(dumps[2], "equipmentView/propBack"), nullptr);
  EXPECT_EQ(count(dumps[2], "equipmentView/composeLock"), 2);
  EXPECT_NE(FindPicture(dumps[3], "equipmentView/propBack"), nullptr);
  // All deselected: nothing is locked any more.
  EXPECT_EQ(count(dumps[4], "equipmentView/select"), 0);
  EXPECT_EQ(count(dumps[4], "equipmentView/composeLock"), 0);
  // The quality order puts the rare ring first; switching back restores the compose order.
  auto firstTile = [](const std::vector<UiLine>& ui) {
    for (const UiLine& u : ui)
      if (u.hit && std::fabs(u.x - 40) < 1 && std::fabs(u.y - 631) < 1) return u.picture;
    return std::string();
  };
  EXPECT_EQ(firstTile(dumps[4]), "equipmentView/normal");
  EXPECT_NE(FindPicture(dumps[5], "equipmentView/qua0"), nullptr);
  EXPECT_EQ(firstTile(dumps[5]), "equipmentView/rare");
  EXPECT_NE(FindPicture(dumps[6], "equipmentView/qua1"), nullptr);
  EXPECT_EQ(firstTile(dumps[6]), "equipmentView/normal");
}

TEST_F(ProgressionScript, ThreeRareItemsShowNoTargetAndAreRefused) {
  WriteSave({{"equipmentStrList", {"2-0-0-1", "2-0-0-2", "2-0-0-3"}},
             {"equipmentLevelList", {1, 1, 1}},
             {"equipmentId", 3}});
  auto run = Run(kToMenu + "tap-image mainView/equip0\nframes 3\ntap-image equipmentView/compose\nframes 3\n" +
                 "tap 102 693\ntap 238 693\ntap 375 693\nframes 1\ntap-image equipmentView/composeBtn\nframes 1\n"
                 "dump-ui\ndump-save\n");
  auto ui = ParseDumpUi(run.lines);
  EXPECT_EQ(testing_support::CountPicture(ui, "equipmentView/select"), 3);
  EXPECT_EQ(FindPicture(ui, "equipmentView/propBack"), nullptr);
  EXPECT_NE(FindText(ui, "品质达到上限"), nullptr);
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["equipmentStrList"].size(), 3u);
}

TEST_F(ProgressionScript, GiftPacksPayAfterTheirVideos) {
  // Level 4: the shop shows packs 3 and 4; pack 4 is still locked.
  WriteSave({{"level", 4}});
  const std::string left = "tap 210 330\nframes 3\n", right = "tap 540 330\nframes 3\n";
  auto run = Run(kToMenu + "tap-image mainView/shop0\nframes 3\n" + left + "dump-save\ndump-ui\n" + right +
                 "dump-save\n" + left + "dump-save\ndump-ui\ntap 375 200\nframes 2\ndump-ui\n" +
                 "tap-image shopView/left\nframes 1\ntap-image shopView/left\nframes 1\ntap-image shopView/left\nframes 1\n"
                 "dump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 3u);
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 4u);
  // The first video pays 1000 coins at once and shows its progress.
  EXPECT_EQ(saves[0]["coinNum"], 1000);
  EXPECT_EQ(saves[0]["perferVideoTime"][2], 1);
  EXPECT_NE(FindText(dumps[0], "1/2"), nullptr);
  // The locked pack takes no presses.
  EXPECT_EQ(saves[1]["perferVideoTime"][3], 0);
  EXPECT_EQ(saves[1]["coinNum"], 1000);
  // The second pays the pack through the reward popup: 300 diamonds and 2 keys, once.
  EXPECT_EQ(saves[2]["diamondNum"], 300);
  EXPECT_EQ(saves[2]["keyNum"], 2);
  EXPECT_EQ(saves[2]["perferRewardHasGet"][2], true);
  EXPECT_NE(FindPicture(dumps[1], "shopView/preferSellOut"), nullptr);
  ExpectFileIs(saves[2]);
  // When the popup closes the nice chest's button shows the keys.
  EXPECT_NE(FindPicture(dumps[2], "shopView/keyBg"), nullptr);
  EXPECT_NE(FindText(dumps[2], "2/1"), nullptr);
  // Three steps left from pack 3 wrap round to 7 (and 1 on the right).
  EXPECT_NE(FindPicture(dumps[3], "shopView/c7"), nullptr);
  EXPECT_NE(FindPicture(dumps[3], "shopView/c1"), nullptr);
}

TEST_F(ProgressionScript, AComposeWhoseFirstMaterialIsNewPaysNoRefund) {
  WriteSave(RichSave());
  // The level-1 boot first, then the level-4 and level-7 ones.
  auto run = Run(kToMenu + "tap-image mainView/equip0\nframes 3\ntap-image equipmentView/compose\nframes 3\n" +
                 "tap 238 693\ntap 102 693\ntap 375 693\nframes 1\ntap-image equipmentView/composeBtn\nframes 3\n"
                 "dump-save\ndump-ui\n");
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["coinNum"], 50000);
  EXPECT_EQ(saves[0]["scrollNumArr"][5], 2);
  EXPECT_EQ(saves[0]["equipmentStrList"].back(), "1-5-0-8");
  auto ui = ParseDumpUi(run.lines);
  EXPECT_NE(FindPicture(ui, "equipmentView/composeBg"), nullptr);
  EXPECT_EQ(FindPicture(ui, "equipmentView/coin"), nullptr);  // no refund tiles
}

TEST_F(ProgressionScript, ARareTalentIsBoughtWithDiamondsFromItsPanel) {
  // Nothing on the normal track is affordable, so the strip scrolls to the first rare talent
  // and brings it where step 0 stood.
  WriteSave({{"playerLevel", 3}, {"diamondNum", 30}, {"coinNum", 0}});
  const float h = testing_support::StageHeightOf(540, 960);
  auto run = Run(kToMenu + "tap-image mainView/talent0\nframes 15\ntap 578 " + std::to_string(h - 400) +
                 "\nframes 1\ndump-ui\ntap-image talentView/diamondUpgrade1\ndump-save\nframes 15\ndump-ui\n");
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_NE(FindPicture(dumps[0], "talentView/diamondZone"), nullptr);
  EXPECT_NE(FindText(dumps[0], "精准打击"), nullptr);
  auto saves = Saves(run);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["specialTalentIndex"], 1);
  EXPECT_EQ(saves[0]["diamondNum"], 0);
  ExpectFileIs(saves[0]);
  EXPECT_NE(FindPicture(dumps[1], "talentView/0_1"), nullptr);
  EXPECT_EQ(FindPicture(dumps[1], "talentView/diamondZone"), nullptr);
}
