// The desktop backend on SDL's offscreen video driver: the mouse and the first finger are
// the one pointer, in device pixels from the bottom-left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/screen.h"
#include "engine/platform/desktop_platform.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::InputEventType;

// Pushes made-up SDL events into SDL's queue and checks the engine input events that
// DesktopPlatform turns them into. A test queues events with Mouse, Finger or SDL_PushEvent, then
// calls Poll, which reads them into a fresh Input and returns that frame's events. The window is
// 180 by 320, so a y that SDL counts from the top comes back as 320 - y. The driver variables and
// the screen size belong to the whole process, so TearDown undoes both.
class DesktopInputTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // SDL reads the driver variables when its subsystems start, so they must be set before Init.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform_ = std::make_unique<engine::DesktopPlatform>(180, 320);
    ASSERT_TRUE(platform_->Init(eng())) << "SDL's offscreen driver with EGL should open a GL window";
    // Opening a window queues events of its own. Pumping brings them in and flushing drops them,
    // so the exact counts in the tests cover just what was pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (platform_) platform_->Shutdown();
    platform_.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    engine::Screen::Set(750, 1334);
    EngineFixture::TearDown();
  }
  std::vector<engine::InputEvent> Poll() {
    engine::Input in;
    platform_->PollEvents(in);
    in.BeginFrame();
    return in.frameEvents();
  }
  // x and y are window pixels from the top-left; which tells a real mouse (0) from SDL's copy of a
  // touch.
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member that matches the type has to be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // x and y are fractions of the window, 0 to 1, with y from the top.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  std::unique_ptr<engine::DesktopPlatform> platform_;
};

TEST_F(DesktopInputTest, MouseIsThePointerFromTheBottomLeft) {
  EXPECT_EQ(engine::Screen::width, 180);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Mouse(SDL_MOUSEMOTION, 30, 40);
  Mouse(SDL_MOUSEBUTTONUP, 30, 40);
  auto ev = Poll();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, InputEventType::PointerDown);
  EXPECT_FLOAT_EQ(ev[0].position.x, 10);
  EXPECT_FLOAT_EQ(ev[0].position.y, 320 - 20);
  EXPECT_EQ(ev[1].type, InputEventType::PointerMove);
  EXPECT_EQ(ev[2].type, InputEventType::PointerUp);
}

TEST_F(DesktopInputTest, FirstFingerOnlyAndTouchCopiesOfTheMouseIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 90, 80, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
  Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                  // a second finger
  Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  auto ev = Poll();
  // Seven events go in and three come out: finger 7's down, move and up.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, InputEventType::PointerDown);
  // 0.5 * 180 = 90, and 320 - 0.25 * 320 = 240.
  EXPECT_FLOAT_EQ(ev[0].position.x, 90);
  EXPECT_FLOAT_EQ(ev[0].position.y, 240);
  EXPECT_EQ(ev[1].type, InputEventType::PointerMove);
  EXPECT_FLOAT_EQ(ev[1].position.y, 160);
  EXPECT_EQ(ev[2].type, InputEventType::PointerUp);
}

TEST_F(DesktopInputTest, TheMouseWheelTurnsAtThePointer) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;  // two notches towards the user
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = 30;
  e.wheel.mouseY = 20;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: reported the other way
  SDL_PushEvent(&e);
  auto ev = Poll();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, InputEventType::Wheel);
  EXPECT_EQ(ev[0].wheel, -2);
  EXPECT_FLOAT_EQ(ev[0].position.x, 30);
  EXPECT_FLOAT_EQ(ev[0].position.y, 320 - 20);
  // The flipped direction reverses the sign, so 1 arrives as -1.
  EXPECT_EQ(ev[1].wheel, -1);
}

TEST_F(DesktopInputTest, EscapeIsBackAndClosingQuits) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  auto ev = Poll();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, InputEventType::BackKey);
  EXPECT_EQ(ev[1].type, InputEventType::Quit);
  EXPECT_TRUE(eng().quitRequested());
}

}  // namespace
