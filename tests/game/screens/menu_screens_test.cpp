// The menu's screens in process on a booted headless game: the reward rows, the switches and
// the sound manager, and rules that one press must never pay twice.
#include <gtest/gtest.h>

#include "app/script_driver.h"
#include "engine/core/screen.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "game/common/text_table.h"
#include "game/progression/prop_type.h"
#include "game/screens/age_view.h"
#include "game/screens/hang_up_view.h"
#include "game/screens/main_view.h"
#include "game/screens/menu_view.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/prop_get_view.h"
#include "game/screens/screen_texts.h"
#include "game/screens/equipment_present_view.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/setting_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/ui_invariants.h"

namespace {

using testing_support::ParseDumpUi;
using testing_support::UiLine;

class MenuScreensTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    if (!keepAgeNotice_) game::allGlobal::ageView.Reset();  // no notice unless a test wants it
    Frames(62);
  }
  void TearDown() override {
    ShellFixture::TearDown();
  }
  std::vector<UiLine> Ui() { return ParseDumpUi(app::DumpUiLines()); }
  bool keepAgeNotice_ = false;
};

class AgeNoticeTest : public MenuScreensTest {
 protected:
  void SetUp() override {
    keepAgeNotice_ = true;
    MenuScreensTest::SetUp();
  }
};

TEST_F(AgeNoticeTest, PendingAtLaunchShowsOverTheFirstMenuAndNeverAgainOnceDismissed) {
  ASSERT_EQ(Screens<game::AgeView>().size(), 1u);
  EXPECT_TRUE(game::allGlobal::ageView);
  // It blocks the menu: the tap bar and buttons beneath are covered by its layer.
  testing_support::UiInvariantOptions o;
  o.buttons = {"loadingView/sure"};
  for (const std::string& p : testing_support::CheckUiInvariants(Ui(), o)) ADD_FAILURE() << p;
  Screens<game::AgeView>()[0]->Dismiss();
  Frames(1);
  EXPECT_FALSE(game::allGlobal::ageView);
  game::allGlobal::stageSc->GameBegin(1);
  Frames(2);
  game::allGlobal::stageSc->EnterMainView();
  Frames(2);
  EXPECT_EQ(Screens<game::MainView>().size(), 1u);
  EXPECT_TRUE(Screens<game::AgeView>().empty());
}

TEST_F(MenuScreensTest, SevenRewardsLayOutAsRowsOfFiveAndTwoCentredInTheBand) {
  ASSERT_EQ(Screens<game::MainView>().size(), 1u);
  game::PropList list;
  for (int i = 0; i < 7; ++i) list.push_back({game::PropType::coin, "", 10 * (i + 1)});
  bool closed = false;
  game::PropGetView::Open(list, [&closed] { closed = true; });
  Frames(1);
  EXPECT_EQ(game::allGlobal::storage.coinNum, 280) << "granted when it opens";
  std::vector<UiLine> frames;
  for (const UiLine& u : Ui())
    if (u.picture == "equipmentView/epic") frames.push_back(u);
  ASSERT_EQ(frames.size(), 7u);
  const float w = frames[0].w, h = frames[0].h;
  EXPECT_NEAR(h, 100, 0.5);
  const float bandTop = 1334 / 2.0f - 125;
  const float left = (750 - 5 * w - 4 * 30) / 2;
  const float top = bandTop + (250 - 2 * h - 20) / 2;
  for (int j = 0; j < 7; ++j) {
    EXPECT_NEAR(frames[j].x, left + (j % 5) * (w + 30), 0.5) << j;
    EXPECT_NEAR(frames[j].y, top + (j / 5) * (h + 20), 0.5) << j;
  }
  testing_support::UiInvariantOptions o;
  std::vector<UiLine> ui = Ui();
  for (const std::string& p : testing_support::CheckUiInvariants(ui, o)) ADD_FAILURE() << p;
  // It says what it is, dims what is behind it and says how to go on.
  const UiLine* title = testing_support::FindPicture(ui, "propGetView/rewardTitle");
  const UiLine* dim = testing_support::FindPicture(ui, "mainView/mask");
  const UiLine* hint = testing_support::FindText(ui, game::Text(game::screenTexts::kTapToGoOn));
  ASSERT_TRUE(title && dim && hint);
  EXPECT_LT(title->y + title->h, bandTop) << "the title stands above the band";
  EXPECT_GT(hint->y, bandTop + 250) << "the hint below it";
  EXPECT_TRUE(dim->x <= 0 && dim->y <= 0 && dim->w >= 750 && dim->h >= 1334) << "the dimming covers the stage";
  // A tap anywhere closes it and runs the closing callback once.
  Screens<game::PropGetView>()[0]->Close();
  Frames(1);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(Screens<game::PropGetView>().empty());
}

