// The equipment model: ids, costs, refunds, sums, grants and the screen rules.
#include "game/progression/equipment_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/common/text_table.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::EquipmentMgr;
using game::EquipmentTips;

// Checks the equipment calls first on bare ids, then against a record the tests edit directly. An
// id is three numbers naming the kind (quality, type, and one that tells kinds of the same type
// apart) followed by a serial; worn slots and scroll counts are indexed by the type. Own puts an
// item into the record and returns its id, after which a test calls the model and compares the
// result, the record and the save file. Ids and levels sit in two parallel lists, so a level is
// found by its item's position.
class EquipmentMgrTest : public progression_test::ProgressionFixture {};

// For "0-4-0-17" the quality is 0, the type 4 and the serial 17. The icon name drops only the
// serial, while the quality icon keeps just the first two numbers.
TEST(EquipmentIdTest, ReadingIds) {
  EXPECT_EQ(EquipmentMgr::GetEquipmentTypeId("0-4-0-17"), 4);
  EXPECT_EQ(EquipmentMgr::GetEquipmentType("0-4-0-17"), "trousers");
  EXPECT_EQ(EquipmentMgr::GetEquipmentChType("0-4-0-17"), "裤子");
  EXPECT_EQ(EquipmentMgr::GetEquipmentQua("1-5-0-3"), "excellent");
  EXPECT_EQ(EquipmentMgr::GetEquipmentChQua("1-5-0-3"), "精良");
  EXPECT_EQ(EquipmentMgr::GetEquipmentIcon("2-0-2-40"), "2-0-2");
  EXPECT_EQ(EquipmentMgr::GetEquipmentQuaIcon("2-0-2-40"), "2-0");
  ASSERT_NE(EquipmentMgr::GetEquipmentCfgData("0-4-0-17"), nullptr);
  EXPECT_EQ(game::Text(EquipmentMgr::GetEquipmentCfgData("0-4-0-17")->name), "皮 裤");
  EXPECT_EQ(EquipmentMgr::GetEquipmentCfgData("1-2-0")->hp, 59);  // a kind key works too
  EXPECT_TRUE(EquipmentMgr::HasEquipment("2-5-0"));
  // Qualities run from 0 to 2, so a leading 3 names no kind.
  EXPECT_FALSE(EquipmentMgr::HasEquipment("3-0-0"));
}

TEST(EquipmentIdTest, OddIdsNameNothing) {
  // Parsing is strict: signs, a leading space, a trailing letter, a missing part and a fifth part
  // are all refused, not read as the nearest number.
  for (const char* id : {"", "abc", "0-4", "0--1-0", "0-7-0-1", "9-9-9-9", "0-4-0-1-5", "0-4-0-x", "-0-4-0", "0-+4-0", " 0-4-0"}) {
    EXPECT_EQ(EquipmentMgr::GetEquipmentCfgData(id), nullptr) << id;
    EXPECT_EQ(EquipmentMgr::GetUpgradeNeedCoinNum(id), 0) << id;
    EXPECT_EQ(EquipmentMgr::GetResolveScrollNum(id), 0) << id;
  }
  // Types end at 5, so 6 and 7 are refused like malformed text. Scroll counts and worn slots are
  // looked up by type, so a type of -1 has to give 0 and false here instead of being used as an
  // index.
  for (const char* id : {"", "abc", "0-4", "0-7-0-1", "0-6-0", "0--1-0"}) {
    EXPECT_EQ(EquipmentMgr::GetEquipmentTypeId(id), -1) << id;
    EXPECT_EQ(EquipmentMgr::GetEquipmentType(id), "") << id;
    EXPECT_EQ(EquipmentMgr::GetCurrentScrollNum(id), 0) << id;
    EXPECT_FALSE(EquipmentMgr::IsPlayerEquip(id)) << id;
  }
  EXPECT_EQ(EquipmentMgr::GetEquipmentQua("6-0-0-1"), "");
  EXPECT_EQ(EquipmentMgr::GetEquipmentChQua("6-0-0-1"), "");
}

