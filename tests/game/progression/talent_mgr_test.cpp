// Talent tracks, property sums, rare talents and purchases.
#include "game/progression/talent_mgr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/progression/progression_fixture.h"

namespace {

using game::RareTalentType;
using game::TalentBuyResult;
using game::TalentMgr;

// Reads rows by their 0-based place in the track, so step 149 is the 150th purchase. A row
// inserted or removed in the middle shifts the later ones and shows up here.
TEST(TalentTrackTest, CheckRows) {
  struct Case {
    int step, needLevel, needCoin;
    const char* type;
  };
  // Samples both ends and places where level and price change apart: from step 29 to 30 the price
  // goes from 5000 to 5500 at level 10, and from 30 to 31 the level goes to 11 at the same price.
  const Case cases[] = {
      {0, 0, 500, "atk"},        {1, 0, 500, "maxHp"},   {2, 1, 500, "damageSub"},      {8, 3, 1500, "atkSpeed"},
      {29, 10, 5000, "elementDamage"}, {30, 10, 5500, "atk"}, {31, 11, 5500, "maxHp"},
      {90, 40, 32000, "atk"},    {149, 70, 200000, "elementDamage"},
  };
  for (const auto& c : cases) {
    const auto& r = TalentMgr::talentList()[c.step];
    EXPECT_EQ(r.needLevel, c.needLevel) << c.step;
    EXPECT_EQ(r.needCoin, c.needCoin) << c.step;
    EXPECT_EQ(r.type, c.type) << c.step;
  }
}

TEST(TalentTrackTest, TotalsAndLevels) {
  std::map<std::string, int> count;
  int64_t coins = 0;
  std::set<int> levels;
  for (const auto& r : TalentMgr::talentList()) {
    count[r.type]++;
    coins += r.needCoin;
    levels.insert(r.needLevel);
  }
  // The eight counts add up to 150, one for each step of the track.
  EXPECT_EQ(count, (std::map<std::string, int>{{"atk", 45},
                                               {"maxHp", 45},
                                               {"damageSub", 15},
                                               {"hpRecover", 15},
                                               {"atkSpeed", 8},
                                               {"elementDamage", 8},
                                               {"secondSpeed", 7},
                                               {"shadowSpeed", 7}}));
  EXPECT_EQ(coins, 6527500);
  // No level from 0 to 70 may be without a normal step.
  for (int lv = 0; lv <= 70; ++lv) EXPECT_TRUE(levels.count(lv)) << lv;
  // The talent screen places each rare icon beside the normal step of the same level.
  for (const auto& rare : TalentMgr::rareTalentList()) EXPECT_TRUE(levels.count(rare.needLevel)) << rare.name;
  EXPECT_EQ(TalentMgr::rareTalentList()[12].name, "淘金者");
  EXPECT_EQ(TalentMgr::rareTalentList()[18].needDiamond, 3600);
  EXPECT_EQ(TalentMgr::infoDic().at("shadowSpeed").title, "影武者");
}

// The tests set the counters in rec() directly, and TalentMgr's static calls work from them, so a
// track position is reached without buying up to it.
class TalentMgrTest : public progression_test::ProgressionFixture {};

TEST_F(TalentMgrTest, PropertySums) {
  auto p = TalentMgr::GetTalentProperty();
  ASSERT_EQ(p.size(), 8u);
  // With nothing bought, all eight types are still listed, each at zero.
  for (auto& [k, v] : p) EXPECT_EQ(v, 0.0f) << k;

  // The counter is the number of steps bought, so 10 means rows 0 to 9 count and row 10 is the
  // next to buy.
  rec().normalTalentIndex = 10;
  p = TalentMgr::GetTalentProperty();
  EXPECT_FLOAT_EQ(p["atk"], 45);
  EXPECT_FLOAT_EQ(p["maxHp"], 150);
  EXPECT_FLOAT_EQ(p["damageSub"], 5);
  EXPECT_FLOAT_EQ(p["hpRecover"], 20);
  EXPECT_FLOAT_EQ(p["atkSpeed"], 0.05f);
  EXPECT_FLOAT_EQ(p["elementDamage"], 50);
  EXPECT_EQ(p["secondSpeed"], 0.0f);
  EXPECT_EQ(p["shadowSpeed"], 0.0f);

  rec().normalTalentIndex = 150;
  p = TalentMgr::GetTalentProperty();
  // Summed by repeated addition because each float addition rounds; 8 * 0.05f could differ in the
  // last bits, and the comparison below is exact.
  float eight = 0;
  for (int i = 0; i < 8; ++i) eight += 0.05f;
  EXPECT_EQ(p["atkSpeed"], eight);  // float additions in row order
  // Each ten steps add 45 attack, and 150 steps hold fifteen such tens, giving 675.
  EXPECT_FLOAT_EQ(p["atk"], 45 * 15);
}

// The single-entry read gives exactly (to the bit) what the whole map holds, at any track
// position, and 0 for a type no row has.
TEST_F(TalentMgrTest, OneValueMatchesTheWholeProperty) {
  // Covers a negative counter, an empty track, partial tracks, the last step still open, a full
  // track and a counter far past the end.
  for (int index : {-1, 0, 1, 7, 10, 63, TalentMgr::kNormalCount - 1, TalentMgr::kNormalCount, 1000}) {
    SCOPED_TRACE(index);
    rec().normalTalentIndex = index;
    for (const auto& [type, value] : TalentMgr::GetTalentProperty()) EXPECT_EQ(TalentMgr::GetTalentValue(type), value) << type;
    EXPECT_EQ(TalentMgr::GetTalentValue("noSuchTalent"), 0.0f);
  }
}

TEST_F(TalentMgrTest, RareTalentOwnership) {
  struct Case {
    int index;
    RareTalentType t;
    bool owned;
  };
  // A rare talent is owned once the counter exceeds its place: hangupCoinAdd is at place 12, so 12
  // is not enough and 13 is.
  const Case cases[] = {
      {0, RareTalentType::tenTimesDamage, false},   {1, RareTalentType::tenTimesDamage, true},
      {18, RareTalentType::addEquipmentProp, false}, {19, RareTalentType::addEquipmentProp, true},
      {13, RareTalentType::hangupCoinAdd, true},     {12, RareTalentType::hangupCoinAdd, false},
  };
  for (const auto& c : cases) {
    rec().specialTalentIndex = c.index;
    EXPECT_EQ(TalentMgr::IsGetRareTalent(c.t), c.owned) << c.index;
  }
}

TEST_F(TalentMgrTest, LevelOneCanBuyTheFirstFiveSteps) {
  // Far more coins than five steps cost, so the refusal at the sixth can only come from the level.
  rec().coinNum = 1000000;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TalentMgr::BuyNormal(), TalentBuyResult::bought) << i;
  EXPECT_FALSE(TalentMgr::CanBuyNormal());
  EXPECT_EQ(TalentMgr::BuyNormal(), TalentBuyResult::levelTooLow);
  EXPECT_EQ(rec().normalTalentIndex, 5);
  // The refused sixth purchase takes nothing: 1000000 - 3500 leaves 996500.
  EXPECT_EQ(rec().coinNum, 1000000 - 500 * 3 - 1000 * 2);
}

