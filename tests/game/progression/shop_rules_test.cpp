// Chests, daily offers, gift packs and the reward grant.
#include "game/progression/shop_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/clock.h"
#include "framework/timer.h"
#include "game/progression/equipment_mgr.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::ChestPay;
using game::DailyBuyOutcome;
using game::PropEntry;
using game::PropList;
using game::PropType;
using game::ShopRules;

class ShopRulesTest : public progression_test::ProgressionFixture {
 protected:
  // Runs five rounds of one engine frame and one SDK step, 0.1 s of SDK time in all. The gift pack
  // tests count callbacks after it, so a video's answer must have arrived by then.
  void PumpSdk() {
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      game::sdk::Update(0.02f);
    }
  }
};

TEST_F(ShopRulesTest, ChestGuaranteesFollowTheirCounters) {
  // Many rolls: keep the file out of it after the first check.
  storage_test::LogCatcher quiet;
  // Both chests follow the same rule with their own counter and prize, so a function pointer and a
  // member pointer let one loop check them.
  struct Chest {
    std::string (*roll)();
    int32_t game::StorageBase::*counter;
    const char* prize;
  };
  const Chest chests[] = {{ShopRules::NormalChestGetRndQua, &game::StorageBase::normalChestContinueNum, "excellent"},
                          {ShopRules::NiceChestGetRndQua, &game::StorageBase::niceChestContinueNum, "rare"}};
  for (const auto& chest : chests) {
    SCOPED_TRACE(chest.prize);
    // A reference into the global record, so it shows what each roll writes to the counter.
    int32_t& counter = rec().*chest.counter;
    pexa::StorageMgr::InitStorageData(rec());
    // Set after InitStorageData, which for the second chest finds the file the first one wrote and
    // would load over the value.
    counter = 10;
    EXPECT_EQ(chest.roll(), chest.prize);  // the eleventh chest is certain
    EXPECT_EQ(counter, 0);
    DropFile();
    // With the file gone, a match afterwards proves that the roll itself saved the record.
    chest.roll();
    EXPECT_TRUE(FileMatchesRecord());
    // Unbinds the record, so the rolls below no longer write the file. The next chest binds it
    // again at the top of the loop.
    pexa::StorageMgr::Reset();
    int streakMax = 0;
    for (int i = 0; i < 1500; ++i) {
      const int32_t before = counter;
      const std::string q = chest.roll();
      if (before >= 10) {
        ASSERT_EQ(q, chest.prize);
      }
      // A prize clears the counter whether it came by luck or by the guarantee. Any other quality
      // adds one.
      ASSERT_EQ(counter, q == chest.prize ? 0 : before + 1);
      streakMax = std::max(streakMax, counter);
    }
    // Ten is the highest value a counter can reach from zero, since the roll made at ten must give
    // the prize.
    EXPECT_LE(streakMax, 10);
  }
}

TEST_F(ShopRulesTest, ChestOdds) {
  storage_test::LogCatcher quiet;
  pexa::StorageMgr::Reset();
  std::map<std::string, int> normal, nice;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    // Clearing both counters before each roll keeps the guarantee out of the count. Left to run,
    // it would push the prize shares above the plain odds.
    rec().normalChestContinueNum = 0;
    rec().niceChestContinueNum = 0;
    normal[ShopRules::NormalChestGetRndQua()]++;
    nice[ShopRules::NiceChestGetRndQua()]++;
  }
  // With 4000 rolls a share of 0.3 or 0.4 has a standard deviation below 0.008, so 0.04 is about
  // five of them and a chance failure is very rare.
  EXPECT_NEAR(normal["excellent"] / double(n), 0.3, 0.04);
  EXPECT_NEAR(normal["normal"] / double(n), 0.7, 0.04);
  // The two lookups above put their keys in the map even at a count of zero, so a size of two
  // means no third quality came up.
  EXPECT_EQ(normal.size(), 2u);
  EXPECT_NEAR(nice["rare"] / double(n), 0.2, 0.04);
  EXPECT_NEAR(nice["excellent"] / double(n), 0.4, 0.04);
  EXPECT_NEAR(nice["normal"] / double(n), 0.4, 0.04);
}

