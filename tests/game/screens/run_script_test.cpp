// The in-run screens driven through the real executable, as a player taps them: the first
// run's hint, the buff offers, the count-in, the HUD, the pause screen and both result
// screens, at two window shapes and with each of the three publishing stand-ins.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/run_kivaro.h"
#include "tests/support/script_fixture.h"
#include "tests/support/ui_invariants.h"

using testing_support::CheckUiInvariants;
using testing_support::CountPicture;
using testing_support::FindPicture;
using testing_support::FindText;
using testing_support::ParseDumpUi;
using testing_support::UiLine;

namespace {
// Hand-written saves put this value in lastRecoverPhyTime, so the record carries the same start
// time as the script.
constexpr int64_t kStart = testing_support::kScriptStart;
// The prefixes below are joined from this string during static initialisation, each one extending
// the one before. They must stay in this order, and the referenced string must already be
// constructed when they are built.
const std::string& kToMenu = testing_support::kScriptToMenu;
// The first run: the hint, then the start-of-run offer.
const std::string kToBeginBuffs = kToMenu + "start-level 1\nframes 3\ntap 375 900\nframes 3\n";
// A card taken and the count-in over: the run is going.
const std::string kToRunning = kToBeginBuffs + "tap 375 667\nframes 100\n";
// With seed 7 the first combat of level 1 is won and its pickup touched by then; the offer
// waits while the player runs on.
const std::string kToMidRunBuffs = kToRunning + "frames 5000\n";

using testing_support::Window;
using testing_support::kWindows;

// Each test drives the program by a script and reads back what its dump commands print. Launches
// within one test share a data folder, so progress carries over from one to the next unless
// EmptyDataDir comes between them. Several tests depend on that, and others would tap the wrong
// screen because of it.
class RunScript : public testing_support::ScriptFixture {
 protected:
  RunScript() : ScriptFixture("run") {}
  // A save needed by the script must be written before this call. Without further arguments the
  // run uses the "instant" ads mode and the first window shape.
  testing_support::KivaroRun Run(const std::string& script, const std::string& ads = "instant",
                                 Window win = kWindows[0]) {
    return Launch(script, win, "--ads " + ads);
  }
  // Run dumps and save dumps both begin with a level key, so the prefix alone cannot tell them
  // apart. A run dump has a stage, or a null level when it was taken in the menu with no run
  // going. Results keep the order of the dump-run commands, which is what the tests index by.
  static std::vector<nlohmann::json> Runs(const testing_support::KivaroRun& run) {
    std::vector<nlohmann::json> out;
    for (auto& j : Lines(run, "{\"level\":"))
      if (j.contains("stage") || j["level"].is_null()) out.push_back(j);
    return out;
  }
  // The counterpart of Runs: only a save carries coinNum. A script may therefore mix dump-run and
  // dump-save freely, and each list is still indexed by its own command's order.
  static std::vector<nlohmann::json> SavesOnly(const testing_support::KivaroRun& run) {
    std::vector<nlohmann::json> out;
    for (auto& j : Lines(run, "{\"level\":"))
      if (j.contains("coinNum")) out.push_back(j);
    return out;
  }
  // The offer cards of a dump, left to right.
  static std::vector<UiLine> Cards(const std::vector<UiLine>& ui) {
    // A card's background is one of three pictures, so all three must be matched to count the
    // cards on screen.
    std::vector<UiLine> cards;
    for (const UiLine& u : ui)
      if (u.picture == "buffView/golden" || u.picture == "buffView/purple" || u.picture == "buffView/normal")
        cards.push_back(u);
    // Sorting by x makes the index the column when the cards stand in one row. With several rows,
    // cards of the same column tie and their order is unspecified, so only the column of the first
    // element can be relied on.
    std::sort(cards.begin(), cards.end(), [](const UiLine& a, const UiLine& b) { return a.x < b.x; });
    return cards;
  }
};

// Stage units, with x and y at the top left corner and y growing downwards. The stage is taken as
// 750 wide throughout.
struct Rect {
  float x, y, w, h;
};
// Where one picture must stand. The rectangle is a function of the stage height because the width
// is fixed while the height changes with the window shape: some pictures hang from the top, others
// from the middle or the bottom.
struct Anchor {
  const char* picture;
  std::function<Rect(float stageH)> rect;
};
struct ScreenCase {
  const char* name;
  std::string script;  // ends on the screen to check
  // Handed to CheckUiInvariants as the screen's buttons.
  std::vector<std::string> buttons;
  std::vector<Anchor> anchors;
  // Null means no save is written, so the case starts from an empty data folder and meets the
  // first-run hint.
  nlohmann::json save = nullptr;
  // The buff view's camera looks back over the player: its life bar and numbers, which
  // follow the world, may be projected off the stage (they are not seen there).
  bool barsMayLeave = false;
};

// Expected positions are written as sums of the layout's parts. For a stage 1600 high, the victory
// confirm button is at x 375 - 30 - 250 = 95 and y 800 + 194 + 30 = 1024. The third prize slot is
// at 120 + 2 * 190 = 500, where 120 is the margin left by three slots of 130 and two gaps of 60.
// The re-roll tip, 300 wide from x 80, shares its centre at 230 with the 250 wide button under it.
std::vector<ScreenCase> ScreenCases() {
  const float cardW = 220, cardH = 460, gap = (750 - 3 * cardW) / 4;
  // The rectangles are evaluated after this function has returned, so those using cardH capture it
  // by value; a captured reference would dangle.
  return {
      {"first-run hint",
       kToMenu + "start-level 1\nframes 3\n",
       {},
       {{"mainView/mask", [](float h) { return Rect{0, 0, 750, h}; }}}},
      {"start-of-run offer",
       kToBeginBuffs,
       {"buffView/videoBtn"},
       {{"buffView/title", [=](float h) { return Rect{0, h / 2 - cardH / 2 - 50 - 120, 750, 120}; }},
        {"buffView/videoBtn", [=](float h) { return Rect{375 - 125, h / 2 + cardH / 2 + 30, 250, 90}; }}}},
      {"count-in",
       kToBeginBuffs + "tap 375 667\nframes 20\n",
       {},
       {{"mainView/ready", [](float h) { return Rect{375 - 200, 0.3f * h - 200.0f * 400 / 480 / 2, 400, 200.0f * 400 / 480}; }},
        {"mainView/leftArrow", [](float h) { return Rect{187.5f - 70, h / 2 - 70, 140, 140}; }},
        {"mainView/rightArrow", [](float h) { return Rect{562.5f - 70, h / 2 - 70, 140, 140}; }}}},
      {"HUD",
       kToRunning,
       {"inGameView/pauseBtn"},
       {{"inGameView/pauseBtn", [](float) { return Rect{25, 50, 96, 96}; }},
        {"inGameView/coinBg", [](float) { return Rect{25, 200, 222, 52}; }}}},
      {"pause",
       kToRunning + "tap-image inGameView/pauseBtn\nframes 2\n",
       {"buffView/endGame", "buffView/continue"},
       {{"buffView/pauseTag", [](float) { return Rect{375 - 230, 100, 460, 110}; }},
        {"buffView/endGame", [](float h) { return Rect{375 - 25 - 260, h - 160 - 96, 260, 96}; }},
        {"buffView/continue", [](float h) { return Rect{375 + 25, h - 160 - 96, 260, 96}; }}}},
      {"mid-run offer",
       kToMidRunBuffs,
       {"buffView/freshBtn", "buffView/videoBtn"},
       {{"buffView/freshBtn", [=](float h) { return Rect{375 - 20 - 250, h / 2 + cardH / 2 + 10 + 46 + 10, 250, 90}; }},
        {"buffView/tips", [=](float h) { return Rect{375 - 20 - 125 - 150, h / 2 + cardH / 2 + 10, 300, 46}; }},
        {"buffView/videoBtn", [=](float h) { return Rect{375 + 20, h / 2 + cardH / 2 + 10 + 46 + 10, 250, 90}; }}},
       nullptr,
       true},
      {"victory",
       kToRunning + "end-run win\nframes 2\n",
       {"gameEndView/sureBtn"},
       {{"gameEndView/successTag", [](float) { return Rect{375 - 280, 200, 560, 220}; }},
        {"gameEndView/detailZone", [](float h) { return Rect{0, h / 2 - 194, 750, 388}; }},
        {"gameEndView/sureBtn", [](float h) { return Rect{375 - 30 - 250, h / 2 + 194 + 30, 250, 96}; }},
        {"gameEndView/double", [](float h) { return Rect{375 + 30, h / 2 + 194 + 30, 250, 96}; }},
        // Three prize slots of 130 with gaps of 60, centred.
        {"gameEndView/iconZone", [](float h) { return Rect{(750 - 3 * 130 - 120) / 2.0f + 2 * 190, h / 2 - 65, 130, 130}; }}}},
      {"defeat",
       kToRunning + "end-run lose\nframes 2\n",
       {"gameEndView/sureBtn"},
       {{"gameEndView/failTag", [](float) { return Rect{375 - 280, 200, 560, 220}; }},  // says the run failed
        {"gameEndView/failZone", [](float h) { return Rect{0, h / 2 - 194, 750, 388}; }},
        {"gameEndView/sureBtn", [](float h) { return Rect{375 - 30 - 250, h / 2 + 194 + 50, 250, 96}; }},
        {"gameEndView/iconZone", [](float h) { return Rect{(750 - 3 * 130 - 120) / 2.0f + 2 * 190, h / 2 - 194 + 239 - 65, 130, 130}; }}}},
  };
  (void)gap;
}

}  // namespace