// A refund is the sum of the upgrade costs already paid, from level 1 up to the level below the
// current one. For "0-4-0" at level 9 it is 14 scrolls and 1600 coins; adding level 9's own cost
// of 4 and 600 gives the 18 and 2200 expected at level 10. Levels of 0 or less cost and refund the
// same as level 1.
TEST_F(EquipmentMgrTest, UpgradeCostsAndResolveRefunds) {
  struct Case {
    const char* kind;
    int level, scrolls, coins, refundScrolls, refundCoins;
  };
  const Case cases[] = {
      {"0-0-0", 1, 1, 100, 0, 0},       {"0-0-0", 2, 1, 100, 1, 100},   {"0-4-0", 5, 2, 200, 4, 400},
      {"0-4-0", 9, 4, 600, 14, 1600},   {"0-4-0", 10, 4, 800, 18, 2200},  // at the cap: clamped costs
      {"1-0-1", 19, 9, 9000, 74, 39000}, {"2-2-0", 29, 14, 100000, 184, 498000},
      {"2-2-0", 30, 14, 200000, 198, 598000},
      {"0-4-0", 50, 4, 800, 18, 2200},  // a level past the cap from an odd record
      {"0-4-0", 0, 1, 100, 0, 0},       {"0-4-0", -7, 1, 100, 0, 0},
  };
  for (const auto& c : cases) {
    // The record is not cleared between cases, so items pile up; each lookup must find its own
    // item by the full id, since several cases share a kind.
    const std::string id = Own(c.kind, c.level);
    SCOPED_TRACE(id + " level " + std::to_string(c.level));
    EXPECT_EQ(EquipmentMgr::GetUpgradeNeedScrollNum(id), c.scrolls);
    EXPECT_EQ(EquipmentMgr::GetUpgradeNeedCoinNum(id), c.coins);
    EXPECT_EQ(EquipmentMgr::GetResolveScrollNum(id), c.refundScrolls);
    EXPECT_EQ(EquipmentMgr::GetResolveCoinNum(id), c.refundCoins);
  }
}

TEST_F(EquipmentMgrTest, WornSums) {
  EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), (game::EquipmentPropAdd{0, 0}));
  EXPECT_TRUE(EquipmentMgr::GetAllUnEquipment().empty());
  const std::string trousers = Own("0-4-0", 5);
  const std::string kunai = Own("0-0-0", 3);
  EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), (game::EquipmentPropAdd{0, 0}));  // owned, not worn
  ASSERT_TRUE(EquipmentMgr::WearEquipment(trousers));
  ASSERT_TRUE(EquipmentMgr::WearEquipment(kunai));
  // The first number is the trousers' and the kunai's hit points together, the second their
  // attack.
  EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), (game::EquipmentPropAdd{90, 26}));
  // This talent raises the worn sum by 5 % and the fraction is dropped: 90 becomes 94.5 and then
  // 94, 26 becomes 27.3 and then 27.
  rec().specialTalentIndex = 19;
  EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), (game::EquipmentPropAdd{94, 27}));
  // A slot naming an item that is gone, or no kind at all, adds nothing.
  rec().equipDic[2] = "0-2-0-999";
  rec().equipDic[3] = "garbage";
  EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), (game::EquipmentPropAdd{94, 27}));
}

// The worn sum is kept between reads (hit points read it every step); every change of the
// record that moves the sum must show at the next read, exactly as a sum made afresh.
TEST_F(EquipmentMgrTest, WornSumFollowsEveryChangeOfTheRecord) {
  // The trousers are owned first and the kunai second, which is why the changes below reach the
  // trousers through front() and the kunai through back().
  const std::string trousers = Own("0-4-0", 5);
  const std::string kunai = Own("0-0-0", 3);
  ASSERT_TRUE(EquipmentMgr::WearEquipment(trousers));
  ASSERT_TRUE(EquipmentMgr::WearEquipment(kunai));
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes build on one another, so their order matters: "worn again" needs the slot emptied
  // just before, and "no longer owned" only moves the sum while the trousers are in slot 4. A new
  // entry must alter the sum as well, or the EXPECT_NE below fails.
  const Change changes[] = {
      {"a level up", [&] { rec().equipmentLevelList.back() += 2; }},
      {"the rare talent that adds 5 %", [&] { rec().specialTalentIndex = 19; }},
      {"taken off", [&] { rec().equipDic[4].clear(); }},
      {"worn again", [&] { rec().equipDic[4] = trousers; }},
      {"no longer owned", [&] { rec().equipmentStrList.front() = "0-4-0-999"; }},
      {"the level list cut short", [&] { rec().equipmentLevelList.pop_back(); }},
  };
  game::EquipmentPropAdd before = EquipmentMgr::GetEquipmentPropAdd();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    const game::EquipmentPropAdd now = EquipmentMgr::GetEquipmentPropAdd();
    // A sum kept from before the change would show up here as an equal value.
    EXPECT_NE(now, before);
    // The same record read after another one: nothing kept from before can answer.
    const game::StorageBase kept = rec();
    rec() = game::StorageBase();
    EquipmentMgr::GetEquipmentPropAdd();
    rec() = kept;
    EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd(), now);
    before = now;
  }
}