TEST_F(ShopRulesTest, PayingForChests) {
  // One short of the price of 100: the purchase must be refused and the diamonds left alone.
  rec().diamondNum = 99;
  EXPECT_EQ(ShopRules::PayNormalChest(), ChestPay::needDiamond);
  EXPECT_EQ(rec().diamondNum, 99);
  rec().diamondNum = 100;
  DropFile();
  EXPECT_EQ(ShopRules::PayNormalChest(), ChestPay::opened);
  EXPECT_EQ(rec().diamondNum, 0);
  EXPECT_TRUE(FileMatchesRecord());

  // Without a key the nice chest asks for a video, not for diamonds.
  EXPECT_EQ(ShopRules::PayNiceChest(), ChestPay::needVideo);
  rec().keyNum = 1;
  EXPECT_EQ(ShopRules::PayNiceChest(), ChestPay::opened);
  EXPECT_EQ(rec().keyNum, 0);
  EXPECT_TRUE(FileMatchesRecord());

  // Paying and drawing are separate steps. The key is already spent here, and OpenNiceChest still
  // draws an item and adds it to the owned ones, so the caller settles the payment first.
  const std::string id = ShopRules::OpenNiceChest();
  EXPECT_TRUE(game::EquipmentMgr::IsOwned(id));
}

TEST_F(ShopRulesTest, DailyRefreshByLocalDate) {
  EXPECT_TRUE(ShopRules::FreshDailyCheck());  // a new save's empty date differs from today
  EXPECT_TRUE(FileMatchesRecord());
  EXPECT_EQ(rec().dailyRewardFreshDate, engine::Clock::LocalDate());
  EXPECT_EQ(rec().dailyRewardArr[0], 0);
  EXPECT_FALSE(ShopRules::FreshDailyCheck());
  rec().dailyHasGetArr = {true, true, true};
  clock().Advance(3600000);
  // The local date depends on the machine's time zone, so the added hour may cross midnight. The
  // same-day checks apply only where it did not.
  if (engine::Clock::LocalDate() == rec().dailyRewardFreshDate) {
    EXPECT_FALSE(ShopRules::FreshDailyCheck());  // same day: bought offers stay sold out
    EXPECT_TRUE(rec().dailyHasGetArr[1]);
  }

  // Slot 0 holds row 0 on each day, so rows 1 to 4 can enter the set only through slots 1 and 2.
  std::set<int> drawn;
  for (int day = 0; day < 60; ++day) {
    clock().Advance(86400000);
    ASSERT_TRUE(ShopRules::FreshDailyCheck());
    EXPECT_EQ(rec().dailyRewardArr[0], 0);
    for (int i = 0; i < 3; ++i) {
      const int row = rec().dailyRewardArr[i];
      drawn.insert(row);
      // The flags were all set to true before the loop, so the first pass also proves that a
      // refresh puts sold offers back on sale.
      EXPECT_FALSE(rec().dailyHasGetArr[i]);
      const auto type = game::DailyCfg::cfgArr()[row].itemType;
      const std::string& remark = rec().dailyRewardRemark[i];
      if (type == game::DailyItemType::scroll) {
        // A scroll offer's remark is the scroll slot as one digit, 0 to 5. An equipment offer's
        // remark is the item kind, which must be of normal quality.
        EXPECT_TRUE(remark.size() == 1 && remark[0] >= '0' && remark[0] <= '5') << remark;
      } else if (type == game::DailyItemType::normalEquip) {
        EXPECT_EQ(game::EquipmentMgr::GetEquipmentQua(remark), "normal") << remark;
      }
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));  // rows 5 and 6 are never drawn
}

