// Tweens of 2D nodes: members come from the node kinds' own field tables.
#include <gtest/gtest.h>

#include "framework/tween.h"
#include "tests/framework/sprite_fixture.h"

using engine::Vec2;
using pexa::EaseDic;
using pexa::EaseFun;
using pexa::Image2D;
using pexa::Tween;

namespace {
class TweenSpriteTest : public testing_support::StageFixture {};
}  // namespace

TEST_F(TweenSpriteTest, NodeMembersMoveAndStopWhenTheNodeIsDestroyed) {
  SetUpStage();
  Image2D* img = Image2D::Create();
  img->pos(100, 200);
  EaseDic aim;
  aim.Add("x", 300.0f);
  aim.Add("scaleVec", Vec2(2, 0.5f));
  int updates = 0, completes = 0;
  Tween::To(img->gameobject(), img, aim, 200, EaseFun::linearIn, [&] { ++completes; }, [&] { ++updates; });
  Frames(5);
  // Five 20 ms frames make 100 of the 200 ms, so linear easing is half way: x goes 100 to 200 on
  // its way to 300, and the scale starts at 1 and reads (1.5, 0.75). The y member has no target
  // and keeps its 200.
  EXPECT_FLOAT_EQ(img->x(), 200);
  EXPECT_FLOAT_EQ(img->y(), 200);
  EXPECT_EQ(img->scaleVec(), Vec2(1.5f, 0.75f));

  img->Destroy();
  Frames(20);
  EXPECT_EQ(completes, 0);
  // Five updates ran before Destroy. One more is tolerated, since the node may only be freed at
  // the end of the next frame.
  EXPECT_LE(updates, 6);
  EXPECT_TRUE(pexa::Timer::scheduler().timerArr().empty());
}

TEST_F(TweenSpriteTest, NodeTweenEndsOnItsTargets) {
  SetUpStage();
  Image2D* img = Image2D::Create();
  img->width(100);
  EaseDic aim;
  aim.Add("width", 250);  // an int target for a float member
  aim.Add("posVec", Vec2(10, 20));
  int completes = 0;
  Tween::To(img->gameobject(), img, aim, 100, EaseFun::backOut, [&] { ++completes; });
  Frames(5);
  // Compared exactly: backOut overshoots on the way, so the last step has to land on the target
  // itself.
  EXPECT_EQ(img->width(), 250.0f);
  EXPECT_EQ(img->posVec(), Vec2(10, 20));
  EXPECT_EQ(completes, 1);
}
