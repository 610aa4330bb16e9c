// A shop purchase and what it pays reach the file in one write that holds both: no crash
// between the two can keep the price and lose the goods.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/progression/shop_rules.h"
#include "game/screens/chest_views.h"
#include "game/screens/shop_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

class ShopSaveTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Frames(90);  // loading, then the menu
    shop_ = pexa::Stage::AddViewCom<game::ShopView>();
    Frames(2);
    files_ = std::make_shared<testing_support::RecordingStorageFiles>();
    pexa::StorageMgr::UseFiles(files_);
  }
  void TearDown() override {
    pexa::StorageMgr::UseFiles(nullptr);
    ShellFixture::TearDown();
  }
  void ExpectFileHoldsTheRecord() {
    EXPECT_EQ(storage_test::ReadFile(dataDir_ / "save"), storage_test::kBom + game::allGlobal::storage.ToJsonText());
  }
  game::ShopView* shop_ = nullptr;
  std::shared_ptr<testing_support::RecordingStorageFiles> files_;
};

TEST_F(ShopSaveTest, ADailyOfferAndItsRewardAreOneWrite) {
  auto& s = game::allGlobal::storage;
  ASSERT_NE(shop_, nullptr);
  s.coinNum = 6000;  // slot 0 is always 20 diamonds for 5000 coins
  shop_->OnDaily(0);
  EXPECT_EQ(files_->FileWrites(), 1);
  EXPECT_EQ(s.coinNum, 1000);
  EXPECT_EQ(s.diamondNum, 20);
  ExpectFileHoldsTheRecord();
  shop_->OnDaily(0);  // sold out: nothing to write
  Frames(3);
  EXPECT_EQ(files_->FileWrites(), 1);
  EXPECT_EQ(s.coinNum, 1000);
}

TEST_F(ShopSaveTest, APaidChestAndItsItemAreOneWrite) {
  auto& s = game::allGlobal::storage;
  ASSERT_NE(shop_, nullptr);
  s.diamondNum = 100;
  shop_->OnNormalChest();
  EXPECT_EQ(files_->FileWrites(), 1);
  EXPECT_EQ(s.diamondNum, 0);
  ASSERT_EQ(s.equipmentStrList.size(), 1u);
  ExpectFileHoldsTheRecord();
  // The reveal shows that item and writes nothing more.
  Frames(game::ChestViewBase::kRevealFrames + 5);
  EXPECT_EQ(files_->FileWrites(), 1);
  EXPECT_EQ(s.equipmentStrList.size(), 1u);
}

}  // namespace
