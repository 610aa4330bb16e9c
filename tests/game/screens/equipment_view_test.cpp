// The equipment page in process, on the booted shell: what the script driver cannot see (the
// 3D model and its turn) and the page's content height.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "framework/stage.h"
#include "game/screens/equipment_present_view.h"
#include "game/screens/equipment_view.h"
#include "game/screens/talent_view.h"
#include "game/screens/main_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "tests/support/shell_fixture.h"

namespace {

class EquipmentViewTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    for (int f = 0; f < 200 && game::globalSc::mainView.Empty(); ++f) Frames(1);
    ASSERT_FALSE(game::globalSc::mainView.Empty());
  }
  void TearDown() override {
    ShellFixture::TearDown();
  }
  game::EquipmentView* Open() {
    game::EquipmentView* v = pexa::Stage::AddViewCom<game::EquipmentView>();
    Frames(2);
    return v;
  }
  void Pointer(engine::InputEventType type, engine::Vec2 stagePos) {
    eng().input().Push({type, pexa::Stage::StageToScreen(stagePos)});
    Frames(1);
  }
};

TEST_F(EquipmentViewTest, DraggingAcrossTheTurnAreaTurnsTheModelTheOtherWay) {
  game::EquipmentView* v = Open();
  ASSERT_NE(v, nullptr);
  engine::GameObject* model = v->player();
  ASSERT_NE(model, nullptr);
  // A screen model: drawn over the canvas, and never falling.
  EXPECT_EQ(model->layer(), 5);
  EXPECT_TRUE(model->GetComponentsInChildren<engine::Rigidbody>().empty());
  const float midY = pexa::Stage::height() * 300 / 1334 - 40 - 125 + 125 / 2.0f + 165;  // the middle slot row
  Pointer(engine::InputEventType::PointerDown, {300, midY});
  Pointer(engine::InputEventType::PointerMove, {350, midY});
  Pointer(engine::InputEventType::PointerMove, {400, midY});
  EXPECT_NEAR(v->PlayerYaw(), -100, 0.01);
  Pointer(engine::InputEventType::PointerUp, {400, midY});
  Pointer(engine::InputEventType::PointerMove, {500, midY});  // released: no more turning
  EXPECT_NEAR(v->PlayerYaw(), -100, 0.01);
  // The model stays where it stood while the page lives, and goes with it.
  engine::Vec3 at = model->transform().position();
  Frames(100);
  EXPECT_NEAR(glm::length(model->transform().position() - at), 0, 1e-3);
  engine::Ref<engine::GameObject> ref(model);
  v->pr()->Destroy();
  Frames(2);
  EXPECT_TRUE(ref.Empty());
}

TEST_F(EquipmentViewTest, TheContentEnds200BelowItsLastTile) {
  game::EquipmentView* v = Open();
  ASSERT_NE(v, nullptr);
  pexa::Image2D* zone = v->dragZone();
  ASSERT_NE(zone, nullptr);
  // No unworn item: 200 below the second row of scroll tiles (bar 56, 25, two rows of 125
  // 30 apart).
  EXPECT_NEAR(zone->height(), 56 + 25 + 125 + 30 + 125 + 200, 0.5);
  // Six unworn items make two rows under the "equipmentBar" title.
  auto& s = game::allGlobal::storage;
  for (int i = 1; i <= 6; ++i) {
    s.equipmentStrList.push_back("0-5-0-" + std::to_string(i));
    s.equipmentLevelList.push_back(1);
  }
  v->FreshEquipmentZone();
  const float gridTop = 56 + 25 + 125 + 30 + 125 + 25 + 56;
  EXPECT_NEAR(zone->height(), gridTop + 25 + 125 + 30 + 125 + 200, 0.5);
}

TEST_F(EquipmentViewTest, TheRevealScreenRunsItsCloseActionOnceAfterClosing) {
  game::allGlobal::storage.equipmentStrList = {"1-4-0-1"};  // granted just before, as the gifts are
  game::allGlobal::storage.equipmentLevelList = {1};
  auto* v = pexa::Stage::AddViewCom<game::EquipmentPresentView>();
  ASSERT_NE(v, nullptr);
  engine::Ref<game::EquipmentPresentView> ref(v);
  int closed = 0;
  bool goneFirst = false;
  v->presentEquipmentStr = "1-4-0-1";
  v->closeFun = [&] {
    ++closed;
    goneFirst = ref.Get() == nullptr || ref.Get()->pr() == nullptr || ref.Get()->pr()->gameobject()->IsDestroyed();
  };
  Frames(3);
  v->OnSure();
  v->OnSure();  // a second press in the same frame closes nothing more
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(goneFirst);
  EXPECT_TRUE(ref.Empty());
}

TEST(TalentViewPrice, ShortPricesRoundDown) {
  struct {
    int64_t num;
    const char* text;
  } cases[] = {{500, "500"}, {9999, "9999"}, {10000, "10k"}, {15000, "15k"}, {55000, "55k"}, {200000, "200k"},
               {1500000, "1m"}};
  for (const auto& c : cases) EXPECT_EQ(game::TalentView::ConvertNumStr(c.num), c.text) << c.num;
}

}  // namespace
