// The built-in player's shopping between levels: what it buys from a given save, that it never
// pays what the save does not hold, and that the whole visit is one write of the save file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "game/autoplay/autoplay_spend.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"
#include "tests/game/progression/progression_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

using game::EquipmentMgr;

class AutoplaySpendTest : public progression_test::ProgressionFixture {
 protected:
  // Starting the idle time at the present moment keeps stray coins out of the exact totals below;
  // only the last case moves it back.
  void SetUp() override {
    ProgressionFixture::SetUp();
    rec().hangUpBeginTime = engine::Clock::Now();  // no idle pile unless a case makes one
  }
  int32_t Level(const std::string& id) { return EquipmentMgr::GetEquipmentLevel(id); }
};

TEST_F(AutoplaySpendTest, BuysWhatTheSaveAffordsAndWritesOnce) {
  // The ids made in a case's setUp are needed again in its check, so the lambdas share these two
  // strings by reference. A case that reads one has assigned it first.
  std::string a, b;
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void(const game::SpendReport&)> check;
  };
  const Case cases[] = {
      {"a coin short of the first talent buys nothing", [&] { rec().coinNum = 499; },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(r.talents, 0);
         EXPECT_EQ(rec().coinNum, 499);
       }},
      {"the price of three steps in hand buys three and leaves 0", [&] { rec().coinNum = 1500; },
       [&](const game::SpendReport& r) {
         // 1500 / 3 puts each of these steps at 500 coins, which is why 499 bought nothing in the
         // case above.
         EXPECT_EQ(r.talents, 3);
         EXPECT_EQ(rec().normalTalentIndex, 3);
         EXPECT_EQ(rec().coinNum, 0);
         EXPECT_EQ(r.attack, 20 + 15);
         EXPECT_EQ(r.maxHp, 120 + 50);
       }},
      {"a better quality is worn and the old item's upgrades move to it",
       [&] {
         // The middle number of an id picks the slot, here the one read back from equipDic[0], and
         // the first number is the quality, so "1-0-2" outranks "0-0-0".
         a = Own("0-0-0", 5);
         EquipmentMgr::WearEquipment(a);
         b = Own("1-0-2");
         // With the normal talent track already finished no coins can go to talents, so the whole
         // refund is left for upgrades.
         rec().normalTalentIndex = game::TalentMgr::kNormalCount;
       },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(rec().equipDic[0], b);
         EXPECT_FALSE(EquipmentMgr::IsOwned(a)) << "resolved";
         EXPECT_EQ(r.coinsRefunded, 400);
         EXPECT_EQ(Level(b), 5) << "4 scrolls and 400 coins back pay four steps of the new item";
         EXPECT_EQ(rec().scrollNumArr[0], 0);
         EXPECT_EQ(rec().coinNum, 0);
       }},
      {"three of a kind, one of them worn, become the next quality and it is worn",
       [&] {
         a = Own("0-1-0", 3);
         EquipmentMgr::WearEquipment(a);
         Own("0-1-0");
         Own("0-1-0");
         rec().normalTalentIndex = game::TalentMgr::kNormalCount;
       },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(r.composed, 1);
         // A failed assertion leaves only this lambda; the shared checks after c.check(r) in the
         // loop still run.
         ASSERT_EQ(rec().equipmentStrList.size(), 1u);
         EXPECT_EQ(EquipmentMgr::GetEquipmentIcon(rec().equipDic[1]), "1-1-0");
         // The level-3 ring went first: 3 x its 2 scrolls and 200 coins come back, and pay for
         // upgrades of the new ring (1+1+1+1+2 scrolls for five steps, 6 in hand).
         EXPECT_EQ(r.coinsRefunded, 600);
         EXPECT_EQ(Level(rec().equipDic[1]), 6);
         EXPECT_EQ(rec().scrollNumArr[1], 0);
       }},
      {"upgrades stop at the scrolls owned",
       [&] {
         a = Own("0-4-0");
         EquipmentMgr::WearEquipment(a);
         rec().scrollNumArr[4] = 2;
         rec().coinNum = 300;
         rec().normalTalentIndex = game::TalentMgr::kNormalCount;
       },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(r.upgrades, 2);
         EXPECT_EQ(Level(a), 3);
         EXPECT_EQ(rec().scrollNumArr[4], 0);
         // Two steps took 200 of the 300 coins, so it is the lack of scrolls and not of money that
         // stops the third.
         EXPECT_EQ(rec().coinNum, 100);
         // 120 to start with, 45 gains of 50 from the talents, 26 for the item and 16 for each of
         // its two upgrades make 2428.
         EXPECT_EQ(r.maxHp, 120 + 45 * 50 + 26 + 2 * 16) << "the whole track bought, and the trousers";
       }},
      {"diamonds buy the next rare talent once it is reachable",
       [&] {
         rec().playerLevel = 3;
         rec().diamondNum = 129;
       },
       [&](const game::SpendReport& r) {
         // The talent costs 129 - 99 = 30 diamonds.
         EXPECT_EQ(r.rareTalents, 1);
         EXPECT_EQ(rec().diamondNum, 99) << "kept for the next one, two levels away";
         EXPECT_EQ(r.chests, 0);
       }},
      {"diamonds open chests while the next rare talent is far off, keys open nice chests",
       [&] {
         rec().specialTalentIndex = 3;  // the next needs level 10
         rec().diamondNum = 250;
         rec().keyNum = 2;
       },
       [&](const game::SpendReport& r) {
         // Two chests come from the keys and two from the 200 diamonds; the last 50 stay unspent.
         // Each chest adds one item, hence four in the list below.
         EXPECT_EQ(r.chests, 4);
         EXPECT_EQ(r.diamondsSpent, 200);
         EXPECT_EQ(rec().diamondNum, 50);
         EXPECT_EQ(rec().keyNum, 0);
         EXPECT_EQ(rec().equipmentStrList.size(), 4u);
       }},
      {"the shop's coin offers wait while the next level's talent steps would want the coins",
       [&] {
         rec().normalTalentIndex = 5;  // steps 5 to 7 need level 2 and cost 4000 together
         // One coin below the 4000 held back plus the 5000 the first offer costs, so buying would
         // cut into the reserve by 1. The next case holds exactly 9000, buys, and is left with the
         // 4000.
         rec().coinNum = 8999;
       },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(r.offers, 0);
         EXPECT_EQ(rec().coinNum, 8999);
       }},
      {"with the reserve kept, the 20 diamonds of the first offer are bought for 5000 coins",
       [&] {
         rec().normalTalentIndex = 5;
         rec().coinNum = 9000;
       },
       [&](const game::SpendReport& r) {
         EXPECT_EQ(r.offers, 1);
         EXPECT_TRUE(rec().dailyHasGetArr[0]);
         EXPECT_EQ(r.diamondsBought, 20);
         EXPECT_EQ(rec().coinNum, 4000);
       }},
      {"the idle pile is collected first and spent", [&] { rec().hangUpBeginTime = engine::Clock::Now() - 5 * 3600000; },
       [&](const game::SpendReport& r) {
         // Five hours, given in milliseconds, bring 600 coins or 120 an hour. One step at 500
         // leaves 100.
         EXPECT_EQ(r.idleCoins, 600);
         EXPECT_EQ(r.talents, 1);
         EXPECT_EQ(rec().coinNum, 100);
         // Collecting restarts the idle time. The exact comparison needs the clock to read the
         // same here as it did during Spend().
         EXPECT_EQ(rec().hangUpBeginTime, engine::Clock::Now());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest itself runs SetUp before the first case and TearDown after the last, so only the
    // changes between cases are made by hand.
    if (&c != cases) {  // each case on a fresh game and save
      TearDown();
      SetUp();
    }
    c.setUp();
    // The prepared save is written before the recorder goes in, so this write is not counted and
    // FileWrites() sees Spend() alone.
    pexa::StorageMgr::Save();
    const int32_t coins = rec().coinNum, diamonds = rec().diamondNum;
    auto files = std::make_shared<testing_support::RecordingStorageFiles>();
    pexa::StorageMgr::UseFiles(files);
    const game::SpendReport r = game::AutoplaySpend::Spend();
    // The recorder is taken out before the checks; the local shared_ptr keeps it alive so that its
    // count can still be read.
    pexa::StorageMgr::UseFiles(nullptr);
    c.check(r);
    // One write is expected even when nothing is bought, as with the 499 coins.
    EXPECT_EQ(files->FileWrites(), 1);
    EXPECT_TRUE(FileMatchesRecord());
    // Nothing is paid that the save did not hold, and every coin is accounted for.
    EXPECT_GE(rec().coinNum, 0);
    EXPECT_GE(rec().diamondNum, 0);
    EXPECT_GE(rec().keyNum, 0);
    for (int32_t n : rec().scrollNumArr) EXPECT_GE(n, 0);
    // In the idle case this reads 0 + 600 + 0 - 500 = 100. Coins moved without being reported
    // would break the sum.
    EXPECT_EQ(rec().coinNum, coins + r.idleCoins + r.coinsRefunded - r.coinsSpent);
    // In the chest case this reads 250 + 0 - 200 = 50.
    EXPECT_EQ(rec().diamondNum, diamonds + r.diamondsBought - r.diamondsSpent);
    EXPECT_EQ(r.coinsLeft, rec().coinNum);
  }
}

}  // namespace
