#pragma once
// A bare engine with a main camera and a player object the level follows, for testing the
// camera, the builders and the small components without booting the game.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "framework/timer.h"
#include "game/level/run_links.h"
#include "game/level/run_player.h"
#include "game/level/global_sc.h"
#include "game/flow/shell_reset.h"
#include "tests/support/engine_fixture.h"

namespace level_test {

class WorldFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::ResetShellState();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    camera_ = cam;
    engine::GameObject* driver = engine::GameObject::Create("Driver");
    driver->AddComponent<pexa::InternalSc>();
    driver_ = driver;
    player_ = engine::GameObject::Create("Kivaro");
    player_->transform().SetPosition(engine::Vec3(13, 0, 0));
    player_->transform().SetEulerAngles(engine::Vec3(0, 90, 0));
    game::RunPlayer::Set(player_.Get());
  }
  void TearDown() override {
    pexa::Timer::ClearAll();
    for (auto* r : {&camera_, &driver_, &player_}) engine::Destroy(r->Get());
    Frames(1);
    game::ResetShellState();
    EngineFixture::TearDown();
  }
  engine::GameObject* Player() { return player_.Get(); }
  void MovePlayer(const engine::Vec3& by) { player_->transform().Translate(by); }

  engine::Ref<engine::GameObject> camera_, driver_, player_;
};

}  // namespace level_test