// Runs every screen case in every window shape as a separate launch, then compares one UI dump
// with the general invariants, the case's anchors and, on offers, the card row.
TEST_F(RunScript, ScreensHoldTheirAnchorsAndInvariantsAtBothWindowShapes) {
  // The free width is shared by four equal gaps: (750 - 660) / 4 = 22.5, which puts the cards at x
  // 22.5, 265 and 507.5.
  const float cardW = 220, cardH = 460, gap = (750 - 3 * cardW) / 4;
  for (const ScreenCase& c : ScreenCases()) {
    for (Window win : kWindows) {
      // The previous launch has recorded that the hint was shown. Left in place, that record would
      // make the next launch skip the hint, and every later tap of the script would land one
      // screen too far on.
      EmptyDataDir();
      if (!c.save.is_null()) WriteSave(c.save);
      auto run = Run(c.script + "dump-ui\n", "instant", win);
      std::vector<UiLine> ui = ParseDumpUi(run.lines);
      // The anchors use the height the stage has in this window, so one formula serves both
      // shapes.
      const float h = testing_support::StageHeightOf(win.w, win.h);
      const std::string where = std::string(c.name) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
      testing_support::UiInvariantOptions o;
      o.stageHeight = h;
      o.buttons = c.buttons;
      for (const std::string& problem : CheckUiInvariants(ui, o)) {
        // Searching backwards from position 0 can only match at the start, so these are prefix
        // tests. They cover HUD pictures and any text reported off the stage, and are excused only
        // where barsMayLeave is set; every other problem still fails.
        const bool follower = problem.rfind("off the stage: inGameView/", 0) == 0 ||
                              problem.rfind("off the stage: text '", 0) == 0;
        if (!(c.barsMayLeave && follower)) ADD_FAILURE() << where << ": " << problem;
      }
      for (const Anchor& a : c.anchors) {
        const UiLine* u = FindPicture(ui, a.picture);
        if (!u) {
          // A missing picture is recorded and skipped, so the null pointer is not read and the
          // remaining anchors are still checked.
          ADD_FAILURE() << where << ": " << a.picture << " not shown";
          continue;
        }
        const Rect r = a.rect(h);
        EXPECT_NEAR(u->x, r.x, 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->y, r.y, 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->w, r.w, 1.5) << where << ": " << a.picture;
        EXPECT_NEAR(u->h, r.h, 1.5) << where << ": " << a.picture;
      }
      // Offers: three cards with equal gaps, half way down, each taking a tap.
      if (FindPicture(ui, "buffView/title")) {
        std::vector<UiLine> cards = Cards(ui);
        // Must stop here on a wrong count, since the loop below indexes three cards. The assertion
        // ends the whole test, including the cases not yet run.
        ASSERT_EQ(cards.size(), 3u) << where;
        for (int i = 0; i < 3; ++i) {
          EXPECT_NEAR(cards[i].x, gap + i * (gap + cardW), 1.5) << where << " card " << i;
          EXPECT_NEAR(cards[i].y, h / 2 - cardH / 2, 1.5) << where << " card " << i;
          EXPECT_TRUE(cards[i].hit) << where << " card " << i;
        }
      }
    }
  }
}

