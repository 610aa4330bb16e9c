// Idle rewards: time, rates, stored scroll rolls, collection and the quick reward.
#include "game/progression/hang_up_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/progression/progression_fixture.h"

namespace {

using game::HangUpRules;
using game::PropEntry;
using game::PropList;
using game::PropType;

// Checks the idle pile, which is worked out from the time between the saved start and the test's
// clock. Coins and experience follow the elapsed milliseconds; scrolls come from 16 hourly slots
// in the record, where -2 means not rolled yet, -1 rolled without a scroll, and 0 to 5 the scroll
// type won. Reads can change the record: asking for the scrolls rolls the hours that have passed,
// and asking for the time pulls a future start back to now. Collecting pays the pile and restarts
// it, while the quick reward leaves it alone.
constexpr int64_t kHour = 3600000;

class HangUpRulesTest : public progression_test::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // Starts the idle period at the test's own time, so a test has no time away until it calls
    // Away or moves the start.
    rec().hangUpBeginTime = engine::Clock::Now();
  }
  void Away(int64_t ms) { clock().Advance(ms); }
  int Rolled() {
    const auto& l = rec().hangUpScrollList;
    // Counts hours that were rolled without a scroll (-1) as well, since only -2 marks an open
    // slot.
    return static_cast<int>(std::count_if(l.begin(), l.end(), [](int v) { return v != -2; }));
  }
};

TEST_F(HangUpRulesTest, FreshSaveHasAnEmptyPile) {
  EXPECT_EQ(HangUpRules::hangUpTime(), 0);
  EXPECT_EQ(HangUpRules::hangUpCoin(), 0);
  EXPECT_EQ(HangUpRules::hangUpExp(), 0);
  EXPECT_TRUE(HangUpRules::hangUpScroll().empty());
  EXPECT_EQ(Rolled(), 0);
}