TEST_F(EquipmentMgrTest, GrantsGiveSerialsAndSave) {
  // With the file dropped first, a match after the grant can only come from a save made by the
  // grant itself.
  DropFile();
  EXPECT_EQ(EquipmentMgr::GetEqupmentByEquipStr("0-4-0"), "0-4-0-1");
  EXPECT_TRUE(FileMatchesRecord());
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel("0-4-0-1"), 1);
  // The record holds the last serial given out, not the next one.
  EXPECT_EQ(rec().equipmentId, 1);

  // Each quality draws only its own pool keys, and all of them.
  const std::pair<const char*, std::set<std::string>> buckets[] = {
      {"normal", {"0-0-0", "0-0-1", "0-0-2", "0-1-0", "0-2-0", "0-4-0", "0-5-0"}},
      {"excellent", {"1-0-0", "1-0-1", "1-0-2", "1-2-0", "1-3-0", "1-4-0", "1-5-0"}},
      {"rare", {"2-0-0", "2-0-2", "2-1-0", "2-2-0", "2-3-0", "2-4-0"}},
  };
  for (const auto& [qua, keys] : buckets) {
    std::set<std::string> seen;
    // Draws are random, so 300 of them are taken to meet every key of a pool of at most seven. The
    // pools are narrower than the table: "2-5-0" is a known kind but is not drawn as rare.
    for (int i = 0; i < 300; ++i) seen.insert(EquipmentMgr::GetRndEquipStrByQua(qua));
    EXPECT_EQ(seen, keys) << qua;
  }
  const std::string id = EquipmentMgr::GetRndEquipmentByQua("rare");
  EXPECT_EQ(EquipmentMgr::GetEquipmentQua(id), "rare");
  // Serial 2 directly follows the first grant, which shows that the 300 draws above only picked
  // kind keys and used up no serials.
  EXPECT_EQ(id.substr(id.rfind('-') + 1), "2");
  EXPECT_TRUE(FileMatchesRecord());
}

// An empty string is the refusal for both the kind and the quality calls. Quality names are
// matched with their case, so "Rare" finds nothing although "rare" does.
TEST_F(EquipmentMgrTest, NothingIsGrantedForAnUnknownKindOrQuality) {
  for (const char* kind : {"abc", "", "3-0-0", "0-9-0"}) EXPECT_EQ(EquipmentMgr::GetEqupmentByEquipStr(kind), "");
  EXPECT_EQ(EquipmentMgr::GetRndEquipmentByQua("epic"), "");
  EXPECT_EQ(EquipmentMgr::GetRndEquipStrByQua("Rare"), "");
  EXPECT_TRUE(rec().equipmentStrList.empty());
  EXPECT_EQ(rec().equipmentId, 0);
}