// The script takes five run dumps: two under the hint, one 30 frames into the count-in, one 60
// frames later and one 50 frames after that. Comparing the player's x between them shows when the
// run is held and when it moves.
TEST_F(RunScript, FirstRunGoesThroughTheHintTheOfferAndTheCountIn) {
  auto run = Run(kToMenu + "start-level 1\nframes 3\ndump-save\ndump-run\n" +  // the hint holds the run
                 "frames 50\ndump-run\n" + "tap 375 900\nframes 3\ndump-ui\n" +  // the offer
                 "tap 375 667\nframes 30\ndump-run\ndump-ui\n" +                 // the count-in
                 "frames 60\ndump-run\nframes 50\ndump-run\ndump-ui\n");         // running
  std::vector<nlohmann::json> runs = Runs(run);
  ASSERT_EQ(runs.size(), 5u);
  // The save was dumped before the hint was tapped away, so the flag is already set while the hint
  // is on screen.
  EXPECT_TRUE(SavesOnly(run).front()["hasShowNovice"]);
  EXPECT_EQ(runs[0]["player"]["x"], runs[1]["player"]["x"]) << "the hint holds the run";
  EXPECT_EQ(runs[2]["buffs"].size(), 1u) << "the middle card was taken";
  EXPECT_EQ(runs[2]["player"]["x"], runs[1]["player"]["x"]) << "the count-in holds the run";
  // The last two dumps are 50 frames apart; the margin of 30 asks for real running, not just a
  // first twitch.
  EXPECT_GT(runs[4]["player"]["x"].get<float>(), runs[3]["player"]["x"].get<float>() + 30) << "the run goes";
  std::vector<std::vector<UiLine>> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(Cards(dumps[0]).size(), 3u);
  EXPECT_NE(FindPicture(dumps[1], "mainView/ready"), nullptr);
  EXPECT_EQ(FindPicture(dumps[2], "mainView/ready"), nullptr) << "the count-in has gone";
  EXPECT_EQ(FindPicture(dumps[2], "mainView/go"), nullptr);
  EXPECT_NE(FindPicture(dumps[2], "inGameView/pauseBtn"), nullptr);

  // A later run starts on the offer at once.
  auto again = Run(kToMenu + "start-level 1\nframes 3\ndump-ui\n");
  // The folder was not emptied after the first launch, so the flag saved there is what skips the
  // hint.
  EXPECT_EQ(Cards(ParseDumpUi(again.lines)).size(), 3u);
}

