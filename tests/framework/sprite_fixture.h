#pragma once
// A set-up stage on a canvas, for tests of screens and 2D nodes: a 1080 x 1920 screen
// unless a test sets another before SetUpStage.
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_node.h"
#include "framework/sound.h"
#include "framework/sprite.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class StageFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Timer::Reset();
    pexa::SoundMgr::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    pexa::Stage::Reset();
    engine::Screen::Set(750, 1334);
  }


  void SetUpStage(int w = 1080, int h = 1920) {
    engine::Screen::Set(w, h);
    pexa::Stage::Reset();
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    pexa::Stage::SetStage(canvas_);
  }

  // Pointer events at stage positions, one frame each.
  void Down(float x, float y) { Send(engine::InputEventType::PointerDown, x, y); }
  void Move(float x, float y) { Send(engine::InputEventType::PointerMove, x, y); }
  void Up(float x, float y) { Send(engine::InputEventType::PointerUp, x, y); }
  void Tap(float x, float y) {
    Down(x, y);
    Up(x, y);
  }
  void Send(engine::InputEventType type, float x, float y) {
    eng().input().Push(engine::InputEvent{type, pexa::Stage::StageToScreen({x, y})});
    Frames(1);
  }

  engine::GameObject* canvas_ = nullptr;

 private:
  struct Timer {
    static void Reset() {
      pexa::Timer::Reset();
      pexa::GlobalTimer::Reset();
    }
  };
};

}  // namespace testing_support