// Serials stop at the top of their range and the list at what a load keeps; past either,
// nothing is granted, nothing changes and nothing is written (never a wrapped serial).
TEST_F(EquipmentMgrTest, GrantsStopAtTheLimits) {
  // One below the limit still allows one grant, which takes the limit itself as its serial; the
  // next one is refused.
  rec().equipmentId = game::StorageBase::kMaxSerial - 1;
  EXPECT_EQ(EquipmentMgr::GetEqupmentByEquipStr("0-4-0"), "0-4-0-1000000000");
  DropFile();
  storage_test::LogCatcher log;
  EXPECT_EQ(EquipmentMgr::GetEqupmentByEquipStr("0-4-0"), "");
  EXPECT_EQ(EquipmentMgr::GetRndEquipmentByQua("rare"), "");
  EXPECT_EQ(rec().equipmentId, game::StorageBase::kMaxSerial);
  EXPECT_EQ(rec().equipmentStrList, (std::vector<std::string>{"0-4-0-1000000000"}));
  EXPECT_FALSE(FileExists());
  // One log line for each of the two refused grants.
  EXPECT_EQ(log.lines.size(), 2u);

  // The serial goes back to 0 so that only the full list can cause the refusal. Both lists are
  // filled to the same length to keep items and levels aligned.
  rec().equipmentId = 0;
  rec().equipmentStrList.assign(game::StorageBase::kMaxItems, "0-4-0-0");
  rec().equipmentLevelList.assign(game::StorageBase::kMaxItems, 1);
  EXPECT_EQ(EquipmentMgr::GetEqupmentByEquipStr("0-4-0"), "");
  EXPECT_EQ(rec().equipmentStrList.size(), game::StorageBase::kMaxItems);
  EXPECT_EQ(rec().equipmentId, 0);
}

TEST_F(EquipmentMgrTest, ItemsNotOwnedChangeNothing) {
  storage_test::LogCatcher log;
  // An item that is not found reads as level 1 and is logged, so callers get a usable level and
  // not an error value.
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel("0-4-0-5"), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "index==-1");
  // This item has the same kind but serial 1. The calls below must compare the whole id, or they
  // would change this item in place of the missing "0-4-0-5".
  Own("0-4-0");
  DropFile();
  EquipmentMgr::EqupmentAddLevel("0-4-0-5");
  EquipmentMgr::RemoveEquipmentStorage("0-4-0-5");
  EXPECT_FALSE(EquipmentMgr::WearEquipment("0-4-0-5"));
  EXPECT_FALSE(EquipmentMgr::UpgradeEquipment("0-4-0-5").ok);
  EXPECT_FALSE(EquipmentMgr::ResolveEquipment("0-4-0-5").ok);
  EXPECT_FALSE(FileExists());
  EXPECT_EQ(rec().equipmentStrList.size(), 1u);
}

TEST_F(EquipmentMgrTest, UpgradeRule) {
  const std::string id = Own("0-4-0", 1);
  auto r = EquipmentMgr::UpgradeEquipment(id);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.tip, EquipmentTips::upgradeNoMaterial);
  EXPECT_FALSE(EquipmentMgr::IsUpgradable(id));

  rec().coinNum = 100;
  // Scrolls are paid from the counter of the item's own type, here 4 for trousers. One scroll and
  // 100 coins are exactly the cost at level 1, so both counters end at 0.
  rec().scrollNumArr[4] = 1;
  EXPECT_TRUE(EquipmentMgr::IsUpgradable(id));
  DropFile();
  r = EquipmentMgr::UpgradeEquipment(id);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel(id), 2);
  EXPECT_EQ(rec().coinNum, 0);
  EXPECT_EQ(rec().scrollNumArr[4], 0);
  EXPECT_TRUE(FileMatchesRecord());

  // At the cap: the material test comes first.
  const std::string top = Own("0-5-0", 10);
  EXPECT_EQ(EquipmentMgr::UpgradeEquipment(top).tip, EquipmentTips::upgradeNoMaterial);
  // Exactly the clamped cost at the cap, 800 coins and 4 scrolls. The material test now passes,
  // the level limit is what refuses, and the coins must stay unspent.
  rec().coinNum = 800;
  rec().scrollNumArr[5] = 4;
  EXPECT_FALSE(EquipmentMgr::IsUpgradable(top));
  EXPECT_EQ(EquipmentMgr::UpgradeEquipment(top).tip, EquipmentTips::upgradeMax);
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel(top), 10);
  EXPECT_EQ(rec().coinNum, 800);
}