// The same script is played in three ads modes. A granted reward gives three buffs and closes the
// offer; a refused one gives none and leaves all three cards up.
TEST_F(RunScript, TakeAllGrantsThreeCardsOnlyAfterAWatchedVideo) {
  struct Case {
    const char* ads;
    size_t buffs;  // after the take-all button and 400 frames
  } cases[] = {{"instant", 3}, {"none", 0}, {"demo", 3}};
  for (const Case& c : cases) {
    // The script taps the hint away first, so each mode has to begin as a first run.
    EmptyDataDir();
    // demo: the video counts down 5 s on its own; its interstitial does not come here.
    auto run = Run(kToBeginBuffs + "tap-image buffView/videoBtn\nframes 400\ndump-run\ndump-ui\n", c.ads);
    std::vector<nlohmann::json> runs = Runs(run);
    ASSERT_EQ(runs.size(), 1u) << c.ads;
    EXPECT_EQ(runs[0]["buffs"].size(), c.buffs) << c.ads;
    // Unwatched, the offer stays as it was.
    EXPECT_EQ(Cards(ParseDumpUi(run.lines)).size(), c.buffs ? 0u : 3u) << c.ads;
  }
}

TEST_F(RunScript, MidRunOfferRerollsFreeThenByVideo) {
  // The re-roll talent is the fourth rare talent: three free re-rolls a run.
  WriteSave({{"specialTalentIndex", 4}, {"hasShowNovice", true}, {"lastRecoverPhyTime", kStart}});
  // The save already has the hint marked as shown, so this path goes straight to the offer without
  // the hint tap that kToMidRunBuffs contains.
  const std::string toOffer = kToMenu + "start-level 1\nframes 3\ntap 375 667\nframes 5000\n";
  std::string script = toOffer + "dump-ui\n";
  // One dump comes before any re-roll and one after each free one, so dumps 0 to 3 show 3, 2, 1
  // and 0 left. The fifth dump follows the press on the video button.
  for (int i = 0; i < 3; ++i) script += "tap-image buffView/normalFresh\nframes 2\ndump-ui\n";
  script += "tap-image buffView/freshBtn\nframes 3\ndump-ui\ndump-run\ntap 375 667\nframes 5\ndump-run\n";
  // In this mode no reward is granted, so the press on the video button must change nothing.
  auto run = Run(script, "none");
  std::vector<std::vector<UiLine>> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    const std::string left = std::to_string(3 - i);
    // At i = 3 the free re-rolls are used up: the free button has given way to the video one, and
    // no remaining count is looked for.
    const bool free = i < 3;
    SCOPED_TRACE("free re-rolls left " + left);
    EXPECT_EQ(Cards(dumps[i]).size(), 3u);
    EXPECT_EQ(FindPicture(dumps[i], "buffView/normalFresh") != nullptr, free);
    EXPECT_EQ(FindPicture(dumps[i], "buffView/freshBtn") != nullptr, !free);
    if (free) {
      EXPECT_NE(FindText(dumps[i], left), nullptr);
    }
  }
  // Without a video the video re-roll leaves the offer as it was.
  auto texts = [](const std::vector<UiLine>& ui) {
    std::vector<std::string> t;
    for (const UiLine& u : ui)
      if (!u.text.empty()) t.push_back(u.text);
    return t;
  };
  // Texts are compared in dump order, so a card dealt differently or moved in the list would show
  // as a difference.
  EXPECT_EQ(texts(dumps[4]), texts(dumps[3]));
  std::vector<nlohmann::json> runs = Runs(run);
  ASSERT_EQ(runs.size(), 2u);
  // The run is still waiting for a choice after the refused video, so the tap that follows can
  // take a card and move on to stage 2.
  EXPECT_EQ(runs[0]["step"], "getBuff");
  EXPECT_EQ(runs[1]["stage"], 2) << "the card taken, the next stage begins";

  // With a video the re-roll deals a new offer.
  EmptyDataDir();
  // Without the talent there are no free re-rolls, so the video button is there from the first
  // offer.
  WriteSave({{"hasShowNovice", true}, {"lastRecoverPhyTime", kStart}});
  auto video = Run(kToMenu + "start-level 1\nframes 3\ntap 375 667\nframes 5000\ndump-ui\n" +
                       "tap-image buffView/freshBtn\nframes 3\ndump-ui\n",
                   "instant");
  std::vector<std::vector<UiLine>> two = Dumps(video);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(Cards(two[1]).size(), 3u);
  // A new offer laid over the old one would show two titles.
  EXPECT_EQ(CountPicture(two[1], "buffView/title"), 1) << "the old offer is gone";
}

