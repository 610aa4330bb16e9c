// Actions that run a rule and then the reward popup write the file once, and that write holds
// both: a crash can no longer restart the idle pile without paying it.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/screens/hang_up_view.h"
#include "game/screens/main_view.h"
#include "game/progression/all_global.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "game/services/sdk.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

class SaveBatchScreenTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Frames(90);  // loading, then the menu
  }
  void TearDown() override {
    pexa::StorageMgr::UseFiles(nullptr);
    ShellFixture::TearDown();
  }
};

TEST_F(SaveBatchScreenTest, IdleCollectionWritesTheRestartAndTheRewardTogether) {
  auto& s = game::allGlobal::storage;
  s.hangUpBeginTime = engine::Clock::Now() - 5 * 3600000;
  const int coinsBefore = s.coinNum;
  game::HangUpView* view = pexa::Stage::AddViewCom<game::HangUpView>();
  ASSERT_NE(view, nullptr);
  Frames(1);
  auto files = std::make_shared<testing_support::RecordingStorageFiles>();
  pexa::StorageMgr::UseFiles(files);
  view->Collect();
  EXPECT_EQ(files->FileWrites(), 1);
  Frames(3);  // the popup starts and shows; nothing more to write
  EXPECT_EQ(files->FileWrites(), 1);
  EXPECT_GT(s.coinNum, coinsBefore);
  EXPECT_EQ(storage_test::ReadFile(dataDir_ / "save"), storage_test::kBom + s.ToJsonText());
}

}  // namespace
