#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

// A 400 x 600 viewport with a 400 x 1500 content list whose top starts at the viewport's top,
// and one button in the content's first row.
class UiScrollTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    view_ = Node("view", nullptr, {0, 0}, {400, 600});
    view_->gameObject()->AddComponent<engine::UiMask>();
    content_ = Node("content", view_->gameObject(), {0, 300}, {400, 1500}, false);
    content_->pivot = {0.5f, 1};  // top edge
    scroll_ = view_->gameObject()->AddComponent<engine::UiScrollView>();
    scroll_->viewport = view_;
    scroll_->content = content_;
    button_ = Node("button", content_->gameObject(), {0, -100}, {200, 100});
    Handlers(button_)->Set(engine::PointerKind::Click, [this] { ++clicks_; });
  }
  float Top() const { return content_->localPosition.y; }

  engine::UiNode* view_ = nullptr;
  engine::UiNode* content_ = nullptr;
  engine::UiNode* button_ = nullptr;
  engine::UiScrollView* scroll_ = nullptr;
  int clicks_ = 0;
};

TEST_F(UiScrollTest, DragMovesTheContentAndInertiaCarriesItOn) {
  Down({0, -200});
  for (int i = 1; i <= 10; ++i) Move({0, -200 + i * 30.0f});  // swipe up 300 px
  // Content follows the finger: the list moves up.
  EXPECT_NEAR(Top(), 600, 0.5);
  Up({0, 100});
  EXPECT_GT(scroll_->velocity, 100);
  float atRelease = Top();
  Frames(10);
  EXPECT_GT(Top(), atRelease + 10);
  Frames(300);
  EXPECT_EQ(scroll_->velocity, 0);
  // Never beyond the bottom once it has settled: content bottom at or below the viewport bottom.
  EXPECT_LE(Top(), 1500 - 300 + 0.5f);
  EXPECT_FLOAT_EQ(scroll_->BoundsOffset(), 0);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(UiScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtItsEnds) {
  auto wheel = [this](Vec2 p, float notches) {
    engine::InputEvent e{engine::InputEventType::Wheel, engine::Canvas::CanvasToScreen(p)};
    e.wheel = notches;
    eng().input().Push(e);
    Frames(1);
  };
  // Towards the user: the list moves up, one step per notch, over a row or the bare list.
  wheel({0, 200}, -2);
  EXPECT_NEAR(Top(), 300 + 2 * engine::UiScrollView::kWheelStepPx, 0.5);
  wheel({150, -250}, -1);
  EXPECT_NEAR(Top(), 300 + 3 * engine::UiScrollView::kWheelStepPx, 0.5);
  // Far past either end it stops there, with nothing to spring back.
  wheel({0, 0}, -100);
  EXPECT_NEAR(Top(), 1500 - 300, 0.5);
  Frames(30);
  EXPECT_NEAR(Top(), 1500 - 300, 0.5);
  wheel({0, 0}, 100);
  EXPECT_NEAR(Top(), 300, 0.5);
  // Outside the list nothing moves, and the wheel never clicks.
  wheel({0, 500}, -3);
  EXPECT_NEAR(Top(), 300, 0.5);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(UiScrollTest, PullingPastTheEdgeIsElasticAndSpringsBack) {
  Down({0, 0});
  Move({0, -20});
  Move({0, -200});  // pull the list down past its top by 200 px
  float pulled = 300 - Top();
  EXPECT_GT(pulled, 20);
  EXPECT_LT(pulled, 150);  // less than the finger moved
  Up({0, -200});
  Frames(60);  // 1.2 s
  EXPECT_NEAR(Top(), 300, 0.5);
}

TEST_F(UiScrollTest, ALongDragCancelsTheClickAndAShortOneDoesNot) {
  Vec2 b = {0, 300 - 100};  // the button's centre on the canvas
  Down(b);
  Move(b + Vec2(0, 4));
  Up(b + Vec2(0, 4));
  EXPECT_EQ(clicks_, 1);
  EXPECT_NEAR(Top(), 300, 0.01);

  Down(b);
  Move(b + Vec2(0, 40));
  Move(b);  // back over the button, but the list took the gesture
  Up(b);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiScrollTest, ClippedContentIsNotHit) {
  // Rows below the viewport's bottom edge are masked out.
  engine::UiNode* low = Node("low", content_->gameObject(), {0, -1000}, {200, 100});
  EXPECT_EQ(engine::UiSystem::HitTest({0, -700}), nullptr);
  scroll_->SetNormalizedPosition(0);
  EXPECT_NEAR(Top(), 1200, 0.01);
  EXPECT_EQ(engine::UiSystem::HitTest({0, 200}), low);
}

}  // namespace