TEST_F(HangUpRulesTest, PileByTimeAway) {
  struct Case {
    int64_t away;
    int level;
    int coin, exp, rolled;
  };
  // Level 1 earns 120 an hour and level 15 earns 540. One millisecond short of an hour gives 119
  // and no roll, as fractions are dropped and only full hours roll. Twenty hours pay the same as
  // sixteen.
  const Case cases[] = {
      {kHour, 1, 120, 120, 1},        {kHour - 1, 1, 119, 119, 0}, {16 * kHour, 1, 1920, 1920, 16},
      {20 * kHour, 1, 1920, 1920, 16}, {2 * kHour, 15, 1080, 1080, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    rec().hangUpBeginTime = engine::Clock::Now() - c.away;
    // Reopens the slots, or rolls from the previous case would be counted again.
    rec().hangUpScrollList.fill(-2);
    rec().level = c.level;
    EXPECT_EQ(HangUpRules::hangUpTime(), std::min<int64_t>(c.away, 16 * kHour));
    EXPECT_EQ(HangUpRules::hangUpCoin(), c.coin);
    EXPECT_EQ(HangUpRules::hangUpExp(), c.exp);
    // Called for its side effect of rolling the passed hours; what it returns is random.
    HangUpRules::hangUpScroll();
    EXPECT_EQ(Rolled(), c.rolled);
  }
}

TEST_F(HangUpRulesTest, RatesWithTheGoldTalent) {
  rec().level = 4;
  EXPECT_EQ(HangUpRules::coinHourOutPut(), 210);
  rec().specialTalentIndex = 13;
  // The talent raises coins only; experience stays at 210.
  EXPECT_EQ(HangUpRules::coinHourOutPut(), 241);
  EXPECT_EQ(HangUpRules::expHourOutPut(), 210);
  // Six hours at the hourly rate after its fraction is dropped, so 241 * 6 = 1446.
  EXPECT_EQ(HangUpRules::videoHangUpCoin(), 241 * 6);
  EXPECT_EQ(HangUpRules::videoHangUpExp(), 210 * 6);
}

TEST_F(HangUpRulesTest, ClockSetBackCountsAsNoTimeAway) {
  rec().hangUpBeginTime = engine::Clock::Now() + 5 * kHour;
  EXPECT_EQ(HangUpRules::hangUpTime(), 0);
  EXPECT_EQ(HangUpRules::hangUpCoin(), 0);
  EXPECT_EQ(HangUpRules::hangUpExp(), 0);
  EXPECT_TRUE(HangUpRules::hangUpScroll().empty());
  EXPECT_EQ(Rolled(), 0);
  const PropList got = HangUpRules::Collect();
  // Coin and experience entries are present even at 0, whereas scrolls appear only when there are
  // some.
  EXPECT_EQ(got, (PropList{{PropType::coin, "", 0}, {PropType::exp, "", 0}}));
  EXPECT_EQ(rec().hangUpBeginTime, engine::Clock::Now());
}

// The clock set forward, the pile collected there, the clock set back: the period starts
// now (and the file says so) instead of piling nothing until that moment comes again.
TEST_F(HangUpRulesTest, AStartLeftInTheFutureIsBroughtBackToNowAndSaved) {
  rec().hangUpBeginTime = engine::Clock::Now() + 30 * 24 * kHour;
  DropFile();
  EXPECT_EQ(HangUpRules::hangUpTime(), 0);
  EXPECT_EQ(rec().hangUpBeginTime, engine::Clock::Now());
  EXPECT_TRUE(FileMatchesRecord());
  Away(3 * kHour);
  EXPECT_EQ(HangUpRules::hangUpTime(), 3 * kHour);
  // Three hours at 120. Had the start stayed 30 days ahead, these hours would have counted for
  // nothing.
  EXPECT_EQ(HangUpRules::hangUpCoin(), 360);
}

TEST_F(HangUpRulesTest, SavedBeginAtTheEndsOfTheRange) {
  rec().hangUpBeginTime = INT64_MAX;  // as far ahead as can be: no time away
  EXPECT_EQ(HangUpRules::hangUpTime(), 0);
  // Subtracting this start from the present time would overflow 64 bits, so the difference has to
  // be held at its limit before the 16 hour cap applies.
  rec().hangUpBeginTime = INT64_MIN;  // as far back as can be: the whole 16 hours
  EXPECT_EQ(HangUpRules::hangUpTime(), 16 * kHour);
}

TEST_F(HangUpRulesTest, RolledHoursKeepTheirOutcome) {
  Away(3 * kHour);
  DropFile();
  HangUpRules::hangUpScroll();
  // The rolls are saved as soon as they are made, so a restart cannot draw them again.
  EXPECT_TRUE(FileMatchesRecord());
  const auto first = rec().hangUpScrollList;
  EXPECT_EQ(Rolled(), 3);
  const auto again = HangUpRules::hangUpScroll();
  EXPECT_EQ(rec().hangUpScrollList, first);  // reopening changes nothing
  Away(13 * kHour);
  HangUpRules::hangUpScroll();
  EXPECT_EQ(Rolled(), 16);
  // The later call fills only the 13 open slots and leaves the first three as they were.
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + 3, rec().hangUpScrollList.begin()));
  for (int v : rec().hangUpScrollList) {
    EXPECT_GE(v, -1);
    EXPECT_LE(v, 5);
  }
}

TEST_F(HangUpRulesTest, TenRolledHoursStopFurtherScrolls) {
  // Ten hours already rolled without a scroll: the remaining six can no longer give one.
  for (int k = 0; k < 10; ++k) rec().hangUpScrollList[k] = -1;
  Away(16 * kHour);
  // Rolls are random, so the six open hours are reset and tried repeatedly.
  for (int i = 0; i < 20; ++i) {
    for (int k = 10; k < 16; ++k) rec().hangUpScrollList[k] = -2;
    EXPECT_TRUE(HangUpRules::hangUpScroll().empty());
  }
  // With nine rolled, at most one more scroll can come.
  for (int i = 0; i < 50; ++i) {
    rec().hangUpScrollList.fill(-2);
    for (int k = 0; k < 9; ++k) rec().hangUpScrollList[k] = -1;
    int scrolls = 0;
    for (auto [t, n] : HangUpRules::hangUpScroll()) scrolls += n;
    EXPECT_LE(scrolls, 1);
  }
}