TEST_F(EquipmentMgrTest, ResolveRefundsAndEmptiesTheSlot) {
  const std::string id = Own("0-2-0", 5);
  ASSERT_TRUE(EquipmentMgr::WearEquipment(id));
  DropFile();
  auto r = EquipmentMgr::ResolveEquipment(id);
  EXPECT_TRUE(r.ok);
  // Four upgrades led to level 5, at 1 scroll and 100 coins each. The scrolls return to the
  // counter of type 2, the type of the resolved item.
  EXPECT_EQ(r.refundScrollNum, 4);
  EXPECT_EQ(r.refundCoinNum, 400);
  EXPECT_EQ(rec().scrollNumArr[2], 4);
  EXPECT_EQ(rec().coinNum, 400);
  // Resolving a worn item is allowed, but its slot must be cleared too, or it would go on naming
  // an item that is gone.
  EXPECT_EQ(rec().equipDic[2], "");
  EXPECT_TRUE(rec().equipmentStrList.empty());
  EXPECT_TRUE(rec().equipmentLevelList.empty());
  EXPECT_TRUE(FileMatchesRecord());
}

TEST_F(EquipmentMgrTest, ComposeRule) {
  const std::string a = Own("0-5-0", 1), b = Own("0-5-0", 4), c = Own("0-5-0", 7);
  DropFile();
  auto r = EquipmentMgr::ComposeEquipment({a, b, c});
  ASSERT_TRUE(r.ok);
  // Composing raises the quality by one and keeps the type. Own used serials 1 to 3, so the new
  // item gets 4, and it starts at level 1 whatever the materials' levels were.
  EXPECT_EQ(r.newId, "1-5-0-4");
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel(r.newId), 1);
  EXPECT_EQ(r.refundScrollNum, 0);  // the refund follows the first material, at level 1
  EXPECT_EQ(r.refundCoinNum, 0);
  EXPECT_EQ(rec().equipmentStrList, std::vector<std::string>{r.newId});
  EXPECT_TRUE(FileMatchesRecord());

  // The levelled item now comes first. Level 4 refunds 3 scrolls and 300 coins, and the three
  // materials count alike at that level: 9 and 900, although e and f are only level 1. The order
  // of the ids passed in therefore decides the refund.
  const std::string d = Own("0-0-1", 4), e = Own("0-0-1", 1), f = Own("0-0-1", 1);
  r = EquipmentMgr::ComposeEquipment({d, e, f});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(EquipmentMgr::GetEquipmentIcon(r.newId), "1-0-1");
  EXPECT_EQ(r.refundScrollNum, 9);
  EXPECT_EQ(r.refundCoinNum, 900);
  EXPECT_EQ(rec().scrollNumArr[0], 9);
  EXPECT_EQ(rec().coinNum, 900);
}

TEST_F(EquipmentMgrTest, ComposeRefusals) {
  const std::string r1 = Own("2-0-0"), r2 = Own("2-0-0"), r3 = Own("2-0-0");
  // Three matching, owned and unworn items: only their quality, already the highest, stands in the
  // way, hence a different tip from the cases below.
  EXPECT_EQ(EquipmentMgr::ComposeEquipment({r1, r2, r3}).tip, EquipmentTips::composeMax);
  const std::string a = Own("0-1-0"), b = Own("0-1-0"), c = Own("0-1-0"), other = Own("0-3-0");
  ASSERT_TRUE(EquipmentMgr::WearEquipment(c));
  // Each row breaks a rule while the rest of it stays plausible; the unowned id, for one, has the
  // right kind, so only the ownership check can refuse it.
  const std::vector<std::vector<std::string>> bad = {
      {a, b},           // too few
      {a, a, b},        // one item picked twice
      {a, b, c},        // one is worn
      {a, b, other},    // mixed kinds
      {a, b, "0-1-0-99"},  // not owned
      {a, b, b, b},
  };
  const size_t owned = rec().equipmentStrList.size();
  for (const auto& m : bad) {
    auto r = EquipmentMgr::ComposeEquipment(m);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tip, EquipmentTips::composeNoMaterial);
  }
  // A refusal must consume none of the materials.
  EXPECT_EQ(rec().equipmentStrList.size(), owned);
}