TEST_F(TalentMgrTest, PurchasesPayExactlyAndSave) {
  // Exactly the first step's price, so having just enough must count as enough.
  rec().coinNum = 500;
  DropFile();
  EXPECT_TRUE(TalentMgr::CanBuyNormal());
  EXPECT_EQ(TalentMgr::BuyNormal(), TalentBuyResult::bought);
  EXPECT_EQ(rec().coinNum, 0);
  EXPECT_EQ(rec().normalTalentIndex, 1);
  EXPECT_TRUE(FileMatchesRecord());

  // Step 1 needs level 0, so with no coins left the price is what stops it, and the counter must
  // not move.
  EXPECT_EQ(TalentMgr::BuyNormal(), TalentBuyResult::needCoin);
  EXPECT_EQ(rec().normalTalentIndex, 1);

  rec().playerLevel = 3;
  // One diamond short of the first rare talent. Coins are at 0, so the normal track offers nothing
  // and HasSomethingToBuy turns on the diamonds alone.
  rec().diamondNum = 29;
  EXPECT_FALSE(TalentMgr::HasSomethingToBuy());
  EXPECT_EQ(TalentMgr::BuyRare(), TalentBuyResult::needDiamond);
  rec().diamondNum = 30;
  EXPECT_TRUE(TalentMgr::HasSomethingToBuy());
  DropFile();
  EXPECT_EQ(TalentMgr::BuyRare(), TalentBuyResult::bought);
  EXPECT_EQ(rec().diamondNum, 0);
  EXPECT_TRUE(TalentMgr::IsGetRareTalent(RareTalentType::tenTimesDamage));
  EXPECT_TRUE(FileMatchesRecord());
}

TEST_F(TalentMgrTest, BoughtOutAndOddCountersNeverReadPastTheTracks) {
  // Ample money and a level above the highest requirement, 70, leave the end of the track as the
  // only ground for refusal.
  rec().coinNum = rec().diamondNum = 1 << 30;
  rec().playerLevel = 100;
  for (int idx : {150, 151, -1}) {
    rec().normalTalentIndex = idx;
    // Pairs the counters: 150 with 19, both just bought out; 151 with 20, one past; and -1 with
    // -1.
    rec().specialTalentIndex = idx < 0 ? -1 : 19 + (idx - 150);
    EXPECT_FALSE(TalentMgr::HasSomethingToBuy()) << idx;
    EXPECT_EQ(TalentMgr::BuyNormal(), TalentBuyResult::allBought) << idx;
    EXPECT_EQ(TalentMgr::BuyRare(), TalentBuyResult::allBought) << idx;
    EXPECT_EQ(TalentMgr::GetTalentProperty().size(), 8u);
  }
}

}  // namespace
