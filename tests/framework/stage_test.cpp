/*
 * Checks how Stage is set up, cleared and used: scaling to the window, pointer coordinates, what
 * SetStage installs, screens and sub-screens, and the default font. Stage state is static, so
 * tests begin from Stage::Reset, directly or through SetUpStage, before they rely on a canvas.
 * Destroyed objects go on a later frame, which is why tests hold Refs and run Frames before asking
 * what is left.
 */
#include <gtest/gtest.h>

#include "engine/assets/font.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_node.h"
#include "tests/framework/sprite_fixture.h"

namespace {

using pexa::Image2D;
using pexa::Stage;

class StageTest : public testing_support::StageFixture {};

// A screen with no content, enough to test where screens are placed and how long they live.
class EmptyScreen : public pexa::ScBase2D {};

TEST_F(StageTest, AdaptsToAnyWindowAndReadsCornersAsStageCorners) {
  struct Case {
    int w, h;
    float ratio, height;
  };
  // The stage is always 750 wide, so ratio = w / 750 and height = h / ratio. For 1200 x 900 that
  // is 1200 / 750 = 1.6 and 900 / 1.6 = 562.5.
  const Case cases[] = {{1080, 1920, 1.44f, 1333.333f}, {1080, 2340, 1.44f, 1625}, {750, 1334, 1, 1334},
                        {540, 960, 0.72f, 1333.333f},   {1200, 900, 1.6f, 562.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SetUpStage(c.w, c.h);
    EXPECT_FLOAT_EQ(Stage::width(), 750);
    EXPECT_NEAR(Stage::designRatio, c.ratio, 1e-5);
    EXPECT_NEAR(Stage::height(), c.height, 1e-2);
    // Device pixels come from the bottom-left corner.
    eng().input().Push({engine::InputEventType::PointerMove, {0, float(c.h)}});
    // The pushed event takes effect during a frame. Pixel (0, h) is the top left and must read as
    // stage (0, 0); pixel (w, 0) below is the bottom right and must read as (750, height).
    Frames(1);
    EXPECT_NEAR(Stage::mousePos().x, 0, 1e-3);
    EXPECT_NEAR(Stage::mousePos().y, 0, 1e-3);
    eng().input().Push({engine::InputEventType::PointerMove, {float(c.w), 0}});
    Frames(1);
    EXPECT_NEAR(Stage::mousePos().x, 750, 1e-3);
    EXPECT_NEAR(Stage::mousePos().y, c.height, 1e-2);
    // The root covers the screen exactly.
    engine::UiRect r = Stage::stageSp->node()->CanvasBounds();
    // Canvas coordinates start at the centre, so a 1080 x 1920 window runs from -540 to 540 and
    // from -960 to 960.
    EXPECT_NEAR(r.min.x, -c.w / 2.0f, 0.01);
    EXPECT_NEAR(r.max.y, c.h / 2.0f, 0.01);
    EXPECT_NEAR(r.width(), c.w, 0.01);
    EXPECT_NEAR(r.height(), c.h, 0.01);
    engine::Destroy(canvas_);
    Frames(1);
  }
}

TEST_F(StageTest, SetStageInstallsDriverAudioAndRoot) {
  SetUpStage();
  EXPECT_NE(canvas_->GetComponent<pexa::InternalSc>(), nullptr);
  EXPECT_TRUE(pexa::SoundMgr::musicPlayer);
  EXPECT_TRUE(pexa::SoundMgr::musicPlayer->loop);
  EXPECT_TRUE(pexa::SoundMgr::soundPlayer);
  // Two separate sources are needed, since looping is set on the player and must not apply to
  // effects.
  EXPECT_NE(pexa::SoundMgr::musicPlayer.Get(), pexa::SoundMgr::soundPlayer.Get());
  ASSERT_TRUE(Stage::stageSp);
  EXPECT_EQ(Stage::stageSp->gameobject()->name(), "Stage");
  EXPECT_EQ(Stage::stageSp->gameobject()->parent(), canvas_);
  // The root covers the whole window, so it must neither take the pointer from what lies behind it
  // nor paint over it.
  EXPECT_FALSE(Stage::stageSp->mouseEnable());
  EXPECT_FLOAT_EQ(Stage::stageSp->alpha(), 0);
}

TEST_F(StageTest, RemovesTheCanvasScaler) {
  engine::Screen::Set(1080, 1920);
  Stage::Reset();
  // Built by hand because SetUpStage calls SetStage at once, leaving no moment to add the scaler
  // first.
  canvas_ = engine::GameObject::Create("Canvas");
  canvas_->AddComponent<engine::Canvas>();
  canvas_->AddComponent<engine::CanvasScaler>();
  Stage::SetStage(canvas_);
  EXPECT_EQ(canvas_->GetComponent<engine::CanvasScaler>(), nullptr);
}

TEST_F(StageTest, ClearStageDropsRunTimeObjectsScreensAndTimersButKeepsStartUp) {
  // Made before SetStage runs, so it counts as a start-up object and survives. Level, made later
  // in each round, does not.
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  SetUpStage();
  engine::Ref<engine::GameObject> cameraRef = camera;
  int timerCalls = 0, globalCalls = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    engine::Ref<EmptyScreen> screen = Stage::AddViewCom<EmptyScreen>();
    ASSERT_TRUE(screen);
    engine::Ref<engine::GameObject> level = engine::GameObject::Create("Level");
    // Both timers are bound to the canvas, which survives, so a lost timer is the work of
    // ClearStage and not of a dead owner. No frame runs before ClearStage, so timerCalls must stay
    // 0, while the GlobalTimer ones carry on.
    pexa::Timer::FrameLoop(1, canvas_, [&](const pexa::TimerData&) { ++timerCalls; });
    pexa::GlobalTimer::FrameLoop(1, canvas_, [&](const pexa::TimerData&) { ++globalCalls; });
    Stage::ClearStage();
    engine::Ref<EmptyScreen> after = Stage::AddViewCom<EmptyScreen>();  // added after the call: kept
    Frames(3);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(level);
    EXPECT_TRUE(after);
    EXPECT_TRUE(cameraRef);
    EXPECT_TRUE(Stage::stageSp);
    // Only the screen added after ClearStage is left under the root.
    EXPECT_EQ(Stage::stageSp->gameobject()->childCount(), 1);
    // Clears that screen too, so that the next round again counts a single child.
    Stage::ClearStage();
  }
  EXPECT_EQ(timerCalls, 0);
  EXPECT_GT(globalCalls, 0);
  EXPECT_TRUE(pexa::Timer::scheduler().timerArr().empty());
  EXPECT_FALSE(pexa::GlobalTimer::scheduler().timerArr().empty());
}

TEST_F(StageTest, ScreensStackInCreationOrderAndSubScreensCloseWithTheirParent) {
  SetUpStage();
  EmptyScreen* first = Stage::AddViewCom<EmptyScreen>();
  EmptyScreen* second = Stage::AddViewCom<EmptyScreen>();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->pr()->gameobject()->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(second->pr()->gameobject()->transform().GetSiblingIndex(), 1);
  // A screen's root node fills the stage from its top-left corner, also when another screen is
  // already there.
  EXPECT_FLOAT_EQ(second->pr()->width(), 750);
  EXPECT_NEAR(second->pr()->height(), Stage::height(), 1e-3);
  EXPECT_FLOAT_EQ(second->pr()->globalX(), 0);
  EXPECT_NEAR(second->pr()->globalY(), 0, 1e-3);

  engine::Ref<EmptyScreen> sub = first->AddChCom<EmptyScreen>();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->pr()->parent(), first->pr());
  // The sub-screen's node hangs under this one, so destroying the parent node takes it along by
  // the next frame.
  first->pr()->Destroy();
  Frames(1);
  EXPECT_FALSE(sub);
}

TEST_F(StageTest, WithoutASetUpStageScreensAreRefused) {
  engine::Screen::Set(1080, 1920);
  Stage::Reset();
  // Without a root there is nowhere to put a screen, so the caller gets null and has to check for
  // it.
  EXPECT_EQ(Stage::AddViewCom<EmptyScreen>(), nullptr);
  Stage::ClearStage();  // nothing to clear; must not crash
}

TEST_F(StageTest, DefaultFontIsFoundAndAMissingOneLeavesNoFont) {
  SetUpStage();
  Stage::SetDefaultFont("gameFont");
  ASSERT_NE(Stage::baseFont, nullptr);
  // The name given is not the file name: the lookup must end at a file whose path contains wqy.
  EXPECT_NE(Stage::baseFont->file().find("wqy"), std::string::npos) << Stage::baseFont->file();
  Stage::SetDefaultFont("/no/such/font.ttf");
  // A failed lookup clears the font set before instead of keeping it. Text made afterwards still
  // accepts a string but measures 0 wide.
  EXPECT_EQ(Stage::baseFont, nullptr);
  pexa::Text2D* t = pexa::Text2D::Create();
  t->text("x");
  EXPECT_FLOAT_EQ(t->width(), 0);
}

}  // namespace