TEST_F(ShopRulesTest, BuyingDailyOffers) {
  // Row 0 sells 20 diamonds for 5000 coins, row 2 sells five scrolls of the slot named in the
  // remark, and row 4 sells the item named there.
  rec().dailyRewardArr = {0, 2, 4};
  rec().dailyRewardRemark = {"", "3", "0-1-0"};
  rec().coinNum = 4999;
  auto r = ShopRules::BuyDailyOffer(0);
  EXPECT_EQ(r.outcome, DailyBuyOutcome::needCoin);
  EXPECT_EQ(rec().coinNum, 4999);
  EXPECT_FALSE(rec().dailyHasGetArr[0]);

  rec().coinNum = 5000;
  DropFile();
  r = ShopRules::BuyDailyOffer(0);
  EXPECT_EQ(r.outcome, DailyBuyOutcome::bought);
  EXPECT_EQ(r.rewards, (PropList{{PropType::diamond, "", 20}}));
  EXPECT_EQ(rec().coinNum, 0);
  EXPECT_TRUE(rec().dailyHasGetArr[0]);
  EXPECT_TRUE(FileMatchesRecord());
  // The purse is empty by now, yet the answer is alreadyBought and not needCoin: the sold flag is
  // looked at before the price.
  EXPECT_EQ(ShopRules::BuyDailyOffer(0).outcome, DailyBuyOutcome::alreadyBought);

  EXPECT_EQ(ShopRules::BuyDailyOffer(1).outcome, DailyBuyOutcome::needDiamond);
  // Exactly the prices of slots 1 and 2 together, so the balance ends at 0 after both purchases.
  rec().diamondNum = 130;
  r = ShopRules::BuyDailyOffer(1);
  EXPECT_EQ(r.rewards, (PropList{{PropType::scroll, "3", 5}}));
  r = ShopRules::BuyDailyOffer(2);
  EXPECT_EQ(r.rewards, (PropList{{PropType::equip, "0-1-0", 1}}));
  EXPECT_EQ(rec().diamondNum, 0);
  EXPECT_EQ(rec().dailyRewardRemark[2], "0-1-0");  // the slot's item stays as it was
}

TEST_F(ShopRulesTest, OddDailySlotsAreNeverPaidFor) {
  // Enough of both currencies for any refusal below to come from the slot itself and not from the
  // price.
  rec().coinNum = rec().diamondNum = 100000;
  struct Case {
    int index, row;
    const char* remark;
  };
  // The rows cover a slot outside 0 to 2, a table row that does not exist, an item offer without a
  // usable kind, and a scroll offer whose remark is not a slot from 0 to 5.
  const Case cases[] = {{3, 0, ""}, {-1, 0, ""}, {1, 9, ""}, {1, -2, ""}, {1, 3, "junk"},
                        {1, 4, ""}, {2, 1, "7"}, {2, 2, "-1"}, {2, 2, "x"}};
  for (const auto& c : cases) {
    // Indices 3 and -1 go to BuyDailyOffer alone. Writing the arrays with them would be out of
    // bounds.
    if (c.index >= 0 && c.index < 3) {
      rec().dailyRewardArr[c.index] = c.row;
      rec().dailyRewardRemark[c.index] = c.remark;
    }
    EXPECT_EQ(ShopRules::BuyDailyOffer(c.index).outcome, DailyBuyOutcome::invalid) << c.index << " " << c.row;
  }
  EXPECT_EQ(rec().coinNum, 100000);
  EXPECT_EQ(rec().diamondNum, 100000);
  // A refresh puts an odd slot 0 back on its first offer.
  rec().dailyRewardArr[0] = 42;
  // This test has not refreshed yet, so the date is still the empty one of a new record and a
  // refresh is due.
  EXPECT_TRUE(ShopRules::FreshDailyCheck());
  EXPECT_EQ(rec().dailyRewardArr[0], 0);
}

TEST_F(ShopRulesTest, GiftPacks) {
  rec().level = 3;
  // Packs are numbered from 1 to 7, so 0 and 8 test the numbers just outside. The record's arrays
  // start at 0: pack 3 uses entry 2.
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(ShopRules::IsPreferUnlocked(k), k == 1 || k == 2) << k;

  EXPECT_EQ(ShopRules::PreferRewards(1), (PropList{{PropType::coin, "", 5000}, {PropType::diamond, "", 250}}));
  auto r = ShopRules::OnPreferVideoWatched(1);
  EXPECT_EQ(r.rewards, ShopRules::PreferRewards(1));
  EXPECT_TRUE(rec().perferRewardHasGet[0]);
  EXPECT_FALSE(ShopRules::OnPreferVideoWatched(1).watched);  // paid once per save

  EXPECT_FALSE(ShopRules::OnPreferVideoWatched(3).watched);  // locked
  rec().level = 15;
  DropFile();
  r = ShopRules::OnPreferVideoWatched(3);
  // Pack 3 takes two videos. One that does not complete the pack pays 1000 coins, and the last
  // gives the pack's rewards instead.
  EXPECT_EQ(r.coinNum, 1000);
  EXPECT_TRUE(r.rewards.empty());
  // Pack 1's 5000 coins are not in this sum. OnPreferVideoWatched returns a pack's rewards without
  // adding them to the record, so the caller has to grant them. The 1000 coins for a single video
  // are added at once.
  EXPECT_EQ(rec().coinNum, 1000);
  EXPECT_EQ(rec().perferVideoTime[2], 1);
  EXPECT_TRUE(FileMatchesRecord());
  r = ShopRules::OnPreferVideoWatched(3);
  EXPECT_EQ(r.rewards, (PropList{{PropType::diamond, "", 300}, {PropType::key, "", 2}}));
  EXPECT_TRUE(rec().perferRewardHasGet[2]);

  for (int i = 0; i < 2; ++i) EXPECT_EQ(ShopRules::OnPreferVideoWatched(6).coinNum, 1000);
  r = ShopRules::OnPreferVideoWatched(6);
  EXPECT_EQ(r.rewards, (PropList{{PropType::diamond, "", 350}, {PropType::key, "", 4}}));
  // One unfinished video of pack 3 and two of pack 6 make 3 * 1000. The videos that completed the
  // packs added no coins.
  EXPECT_EQ(rec().coinNum, 3000);
  EXPECT_FALSE(ShopRules::CanPressPrefer(6));
}