// A gift names what it gives: the item's quality ribbon and its name under the tile, between the
// tile and the confirm button.
TEST_F(MenuScreensTest, AGiftNamesTheItemAndItsQuality) {
  for (const char* kind : {"0-0-0", "2-5-0"}) {
    SCOPED_TRACE(kind);
    auto* v = pexa::Stage::AddViewCom<game::EquipmentPresentView>();
    v->presentEquipmentStr = std::string(kind) + "-99";
    Frames(2);
    std::vector<UiLine> ui = Ui();
    const game::EquipmentCfgRow* row = game::EquipmentMgr::GetEquipmentCfgData(v->presentEquipmentStr);
    ASSERT_TRUE(row);
    const UiLine* name = testing_support::FindText(ui, game::Text(row->name));
    const UiLine* ribbon = testing_support::FindPicture(
        ui, "equipmentView/" + game::EquipmentMgr::GetEquipmentQua(v->presentEquipmentStr) + "Tag");
    const UiLine* sure = testing_support::FindPicture(ui, "shopView/sureBtn");
    ASSERT_TRUE(name && ribbon && sure);
    EXPECT_LT(ribbon->y + ribbon->h, name->y + 1) << "the ribbon over the name";
    EXPECT_LT(name->y + name->h, sure->y) << "both above the button";
    testing_support::UiInvariantOptions o;
    for (const std::string& p : testing_support::CheckUiInvariants(ui, o)) ADD_FAILURE() << p;
    v->Close();
    Frames(1);
  }
}

TEST_F(MenuScreensTest, TabScreensOpenUnderTheBarAndCloseWhenTheTabIsLeft) {
  auto menus = Screens<game::MenuView>();
  ASSERT_EQ(menus.size(), 1u);
  game::MenuView* menu = menus[0];
  engine::GameObject* root = pexa::Stage::stageSp.Get()->gameobject();
  for (game::MainBtnState tab : {game::MainBtnState::shop, game::MainBtnState::equip, game::MainBtnState::talent}) {
    menu->OnTabClick(tab);
    Frames(1);
    EXPECT_EQ(menu->btnState, tab);
    EXPECT_EQ(menu->OpenScreenCount(), 1u) << static_cast<int>(tab);
    // Main view, level select, the tab's screen, then the bar on top.
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_NE(root->GetChild(3)->GetComponent<game::MenuView>(), nullptr);
    EXPECT_EQ(root->GetChild(2)->GetComponent<game::MenuView>(), nullptr);
  }
  // The selected tab again: back to the level select, its screen destroyed.
  menu->OnTabClick(game::MainBtnState::talent);
  Frames(1);
  EXPECT_EQ(menu->btnState, game::MainBtnState::combat);
  EXPECT_EQ(menu->OpenScreenCount(), 0u);
  EXPECT_EQ(root->childCount(), 3);
  // Combat while selected and the locked tab open nothing.
  menu->OnTabClick(game::MainBtnState::combat);
  Frames(1);
  EXPECT_EQ(menu->btnState, game::MainBtnState::combat);
  EXPECT_EQ(root->childCount(), 3);
}

TEST_F(MenuScreensTest, SwitchesFlipTheSoundManagerAndTheSaveTogether) {
  auto* view = pexa::Stage::AddViewCom<game::SettingView>();
  Frames(1);
  view->FlipSound();
  EXPECT_FALSE(pexa::SoundMgr::soundEnable());
  EXPECT_FALSE(game::allGlobal::storage.soundEnable);
  view->FlipMusic();
  EXPECT_FALSE(pexa::SoundMgr::musicEnable());
  view->FlipMusic();
  EXPECT_TRUE(pexa::SoundMgr::musicEnable());
  EXPECT_TRUE(game::allGlobal::storage.musicEnable);
}

TEST_F(MenuScreensTest, OnePopupPaysOnceWhateverIsPressed) {
  // Two video presses before the first answer: the coin offer pays once and moves once.
  auto* coin = pexa::Stage::AddViewCom<game::CoinGetView>();
  Frames(1);
  coin->OnVideo();
  coin->OnVideo();
  Frames(3);
  EXPECT_EQ(game::allGlobal::storage.coinNum, 5000);
  EXPECT_EQ(game::allGlobal::storage.coinGetTime, 1);
  EXPECT_TRUE(Screens<game::CoinGetView>().empty());

  // Collect pressed twice on one idle screen: the pile is paid once.
  clock().Advance(2 * 3600000);
  auto* idle = pexa::Stage::AddViewCom<game::HangUpView>();
  Frames(1);
  idle->Collect();
  idle->Collect();
  Frames(2);
  EXPECT_EQ(game::allGlobal::storage.coinNum, 5000 + 240);
  EXPECT_EQ(Screens<game::PropGetView>().size(), 1u);
}

TEST_F(MenuScreensTest, StaminaOfferRefillsToTheCap) {
  game::allGlobal::storage.phyNum = 3;
  auto* phy = pexa::Stage::AddViewCom<game::PhyGetView>();
  Frames(1);
  phy->OnVideo();
  Frames(2);
  EXPECT_EQ(game::allGlobal::storage.phyNum, 30);
}

}  // namespace