TEST_F(HangUpRulesTest, CollectPaysThePileAndRestarts) {
  // Four hours away, all four already rolled: the pile is fixed.
  rec().hangUpScrollList = {3, -1, 3, 0, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
  // The extra 75 seconds add 2.5 to the 480 of four hours, giving 482 once truncated, and do not
  // open a fifth slot. Scrolls are grouped by type in the order first met, so type 3 precedes type
  // 0.
  Away(4 * kHour + 75 * 1000);
  DropFile();
  EXPECT_EQ(HangUpRules::Collect(), (PropList{{PropType::coin, "", 482},
                                             {PropType::exp, "", 482},
                                             {PropType::scroll, "3", 2},
                                             {PropType::scroll, "0", 1}}));
  EXPECT_TRUE(FileMatchesRecord());
  EXPECT_EQ(rec().hangUpBeginTime, engine::Clock::Now());
  EXPECT_EQ(Rolled(), 0);
  EXPECT_EQ(HangUpRules::hangUpTime(), 0);
}

TEST_F(HangUpRulesTest, OddStoredSlotsAreNeverCountedAsScrolls) {
  rec().hangUpScrollList = {9, -7, 6, 2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
  // Of the four stored values only 2 lies within 0 to 5. It counts although no time has passed,
  // because slots already rolled do not depend on the clock.
  EXPECT_EQ(HangUpRules::hangUpScroll(), (game::ScrollCountList{{2, 1}}));
}

TEST_F(HangUpRulesTest, OfflineLabels) {
  // Bands are half an hour wide and include their lower end, so 30 minutes is already "30-60".
  // From 960 minutes, the 16 hour cap, the label is a single number, and negative time falls into
  // the first band.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0-30"},          {29 * 60000, "0-30"},      {30 * 60000, "30-60"}, {75 * 60000, "60-90"},
      {959 * 60000, "930-960"}, {960 * 60000, "960"},  {-5, "0-30"},
  };
  for (auto [ms, label] : cases) EXPECT_EQ(HangUpRules::OfflineLabel(ms), label) << ms;
}

TEST_F(HangUpRulesTest, QuickRewardLeavesTheIdleClockAlone) {
  Away(2 * kHour);
  const auto before = rec();
  for (int i = 0; i < 50; ++i) {
    int scrolls = 0;
    for (auto [t, n] : HangUpRules::videoHangUpScroll()) {
      EXPECT_GE(t, 0);
      EXPECT_LE(t, 5);
      scrolls += n;
    }
    EXPECT_GE(scrolls, 3);
    EXPECT_LE(scrolls, 6);
  }
  PropList got;
  HangUpRules::RequestQuickReward([&](const PropList& l) { got = l; });
  // The reward arrives through the callback, so frames and the sdk are stepped before the list is
  // read.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    game::sdk::Update(0.02f);
  }
  // Coins, experience and at least one scroll entry; three scrolls of the same type would share
  // one entry.
  ASSERT_GE(got.size(), 3u);
  // Six hours at level 1, 6 * 120, and not the 240 that the two hours away have piled up.
  EXPECT_EQ(got[0], (PropEntry{PropType::coin, "", 720}));
  EXPECT_EQ(got[1], (PropEntry{PropType::exp, "", 720}));
  EXPECT_EQ(rec().hangUpBeginTime, before.hangUpBeginTime);
  EXPECT_EQ(rec().hangUpScrollList, before.hangUpScrollList);
}

}  // namespace
