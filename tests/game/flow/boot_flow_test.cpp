// The shell end to end on a headless engine: loading, the menu, the stamina loop, the back
// key, the services' overlay and the start of a run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/common/text_table.h"
#include "game/screens/loading_view.h"
#include "game/screens/main_view.h"
#include "game/screens/combat_view.h"
#include "game/screens/menu_view.h"
#include "game/screens/age_view.h"
#include "game/services/demo_ad_provider.h"
#include "game/services/sdk.h"
#include "game/screens/sdk_overlay.h"
#include "game/progression/all_global.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/shell_fixture.h"

namespace {

using storage_test::ReadFile;

class BootFlowTest : public testing_support::ShellFixture {
 protected:
  BootFlowTest() { bootLater_ = true; }
  // The frame at which the menu first shows, counting from the first frame after Boot.
  int FramesUntilMenu(int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (!Screens<game::MainView>().empty()) return f;
    }
    return -1;
  }
  // The text node showing exactly `text` on the overlay layer.
  pexa::Text2D* OverlayText(const std::string& text) {
    pexa::Image2D* layer = game::SdkOverlay::layer();
    if (!layer) return nullptr;
    for (engine::UiText* t : layer->gameobject()->GetComponentsInChildren<engine::UiText>())
      if (t->text() == text && !t->gameObject()->IsDestroyed())
        return dynamic_cast<pexa::Text2D*>(pexa::Sprite2D::Of(t->gameObject()));
    return nullptr;
  }
  void Tap(pexa::Sprite2D* node) {
    ASSERT_NE(node, nullptr);
    engine::Vec2 px = pexa::Stage::StageToScreen(node->globalCetPos());
    eng().input().Push({engine::InputEventType::PointerDown, px});
    eng().input().Push({engine::InputEventType::PointerUp, px});
    Frames(1);
  }
};

TEST_F(BootFlowTest, LoadingFillsItsBarThenTheMenuOpensAtThe61stFrame) {
  Boot();
  Frames(1);
  auto loading = Screens<game::LoadingView>();
  ASSERT_EQ(loading.size(), 1u);
  EXPECT_TRUE(Screens<game::MainView>().empty());
  int menuAt = FramesUntilMenu();
  EXPECT_EQ(menuAt + 1, 61) << "the menu opens at the 61st frame";
  EXPECT_TRUE(Screens<game::LoadingView>().empty());
  // Main view, then level select, then tab bar, and the age notice pending at launch on top.
  auto* root = pexa::Stage::stageSp.Get();
  ASSERT_EQ(root->gameobject()->childCount(), 4);
  EXPECT_NE(root->gameobject()->GetChild(0)->GetComponent<game::MainView>(), nullptr);
  EXPECT_NE(root->gameobject()->GetChild(1)->GetComponent<game::CombatView>(), nullptr);
  EXPECT_NE(root->gameobject()->GetChild(2)->GetComponent<game::MenuView>(), nullptr);
  EXPECT_NE(root->gameobject()->GetChild(3)->GetComponent<game::AgeView>(), nullptr);
}

TEST_F(BootFlowTest, LoadingScreenLayout) {
  Boot();
  Frames(2);
  ASSERT_EQ(Screens<game::LoadingView>().size(), 1u);
  pexa::Image2D* view = Screens<game::LoadingView>()[0]->pr();
  std::vector<pexa::Sprite2D*> nodes;
  for (engine::Transform* ch : view->gameobject()->transform().children())
    nodes.push_back(pexa::Sprite2D::Of(ch->gameObject()));
  ASSERT_EQ(nodes.size(), 4u);  // bg, logo, progress (holding the bar), notice
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  EXPECT_NEAR(nodes[0]->width(), w, 0.01);
  EXPECT_NEAR(nodes[0]->height(), h, 0.01);
  EXPECT_NEAR(nodes[1]->globalCetPos().x, w / 2, 0.5);
  EXPECT_NEAR(nodes[1]->globalCetPos().y, nodes[1]->height() / 2 + 50, 0.5);
  EXPECT_NEAR(nodes[2]->globalCetPos().x, w / 2, 0.5);
  EXPECT_NEAR(nodes[2]->globalCetPos().y, h * 0.6f, 0.5);
  auto* bar = pexa::Sprite2D::Of(nodes[2]->gameobject()->GetChild(0));
  ASSERT_NE(bar, nullptr);
  // Grows from its left edge, which sits where a centred bar would start.
  EXPECT_NEAR(bar->globalPos().x, nodes[2]->globalLuPos().x + (nodes[2]->width() - bar->width()) / 2, 0.5);
  float before = bar->scaleX();
  Frames(30);
  EXPECT_NEAR(bar->scaleX() - before, 0.5f, 1e-4);
  auto* notice = dynamic_cast<pexa::Text2D*>(nodes[3]);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), game::LoadingView::NoticeText());
  EXPECT_NEAR(notice->globalRdPos().y, h - 10, 0.5);
  EXPECT_NEAR(notice->globalCetPos().x, w / 2, 0.5);
}