TEST_F(EquipmentMgrTest, WearingAndSorting) {
  const std::string n1 = Own("0-5-0"), n2 = Own("0-5-0"), ring = Own("0-1-0"), rare = Own("2-4-0"),
                    exW = Own("1-0-2"), exW0 = Own("1-0-0"), weapon = Own("0-0-1");
  DropFile();
  ASSERT_TRUE(EquipmentMgr::WearEquipment(n1));
  EXPECT_TRUE(FileMatchesRecord());
  // Both items have type 5 and share one slot, so wearing the second puts the first back among the
  // unworn.
  ASSERT_TRUE(EquipmentMgr::WearEquipment(n2));
  EXPECT_FALSE(EquipmentMgr::IsPlayerEquip(n1));
  EXPECT_TRUE(EquipmentMgr::IsPlayerEquip(n2));
  // Sorted by quality from high to low, then by type and by third number from low to high: 2-4-0,
  // 1-0-0, 1-0-2, 0-0-1, 0-1-0, 0-5-0. The worn n2 is left out.
  EXPECT_EQ(EquipmentMgr::GetAllUnEquipment(), (std::vector<std::string>{rare, exW0, exW, weapon, ring, n1}));
  DropFile();
  EXPECT_TRUE(EquipmentMgr::TakeOffEquipment(5));
  EXPECT_TRUE(FileMatchesRecord());
  EXPECT_EQ(rec().equipDic[5], "");
  // Slots run from 0 to 5, so 6 and -1 lie just outside either end.
  EXPECT_FALSE(EquipmentMgr::TakeOffEquipment(6));
  EXPECT_FALSE(EquipmentMgr::TakeOffEquipment(-1));
}

TEST_F(EquipmentMgrTest, OddRecordItemsAreLeftOutOfTheList) {
  rec().equipmentStrList = {"0-4-0-1", "junk", "7-7-7-7", "0-2-0-2"};
  // The missing level belongs to the last item, "0-2-0-2". It is valid by its id, yet without a
  // level it is neither listed nor wearable, while a plain level query still answers 1.
  rec().equipmentLevelList = {1, 1, 1};  // one level missing
  EXPECT_EQ(EquipmentMgr::GetAllUnEquipment(), (std::vector<std::string>{"0-4-0-1"}));
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel("0-2-0-2"), 1);
  EXPECT_FALSE(EquipmentMgr::WearEquipment("0-2-0-2"));
  // A new item realigns the two lists.
  const std::string id = EquipmentMgr::GetEqupmentByEquipStr("0-0-0");
  EXPECT_EQ(rec().equipmentStrList.size(), rec().equipmentLevelList.size());
  EXPECT_EQ(EquipmentMgr::GetEquipmentLevel(id), 1);
}

}  // namespace

namespace {

// An edited save may give an item any level: past the kind's table it counts as the top level,
// for the bonus it gives, its refund and its upgrade alike.
TEST_F(EquipmentMgrTest, ALevelPastTheTableCountsAsTheTopLevel) {
  // INT32_MAX and its neighbour catch arithmetic on the raw level, where adding one could
  // overflow; 1000 is an ordinary value past the table.
  for (int32_t odd : {INT32_MAX, INT32_MAX - 1, 1000}) {
    // A fresh record per round leaves a single item, so back() below is the level of the worn one.
    rec() = game::StorageBase();
    const std::string top = Own("0-0-0", EquipmentMgr::GetMaxLevel("0-0-0-0"));
    ASSERT_TRUE(EquipmentMgr::WearEquipment(top));
    const game::EquipmentPropAdd atTop = EquipmentMgr::GetEquipmentPropAdd();
    const int32_t refundAtTop = EquipmentMgr::GetResolveCoinNum(top);
    rec().equipmentLevelList.back() = odd;
    EXPECT_EQ(EquipmentMgr::GetEquipmentLevel(top), EquipmentMgr::GetMaxLevel(top)) << odd;
    EXPECT_EQ(EquipmentMgr::GetEquipmentPropAdd().atk, atTop.atk) << odd;
    EXPECT_EQ(EquipmentMgr::GetResolveCoinNum(top), refundAtTop) << odd;
    // Full counters get past the material test, which comes first, so the answer shows the level
    // limit.
    rec().coinNum = rec().scrollNumArr[0] = INT32_MAX;
    EXPECT_EQ(EquipmentMgr::UpgradeEquipment(top).tip, EquipmentTips::upgradeMax) << odd;
  }
}

}  // namespace