// Coins are paid when the result screen opens, and a second time only if the confirm's video is
// watched to its end. The expected totals are multiples of the coins the run itself reported, so
// no fixed amount is assumed.
TEST_F(RunScript, ResultScreensPayOnceOrTwiceAfterAWatchedVideo) {
  struct Case {
    const char* name;
    const char* ads;
    const char* how;
    std::string afterSure;  // what the player does while the confirm's video may play
    // The "instant" mode expects a single payment here, although the same mode does grant the
    // take-all reward on the buff offer. In the second-tap case the confirm is pressed again
    // during the video, and the total must stay at two payments, not three.
    int paid;               // times the coins are paid in all
  } cases[] = {
      {"win, no video", "instant", "win", "frames 5\n", 1},
      {"win, none", "none", "win", "frames 5\n", 1},
      {"win, video watched", "demo", "win", "frames 300\n", 2},
      {"win, video closed", "demo", "win", "frames 30\ntap-text 关闭\nframes 5\n", 1},
      {"win, second tap", "demo", "win", "frames 30\ntap-image gameEndView/sureBtn\nframes 300\n", 2},
      {"loss, no video", "instant", "lose", "frames 5\n", 1},
      {"loss, video watched", "demo", "lose", "frames 300\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyDataDir();
    const bool demo = std::string(c.ads) == "demo";
    // The extra 300 frames let the player collect coins. The run is dumped before it ends, and the
    // save two frames after, before any confirm.
    std::string script = kToRunning + "frames 300\ndump-run\nend-run " + c.how + "\nframes 2\ndump-save\n";
    // Only the demo mode puts an interstitial over the result screen. It has to be closed first or
    // the confirm button could not be pressed.
    if (demo) script += "tap-text 关闭\nframes 2\n";  // the interstitial that opens with the screen
    script += "tap-image gameEndView/sureBtn\n" + c.afterSure + "dump-save\n";
    auto run = Run(script, c.ads);
    std::vector<nlohmann::json> runs = Runs(run), saves = SavesOnly(run);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(saves.size(), 2u);
    const int coins = runs[0]["coins"];
    // With no coins, one payment and two would look the same and the checks below would prove
    // nothing.
    ASSERT_GT(coins, 0);
    // The folder was emptied, so the record held no coins before this run and the total is the
    // payment alone.
    EXPECT_EQ(saves[0]["coinNum"], coins) << "paid once as the screen opens";
    EXPECT_EQ(saves[1]["coinNum"], c.paid * coins);
    // Experience and diamonds follow the coins; scrolls are never doubled.
    EXPECT_EQ(saves[1]["scrollNumArr"], saves[0]["scrollNumArr"]);
  }
}

// The save is dumped while the first present screen is still open, so the gifts must be in the
// record before the player confirms them. Each confirm then leads on: second present, then menu.
TEST_F(RunScript, FirstWinGivesTwoGiftsThroughTwoPresentScreensThenTheMenu) {
  auto run = Run(kToRunning + "end-run win\nframes 2\ntap-image gameEndView/sureBtn\nframes 5\ndump-save\ndump-ui\n" +
                 "tap-image shopView/sureBtn\nframes 3\ndump-ui\ntap-image shopView/sureBtn\nframes 3\ndump-ui\n" +
                 "dump-run\n");
  std::vector<nlohmann::json> saves = SavesOnly(run);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["level"], 2);
  EXPECT_EQ(saves[0]["noviceGiftGet"], nlohmann::json({true, false, false}));
  ASSERT_EQ(saves[0]["equipmentStrList"].size(), 2u);
  // Only the start of the entry is compared; what follows the last dash is left open.
  EXPECT_EQ(saves[0]["equipmentStrList"][1].get<std::string>().rfind("0-2-0-", 0), 0u);
  std::vector<std::vector<UiLine>> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_NE(FindPicture(dumps[0], "shopView/chestBg"), nullptr);
  EXPECT_NE(FindPicture(dumps[1], "shopView/chestBg"), nullptr);
  EXPECT_NE(FindPicture(dumps[2], "mainView/beginBtn"), nullptr) << "the menu after the second gift";
  EXPECT_TRUE(Runs(run).back()["level"].is_null());

  // Winning level 1 again gives nothing: straight to the menu.
  auto again = Run(kToMenu + "start-level 1\nframes 3\ntap 375 667\nframes 100\nend-run win\nframes 2\n" +
                   "tap-image gameEndView/sureBtn\nframes 5\ndump-ui\ndump-save\n");
  EXPECT_NE(FindPicture(ParseDumpUi(again.lines), "mainView/beginBtn"), nullptr);
  EXPECT_EQ(SavesOnly(again).back()["equipmentStrList"].size(), 2u);
}

