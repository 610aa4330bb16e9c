// Every player action that changes the record in several steps reaches the file in one write,
// and that write holds the whole result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/progression/equipment_mgr.h"
#include "game/progression/hang_up_rules.h"
#include "game/progression/prop_type.h"
#include "game/progression/shop_rules.h"
#include "game/progression/talent_mgr.h"
#include "tests/game/progression/progression_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

using game::EquipmentMgr;
using game::PropType;
using game::ShopRules;

// Counts the file writes of one player action by putting a recording file layer under the storage
// manager while it runs. Setup happens outside the recorder, so only the action's own writes are
// counted. Comparing the file with the record afterwards shows that the single write came after
// the last change, and not halfway through. The actions chosen contain steps that also save when
// called alone, such as granting an item or rolling idle hours.
class SaveBatchActionTest : public progression_test::ProgressionFixture {
 protected:
  // Runs one action with a recorder in place and returns how many files it wrote.
  int WritesOf(const std::function<void()>& action) {
    // Shared ownership keeps the recorder alive after the storage manager lets go of it, so its
    // count can still be read.
    auto files = std::make_shared<testing_support::RecordingStorageFiles>();
    pexa::StorageMgr::UseFiles(files);
    action();
    pexa::StorageMgr::UseFiles(nullptr);
    return files->FileWrites();
  }
};

TEST_F(SaveBatchActionTest, ComposeWritesOnce) {
  const std::string a = Own("0-0-1", 4), b = Own("0-0-1"), c = Own("0-0-1");
  Own("2-3-0");  // an unrelated item stays
  game::EquipmentRuleResult r;
  EXPECT_EQ(WritesOf([&] { r = EquipmentMgr::ComposeEquipment({a, b, c}); }), 1);
  ASSERT_TRUE(r.ok);
  // The composed item and the unrelated one remain, so the three materials are gone.
  EXPECT_EQ(rec().equipmentStrList.size(), 2u);
  EXPECT_TRUE(FileMatchesRecord()) << "the one write holds the result, the refund and no materials";
}

TEST_F(SaveBatchActionTest, EveryMultiStepActionWritesOnce) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> action;
  };
  // Filled by a case's setup and read by its action. Both capture it by reference, so it must
  // outlive the table.
  std::string item;
  const Case cases[] = {
      {"new item", [this] {}, [] { EquipmentMgr::GetEqupmentByEquipStr("1-2-0"); }},
      {"upgrade",
       [&] {
         item = Own("0-4-0", 3);
         rec().coinNum = 10000;
         rec().scrollNumArr[4] = 10;
       },
       [&] { ASSERT_TRUE(EquipmentMgr::UpgradeEquipment(item).ok); }},
      {"resolve",
       [&] {
         item = Own("0-4-0", 5);
         // Worn first, so that resolving has to empty the slot as well as remove the item and pay
         // the refund.
         EquipmentMgr::WearEquipment(item);
       },
       [&] { ASSERT_TRUE(EquipmentMgr::ResolveEquipment(item).ok); }},
      {"normal chest", [this] { rec().normalChestContinueNum = 3; }, [] { ASSERT_FALSE(ShopRules::OpenNormalChest().empty()); }},
      {"nice chest", [this] { rec().niceChestContinueNum = 10; }, [] { ASSERT_FALSE(ShopRules::OpenNiceChest().empty()); }},
      {"reward list",
       [] {},
       [this] {
         // Two items, scrolls and experience in one list, each of which changes the record in its
         // own way, must still end in one write.
         game::GrantPropList({{PropType::coin, "", 100},
                              {PropType::exp, "", 5000},
                              {PropType::scroll, "2", 3},
                              {PropType::equip, "1-1-0", 1},
                              {PropType::equip, "0-5-0", 1},
                              {PropType::key, "", 1}});
       }},
      {"idle collection with hours to roll",
       [this] {
         // Five hours are left unrolled, so Collect has to roll them, pay them and restart the
         // clock within the same write.
         rec().hangUpBeginTime = engine::Clock::Now();
         rec().hangUpScrollList.fill(-2);
         clock().Advance(5 * 3600000);
       },
       [] { ASSERT_FALSE(game::HangUpRules::Collect().empty()); }},
      {"daily offer bought",
       [this] {
         // The day's offers are drawn here, so that the write of the refresh is not counted with
         // the purchase.
         ShopRules::FreshDailyCheck();
         rec().coinNum = 100000;
         rec().diamondNum = 100000;
       },
       [] { ASSERT_EQ(ShopRules::BuyDailyOffer(0).outcome, game::DailyBuyOutcome::bought); }},
      {"gift pack video", [this] { rec().level = 5; }, [] { ASSERT_TRUE(ShopRules::OnPreferVideoWatched(3).watched); }},
  };
  // The cases share one record and run in order, so each setup must set whatever its action
  // depends on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    // Saves what the setup changed, so that any later difference in the file belongs to the
    // action.
    pexa::StorageMgr::Save();
    const std::string before = storage_test::ReadFile(dataDir_ / "save");
    EXPECT_EQ(WritesOf(c.action), 1);
    EXPECT_TRUE(FileMatchesRecord());
    // Guards against an action that writes once but changes nothing.
    EXPECT_NE(storage_test::ReadFile(dataDir_ / "save"), before);
  }
}

TEST_F(SaveBatchActionTest, GiftPackVideoWritesProgressAndRewardOnce) {
  rec().level = 15;
  bool granted = false;
  const int writes = WritesOf([&] {
    ShopRules::PressPrefer(1, [&](const game::PreferResult& r) {
      // The grant runs inside the callback, and its changes must join the video progress in the
      // same write.
      game::GrantPropList(r.rewards);  // what the reward popup does when it opens
      granted = !r.rewards.empty();
    });
    // The video is reported as watched during these updates, so they have to run inside the
    // recorded action.
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      game::sdk::Update(0.02f);
    }
  });
  EXPECT_TRUE(granted);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(rec().perferRewardHasGet[0]);
  EXPECT_TRUE(FileMatchesRecord());
}

}  // namespace
