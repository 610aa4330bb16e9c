#pragma once
// The booted shell on a fresh engine: a 750x1334 screen, the shell's state reset and the start
// canvas up (loading, then the menu, as frames run). Torn down the same way, so the next test
// boots a clean game in this process.
#include <vector>

#include "engine/core/screen.h"
#include "framework/stage.h"
#include "game/services/sdk.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class ShellFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Set(750, 1334);
    game::ResetShellState();
    if (!bootLater_) Boot();
  }
  void TearDown() override {
    engine::Destroy(canvas_.Get());
    Frames(1);
    game::ResetShellState();
    EngineFixture::TearDown();
  }
  void Boot() { canvas_ = game::CreateStartCanvas(game::sdk::Mode()); }
  // The live screens of a kind on the stage.
  template <class T>
  std::vector<T*> Screens() {
    std::vector<T*> out;
    if (pexa::Image2D* root = pexa::Stage::stageSp.Get())
      for (T* t : root->gameobject()->template GetComponentsInChildren<T>())
        if (!t->IsDestroyed() && !t->gameObject()->IsDestroyed()) out.push_back(t);
    return out;
  }
  engine::Ref<engine::GameObject> canvas_;
  bool bootLater_ = false;  // set in a constructor to call Boot() in the test
};

}  // namespace testing_support