// The run is shown to hold coins before it is given up; the zeros in the save then mean the loot
// was dropped, not that there was none.
TEST_F(RunScript, GivingUpFromThePausePaysNothing) {
  auto run = Run(kToRunning + "frames 300\ndump-run\ntap-image inGameView/pauseBtn\nframes 2\n" +
                 "tap-image buffView/endGame\nframes 3\ndump-run\ndump-save\n");
  std::vector<nlohmann::json> runs = Runs(run);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_GT(runs[0]["coins"].get<int>(), 0);
  EXPECT_TRUE(runs[1]["level"].is_null()) << "back in the menu";
  nlohmann::json save = SavesOnly(run).back();
  EXPECT_EQ(save["coinNum"], 0);
  EXPECT_EQ(save["diamondNum"], 0);
  EXPECT_EQ(save["playerExp"], 0);
}

// Twelve buffs are granted on top of the card taken from the offer, more than the screen shows.
// The first one granted must be visible and the last one not, so the cut falls on the latest.
TEST_F(RunScript, PauseScreenShowsTheFirstTenBuffsTaken) {
  const char* types[] = {"dart", "fireBall", "lightning", "laser", "shadowReplication", "shield",
                         "reborn", "hpDrain", "doubleHit", "recoverMoonson", "atk", "atkSpeed"};
  std::string script = kToRunning;
  for (const char* t : types) script += std::string("grant-buff ") + t + "\n";
  script += "tap-image inGameView/pauseBtn\nframes 2\ndump-ui\ntap-image buffView/continue\nframes 2\ndump-run\n";
  auto run = Run(script);
  std::vector<UiLine> ui = ParseDumpUi(run.lines);
  // Eleven buffs with the one from the offer: ten cards, the last two taken not shown.
  EXPECT_EQ(Cards(ui).size(), 10u);
  EXPECT_EQ(FindText(ui, "攻 速 强 化"), nullptr);
  EXPECT_NE(FindText(ui, "忍 镖"), nullptr);
  // The cards are scaled to five in a row with 30 at the sides and 15 between them.
  const float k = ((750 - 120) / 5.0f) / 220;
  std::vector<UiLine> cards = Cards(ui);
  EXPECT_NEAR(cards.front().x, 30, 1.5);
  // Five cards share 750 - 120 = 630, so each is 126 wide: 5 * 126 plus four gaps of 15 and two
  // sides of 30 make 750.
  EXPECT_NEAR(cards.front().w, 220 * k, 1.5);
  std::vector<nlohmann::json> runs = Runs(run);
  ASSERT_EQ(runs.size(), 1u);
  // The limit is on the display only; the run keeps every buff beyond the tenth.
  EXPECT_GT(runs[0]["buffs"].size(), 10u);
}

TEST_F(RunScript, LeavingTheWindowPausesOnlyARunningGame) {
  // The 100 frames after the first restore let the count-in finish, so the next minimise meets a
  // running game. The final restore, focus and blur happen with the pause already open and must
  // not add another.
  auto run = Run(kToBeginBuffs + "window blur\nframes 2\ndump-ui\n" +   // the offer already holds the game
                 "tap 375 667\nframes 20\nwindow minimize\nframes 2\ndump-ui\n" +  // the count-in holds it
                 "window restore\nframes 100\nwindow minimize\nframes 2\ndump-ui\n" +  // running: paused
                 "window restore\nwindow focus\nwindow blur\nframes 2\ndump-ui\n");   // still one pause
  std::vector<std::vector<UiLine>> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(FindPicture(dumps[0], "buffView/pauseTag"), nullptr);
  EXPECT_EQ(FindPicture(dumps[1], "buffView/pauseTag"), nullptr);
  EXPECT_EQ(CountPicture(dumps[2], "buffView/pauseTag"), 1);
  EXPECT_EQ(CountPicture(dumps[3], "buffView/pauseTag"), 1);
}