TEST_F(BootFlowTest, FreshBootWritesNoFileAndDumpsTheDefaults) {
  Boot();
  ASSERT_GT(FramesUntilMenu(), 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save"));
  game::StorageBase defaults;  // both moments are the boot's
  defaults.lastRecoverPhyTime = defaults.hangUpBeginTime = kStartMs;
  EXPECT_EQ(game::DumpSaveLine(), defaults.ToJsonText());
}

TEST_F(BootFlowTest, SaveThatCannotBeReadIsToldOnceOnScreenAndNeverReplaced) {
  std::filesystem::create_directory(dataDir_ / "save");
  storage_test::WriteFile(dataDir_ / "save" / "inside", "kept");
  storage_test::LogCatcher log;
  Boot();
  Frames(1);
  EXPECT_NE(OverlayText(game::Text(game::StageSc::kSaveUnreadableTip)), nullptr);
  ASSERT_GT(FramesUntilMenu(), 0);
  // The session plays on: the novice flag and stamina change the record, none reaches the disk.
  game::allGlobal::storage.coinNum = 500;
  EXPECT_FALSE(pexa::StorageMgr::Save());
  Frames(120);
  EXPECT_EQ(OverlayText(game::Text(game::StageSc::kSaveUnreadableTip)), nullptr) << "a tip, gone after a moment, not shown again";
  EXPECT_TRUE(std::filesystem::is_directory(dataDir_ / "save"));
  EXPECT_EQ(ReadFile(dataDir_ / "save" / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save.corrupt"));
  const auto said = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("will not be saved") != std::string::npos;
  });
  EXPECT_EQ(said, 1);
}

// The clock was set forward, the game saved, the clock set back: at start both moments come
// back to now, in the file too, even with nothing else to save (stamina at the cap).
TEST_F(BootFlowTest, MomentsLeftInTheFutureComeBackToNowAtStart) {
  game::StorageBase old;
  old.lastRecoverPhyTime = kStartMs + 11LL * 24 * 3600000;
  old.hangUpBeginTime = kStartMs + 3600000;
  old.coinNum = 1234;
  storage_test::WriteFile(dataDir_ / "save", storage_test::kBom + old.ToJsonText());
  Boot();
  Frames(1);
  const game::StorageBase& s = game::allGlobal::storage;
  EXPECT_EQ(s.coinNum, 1234);
  EXPECT_LE(s.lastRecoverPhyTime, kStartMs + 1000);
  EXPECT_LE(s.hangUpBeginTime, kStartMs + 1000);
  EXPECT_EQ(ReadFile(dataDir_ / "save"), storage_test::kBom + s.ToJsonText());
}

TEST_F(BootFlowTest, ReadableSaveShowsNoTip) {
  Boot();
  Frames(1);
  EXPECT_EQ(OverlayText(game::Text(game::StageSc::kSaveUnreadableTip)), nullptr);
}

TEST_F(BootFlowTest, StaminaLoopRecoversAndSavesWhileTheMenuShows) {
  game::StorageBase old;
  old.phyNum = 10;
  old.lastRecoverPhyTime = kStartMs - 20 * 60000;  // 20 minutes ago: one point
  storage_test::WriteFile(dataDir_ / "save", storage_test::kBom + old.ToJsonText());
  Boot();
  ASSERT_GT(FramesUntilMenu(), 0);
  Frames(50);  // the loop checks once a second
  EXPECT_EQ(game::allGlobal::storage.phyNum, 11);
  EXPECT_NE(ReadFile(dataDir_ / "save").find("\"phyNum\":11,"), std::string::npos);
  const int64_t moment = game::allGlobal::storage.lastRecoverPhyTime;

  // A clock set back gives nothing; the moment comes back to the clock and is saved, so that
  // recovery counts from now instead of waiting for the old moment to come round again.
  clock().Advance(-3600000);
  Frames(60);
  EXPECT_EQ(game::allGlobal::storage.phyNum, 11);
  EXPECT_LT(game::allGlobal::storage.lastRecoverPhyTime, moment - 3500000);
  EXPECT_NE(ReadFile(dataDir_ / "save").find("\"lastRecoverPhyTime\":" +
                                              std::to_string(game::allGlobal::storage.lastRecoverPhyTime)),
            std::string::npos);
  Frames(15 * 60 * 60 + 60);  // a quarter of an hour from the clock set back
  EXPECT_EQ(game::allGlobal::storage.phyNum, 12);
}

TEST_F(BootFlowTest, BackKeyAsksBeforeQuitting) {
  Boot();
  ASSERT_GT(FramesUntilMenu(), 0);
  eng().input().Push({engine::InputEventType::BackKey, {0, 0}});
  Frames(1);
  ASSERT_TRUE(game::SdkOverlay::exitAsked());
  EXPECT_NE(OverlayText("确定退出游戏吗？"), nullptr);
  Tap(OverlayText("取消"));
  EXPECT_FALSE(game::SdkOverlay::exitAsked());
  EXPECT_FALSE(eng().quitRequested());

  eng().input().Push({engine::InputEventType::BackKey, {0, 0}});
  Frames(1);
  Tap(OverlayText("确定"));
  EXPECT_TRUE(eng().quitRequested());
}

TEST_F(BootFlowTest, DemoVideoOverlaySurvivesClearingTheStage) {
  game::sdk::SetMode(game::AdsMode::demo);
  Boot();
  ASSERT_GT(FramesUntilMenu(), 0);
  int rewards = 0;
  game::sdk::ShowVideo([&] { ++rewards; });
  Frames(1);
  ASSERT_NE(OverlayText("广告视频播放中"), nullptr);
  game::allGlobal::stageSc->EnterMainView();  // clears every screen and timer
  Frames(100);
  EXPECT_NE(OverlayText("广告视频播放中"), nullptr);
  Frames(160);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(OverlayText("广告视频播放中"), nullptr);

  // Closing early gives nothing.
  game::sdk::ShowVideo([&] { ++rewards; });
  Frames(10);
  Tap(OverlayText("关闭"));
  Frames(300);
  EXPECT_EQ(rewards, 1);
}

TEST_F(BootFlowTest, FirstRunMarksTheNoviceScreenShownAndSaves) {
  Boot();
  ASSERT_GT(FramesUntilMenu(), 0);
  game::allGlobal::stageSc->GameBegin(1);
  Frames(1);
  EXPECT_TRUE(Screens<game::MainView>().empty());
  engine::Ref<engine::GameObject> runLevel(eng().scene().Find("Level"));
  EXPECT_TRUE(runLevel);
  Frames(2);
  EXPECT_TRUE(game::allGlobal::storage.hasShowNovice);
  EXPECT_NE(ReadFile(dataDir_ / "save").find("\"hasShowNovice\":true"), std::string::npos);
  // The menu again: the run's objects are gone and the stamina loop still runs.
  game::allGlobal::stageSc->EnterMainView();
  Frames(1);
  EXPECT_FALSE(runLevel) << "the run's objects are gone";
  EXPECT_EQ(Screens<game::MainView>().size(), 1u);
}

}  // namespace