TEST_F(ShopRulesTest, GiftPackVideoCountAtTheTopOfItsRange) {
  rec().level = 15;
  // One more video would wrap the count to a negative number, far below the two that pack 3 needs.
  // The count must stay at the top and the pack still be given.
  rec().perferVideoTime[2] = INT32_MAX;  // an edited save
  auto r = ShopRules::OnPreferVideoWatched(3);
  EXPECT_EQ(r.rewards, ShopRules::PreferRewards(3));
  EXPECT_EQ(rec().perferVideoTime[2], INT32_MAX);
  EXPECT_TRUE(rec().perferRewardHasGet[2]);
}

TEST_F(ShopRulesTest, GiftPackVideoPaysOnlyWhenWatched) {
  rec().level = 15;
  PropList got;
  int calls = 0;
  ShopRules::PressPrefer(2, [&](const game::PreferResult& r) {
    ++calls;
    got = r.rewards;
  });
  PumpSdk();
  // Pack 2 needs more than one video, so the first answer brings 1000 coins and an empty reward
  // list.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(rec().coinNum, 1000);

  // In this mode the press ends without a callback: neither the call count nor the pack's video
  // count may move.
  game::sdk::SetMode(game::AdsMode::none);
  ShopRules::PressPrefer(2, [&](const game::PreferResult&) { ++calls; });
  PumpSdk();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rec().perferVideoTime[1], 1);
}

TEST_F(ShopRulesTest, NextDailyRerollTimeIsTheComingLocalMidnight) {
  // Spread over the day, the steps reach times on different sides of midnight whatever time zone
  // the machine is in.
  for (int64_t step : {0LL, 5 * 3600000LL, 13 * 3600000LL, 23 * 3600000LL}) {
    clock().Set(kStartMs + step);
    const int64_t t = ShopRules::NextDailyRerollTime();
    const int64_t now = engine::Clock::Now();
    EXPECT_GT(t, now);
    // 25 hours and not 24, because the day on which the clocks go back is that long.
    EXPECT_LE(t - now, 25 * 3600000LL);
    auto& c = engine::Clock::Get();
    // One second before the result is still today and the result itself is not, which pins it to
    // the first second of the new day without computing midnight here.
    EXPECT_EQ(c.LocalDate(t - 1000), c.LocalDate(now));
    EXPECT_NE(c.LocalDate(t), c.LocalDate(now));
  }
}

// A clock at either end of 64 bits (a damaged save or record, a test moving it by hand): the
// refresh is never a moment already past and its count-down never wraps.
TEST_F(ShopRulesTest, NextDailyRerollTimeStaysAheadAtTheEndsOfTheClock) {
  const int64_t max = std::numeric_limits<int64_t>::max(), min = std::numeric_limits<int64_t>::min();
  // The third value is a whole second one day before the end of the range, where the coming
  // midnight may not fit any more. The last lies just before 1970, where division rounds the other
  // way.
  for (int64_t now : {max, max - 1000, max / 1000 * 1000 - 86400000, min, min + 1, int64_t{-1}}) {
    SCOPED_TRACE(now);
    clock().Set(now);
    const int64_t t = ShopRules::NextDailyRerollTime();
    // Equality is allowed here, unlike in the test above: at the very top of the range no later
    // moment exists.
    EXPECT_GE(t, now);
    EXPECT_LE(t - now, 25 * 3600000LL);
    const std::string text = pexa::Timer::CountDownGetStr(t);
    // A minus sign in the text would show that the subtraction in the count-down had wrapped.
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
  }
}

