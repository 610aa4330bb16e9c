#pragma once
// A booted game on a headless engine driven by the built-in player: the bot's input goes into
// the engine's queue before each frame, as the app's autoplay loop does it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "framework/stage.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/screens/main_view.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "game/services/sdk.h"
#include "tests/support/engine_fixture.h"

namespace autoplay_test {

class AutoplayFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Boot();
  }
  void TearDown() override {
    Shutdown();
    EngineFixture::TearDown();
  }
  void Boot() {
    engine::Screen::Set(750, 1334);
    game::ResetShellState();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    camera_ = cam;
    canvas_ = game::CreateStartCanvas(game::sdk::Mode());
    for (int f = 0; f < 70 && !MenuShown(); ++f) Frames(1);
    ASSERT_TRUE(MenuShown()) << "the menu never opened";
  }
  void Shutdown() {
    engine::Destroy(canvas_.Get());
    engine::Destroy(camera_.Get());
    Frames(1);
    game::ResetShellState();
    engine::RenderSettings::Reset();
  }
  bool MenuShown() {
    pexa::Image2D* root = pexa::Stage::stageSp.Get();
    return root && !root->gameobject()->GetComponentsInChildren<game::MainView>().empty();
  }
  game::LevelMgr* Level() { return game::globalSc::levelMgr.Get(); }

  // One frame with the bot's answer in the input queue; the bot's start request begins `level`.
  void BotFrame(game::AutoplayBot& bot, int level) {
    for (const engine::InputEvent& e : bot.Decide()) engine_->input().Push(e);
    if (bot.TakeStartRequest()) game::allGlobal::stageSc->GameBegin(level);
    Frames(1);
  }
  // Plays until `stop` holds or the bot is done; false when `limit` frames were not enough.
  bool Play(game::AutoplayBot& bot, int level, int limit, const std::function<bool()>& stop = nullptr) {
    for (int f = 0; f < limit; ++f) {
      if (bot.Done() || (stop && stop())) return true;
      BotFrame(bot, level);
    }
    return false;
  }

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> camera_;
};

}  // namespace autoplay_test
