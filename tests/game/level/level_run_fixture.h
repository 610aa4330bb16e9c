#pragma once
// A booted game on a headless engine with a main camera, for driving runs: the menu is
// reached, then a level starts through the shell as the begin button starts it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "framework/stage.h"
#include "game/level/camera_sc.h"
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/screens/main_view.h"
#include "game/screens/run_screen.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/flow/shell_reset.h"
#include "game/flow/stage_sc.h"
#include "game/flow/start_canvas.h"
#include "tests/support/auto_buff_chooser.h"
#include "tests/support/engine_fixture.h"

namespace level_test {

class LevelRunFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Set(750, 1334);
    game::ResetShellState();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // Runs go on past their hint and buff offers, taking the first card.
    chooser_ = cam->AddComponent<testing_support::AutoBuffChooser>();
    camera_ = cam;
    canvas_ = game::CreateStartCanvas(game::sdk::Mode());
    for (int f = 0; f < 70 && !MenuShown(); ++f) Frames(1);
    ASSERT_TRUE(MenuShown()) << "the menu never opened";
  }
  void TearDown() override {
    engine::Destroy(canvas_.Get());
    engine::Destroy(camera_.Get());
    Frames(1);
    game::ResetShellState();
    engine::RenderSettings::Reset();
    EngineFixture::TearDown();
  }
  bool MenuShown() {
    pexa::Image2D* root = pexa::Stage::stageSp.Get();
    return root && !root->gameobject()->GetComponentsInChildren<game::MainView>().empty();
  }
  // A run of `level` with enemies that never die, so the test decides when a combat is won;
  // the buff pickup is the game's, whose cards the chooser takes.
  game::LevelMgr* BeginControlled(int level) {
    const int offers = chooser_->taken;
    game::allGlobal::stageSc->GameBegin(level);
    game::RunContext::Get().links.addEnemyBehavior = nullptr;
    Frames(1);
    PassRunStart(offers);
    keepAlive_ = true;
    return game::globalSc::levelMgr.Get();
  }
  // Past the hint, the start-of-run buffs and the count-in: the run is going.
  void PassRunStart(int offersBefore) {
    ASSERT_TRUE(RunUntil([&] { return chooser_->taken > offersBefore && !game::RunHold::IsHeld(); }, 400));
  }
  game::LevelMgr* Level() { return game::globalSc::levelMgr.Get(); }
  game::CameraSc* Cam() { return game::globalSc::cameraSc.Get(); }
  // Frames until `done` holds; false when it did not within `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int f = 0; f < limit; ++f) {
      if (done()) return true;
      // A controlled runner does not steer: the level's hazards and falls must not end its run.
      if (keepAlive_)
        if (game::PlayerSc* p = game::globalSc::playerSc.Get()) p->playerData.hp = p->playerData.maxHp();
      Frames(1);
    }
    return done();
  }
  bool RunToStep(game::SegStep step, int limit = 3000) {
    return RunUntil([&] { return Level() && Level()->curStep == step; }, limit);
  }
  // Removes every living enemy of the combat, as deaths would.
  void KillAll() {
    game::LevelMgr* level = Level();
    for (auto& e : level->enemyList) engine::Destroy(e.Get());
    level->enemyList.clear();
  }
  void KillOne() {
    game::LevelMgr* level = Level();
    ASSERT_FALSE(level->enemyList.empty());
    engine::Destroy(level->enemyList.front().Get());
    level->enemyList.erase(level->enemyList.begin());
  }
  // Wins the combat waves one after another until the step leaves combat.
  void WinCombat() {
    ASSERT_TRUE(RunToStep(game::SegStep::combat));
    while (Level()->curStep == game::SegStep::combat) {
      KillAll();
      Frames(1);
    }
  }

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> camera_;
  engine::Ref<testing_support::AutoBuffChooser> chooser_;
  bool keepAlive_ = false;  // set by BeginControlled
};

}  // namespace level_test