// Central European time: the clocks go back at 03:00 on 2026-10-25 (a 25-hour day) and
// forward at 02:00 on 2026-03-29 (a 23-hour day).
class ShopRulesDstTest : public ShopRulesTest {
 protected:
  void SetUp() override {
    ShopRulesTest::SetUp();
    const char* tz = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv returned. No value
    // means TZ was not set at all, which TearDown must tell apart from an empty one.
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    // The whole rule is spelled out in POSIX form: UTC+1, summer time from the last Sunday of
    // March to the last Sunday of October at 03:00. The test therefore needs no zone files on the
    // machine.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library read TZ again. Changing the variable alone may leave the old zone in
    // use.
    tzset();
  }
  // TZ belongs to the whole process, so the former zone has to come back or later tests would run
  // in Central European time.
  void TearDown() override {
    if (oldTz_)
      setenv("TZ", oldTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    ShopRulesTest::TearDown();
  }
  std::optional<std::string> oldTz_;
};

TEST_F(ShopRulesDstTest, DailyCountDownReachesTheCalendarsNextMidnight) {
  constexpr int64_t kHour = 3600000;
  struct Case {
    const char* when;
    int64_t nowUtc;       // ms since 1970
    int64_t midnightUtc;  // the next local midnight
    const char* text;
  } cases[] = {
      // 2026-10-25 23:30 CET is 22:30 UTC; the next midnight is 23:00 UTC.
      {"last hour of the 25-hour day", 1792967400000, 1792969200000, "00:30:00"},
      {"first hour of the 25-hour day", 1792967400000 - 23 * kHour, 1792969200000, "23:30:00"},
      // 2026-03-29 23:30 CEST is 21:30 UTC; the next midnight is 22:00 UTC.
      {"last hour of the 23-hour day", 1774819800000, 1774821600000, "00:30:00"},
      // An ordinary day: 2026-12-24 12:00 CET is 11:00 UTC.
      {"an ordinary day", 1798110000000, 1798153200000, "12:00:00"},
  };
  // Counting by the wall clock would be an hour out on the days of change. At 01:30 CEST on
  // 2026-10-25 it shows 22.5 hours to midnight, but 23.5 hours pass, as the expected text says.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    clock().Set(c.nowUtc);
    EXPECT_EQ(ShopRules::NextDailyRerollTime(), c.midnightUtc);
    EXPECT_EQ(pexa::Timer::CountDownGetStr(ShopRules::NextDailyRerollTime()), c.text);
  }
}

TEST_F(ShopRulesTest, GrantPropListPaysEveryKindAndSkipsOddEntries) {
  rec().playerLevel = 1;
  DropFile();
  // At level 1 the 1500 experience uses 1000 for level 2 and leaves 500. The scroll slots "9",
  // "-1" and "4x" and the item "junk" are skipped without stopping the entries around them.
  game::GrantPropList({{PropType::coin, "", 10},
                       {PropType::diamond, "", 20},
                       {PropType::key, "", 2},
                       {PropType::exp, "", 1500},
                       {PropType::scroll, "4", 5},
                       {PropType::scroll, "9", 5},
                       {PropType::scroll, "-1", 5},
                       {PropType::scroll, "4x", 5},
                       {PropType::equip, "1-3-0", 1},
                       {PropType::equip, "junk", 1}});
  EXPECT_EQ(rec().coinNum, 10);
  EXPECT_EQ(rec().diamondNum, 20);
  EXPECT_EQ(rec().keyNum, 2);
  EXPECT_EQ(rec().playerLevel, 2);
  EXPECT_EQ(rec().playerExp, 500);
  EXPECT_EQ(rec().scrollNumArr, (std::array<int32_t, 6>{0, 0, 0, 0, 5, 0}));
  // The kind "1-3-0" gets the serial 1 appended, the first one in a fresh record.
  EXPECT_EQ(rec().equipmentStrList, std::vector<std::string>{"1-3-0-1"});
  EXPECT_TRUE(FileMatchesRecord());
}

}  // namespace
