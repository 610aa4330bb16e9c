// The player on a small track of its own: the real model and physics, the camera, the touch
// panel and a scripted finger (and keys). The track: ground, a speed arrow, an obstacle across
// the track, a mushroom before a gap, then a gap without one, then ground to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/util.h"
#include "game/level/camera_sc.h"
#include "game/player/input_panel.h"
#include "tests/game/player/player_fixture.h"

namespace {

using game::PlayerControlConfig;

engine::GameObject* Box(const std::string& name, const engine::Vec3& centre, const engine::Vec3& size, bool trigger) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->transform().SetPosition(centre);
  auto* b = g->AddComponent<engine::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return g;
}

class PlayerRunTest : public player_test::PlayerFixture {
 protected:
  // A gap of 24 four units after its mushroom, as the track rules allow (at most 30).
  static constexpr float kMushroomX = 132;
  static constexpr float kGap1Begin = 136, kGap1End = 160;
  static constexpr float kGap2Begin = 330, kGap2End = 345;  // no mushroom: a fall

  void SetUp() override {
    PlayerFixture::SetUp();
    engine::SetLogSink([](const std::string&) {});  // the catalog misses the parkour segments
    game::ResourceMgr::LoadResource();
    engine::SetLogSink(nullptr);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    owned_.emplace_back(cam);
    Track(Box("GlassBlock_a", {kGap1Begin / 2, -1, 0}, {kGap1Begin, 2, 24}, false));
    Track(Box("GlassBlock_b", {(kGap1End + kGap2Begin) / 2, -1, 0}, {kGap2Begin - kGap1End, 2, 24}, false));
    Track(Box("GlassBlock_c", {(kGap2End + 2000) / 2, -1, 0}, {2000 - kGap2End, 2, 24}, false));
    panel_ = pexa::Stage::AddViewCom<game::InputPanel>();
    sc_ = MakePlayer();
  }
  void Track(engine::GameObject* g) { owned_.emplace_back(g); }
  // The arrow, the obstacle and the mushroom; the steering tests run on plain ground.
  void AddTrackObjects() {
    Track(Box("ArrowSpeed", {60, 0.5f, 0}, {1, 1, 24}, true));
    Track(Box("Obstacles", {90, 0.5f, 0}, {1, 1, 24}, true));
    engine::GameObject* mushroom = Box("mushroom", {kMushroomX, 0.5f, 0}, {1, 1, 24}, true);
    Track(mushroom);
    mushroom_ = mushroom->GetComponent<engine::BoxCollider>();
  }
  engine::Vec3 Pos() { return sc_->transform().position(); }
  // One frame at a time, recording where the player is.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      const engine::Vec3 p = Pos();
      if (p.y > maxY_) maxY_ = p.y;
      path_.push_back(p);
    }
  }
  // Steps until the player passes x (or the limit).
  void RunTo(float x, int limit = 2000) {
    for (int i = 0; i < limit && Pos().x < x; ++i) Step(1);
  }

  game::PlayerSc* sc_ = nullptr;
  game::InputPanel* panel_ = nullptr;
  engine::BoxCollider* mushroom_ = nullptr;
  std::vector<engine::Vec3> path_;
  float maxY_ = 0;
};

TEST_F(PlayerRunTest, FingerSteersSmoothlyToItsPointAndHoldsStill) {
  Step(10);
  // Running at the forward speed.
  EXPECT_NEAR(path_[9].x - path_[8].x, game::PhysicsUtil::GetTranslateValue(50), 1e-3f);
  Down(375, 900);
  Step(20);
  EXPECT_NEAR(Pos().z, 0, 1e-4f);  // down but not moved: no steering
  Move(480, 900);                   // to the right (the aim stays on screen), then held
  const float perStepMax = game::PhysicsUtil::GetTranslateValue(PlayerControlConfig::zRunDownFollowSpeed) + 1e-4f;
  size_t from = path_.size();
  float prevZ = Pos().z;
  Step(60);  // still before the gap
  float back = 0;  // right is -z: the largest step back towards +z
  for (size_t i = from; i < path_.size(); ++i) {
    EXPECT_LE(std::fabs(path_[i].z - prevZ), perStepMax) << "step " << i;
    back = std::max(back, path_[i].z - prevZ);
    prevZ = path_[i].z;
  }
  RecordProperty("largest_step_back", std::to_string(back));
  EXPECT_LT(back, 1e-3f) << "overshoot";
  // Settled: under the finger's point (shifted by the edge term), still as a stone.
  const float settled = Pos().z;
  EXPECT_LT(settled, -1.0f);
  Step(20);
  EXPECT_NEAR(Pos().z, settled, 0.05f);  // no visible creep
  const engine::Vec3 p = sc_->controlModule->PointUnderFinger();
  const float aim = p.z - game::Steer::EdgeShift(480, pexa::Stage::width());
  EXPECT_NEAR(settled, aim, 0.05f);
  Up(480, 900);
  Step(10);
  EXPECT_NEAR(Pos().z, settled, 0.05f);  // lifted: stays where it is
}

// The world (camera, enemies, bullets, pickups) drifts at the run's speed in combat; a player
// slowed by its contact with the ground would fall behind all of it.
TEST_F(PlayerRunTest, RunsAtTheWorldDriftOnFlatGround) {
  Step(10);
  ASSERT_NEAR(Pos().y, 0, 0.05f);
  const float drift = game::RunPlayer::Drift();
  EXPECT_NEAR(drift, 50 / 50.35247f, 1e-5f);
  const size_t from = path_.size();
  Step(100);  // still before the first gap
  float worst = 0;
  for (size_t i = from; i < path_.size(); ++i) worst = std::max(worst, std::fabs(path_[i].x - path_[i - 1].x - drift));
  RecordProperty("worst_step_error", std::to_string(worst));
  EXPECT_LT(worst, 1e-3f);
  EXPECT_NEAR(path_.back().x - path_[from - 1].x, 100 * drift, 0.02f);
}

TEST_F(PlayerRunTest, KeysSteerAtTheFingersTopSpeedAndTheFingerTakesBack) {
  Step(5);
  eng().input().Push(engine::InputEvent{engine::InputEventType::KeyDown, {0, 0}, engine::Key::left});
  const float z0 = Pos().z;
  Step(8);  // short of the screen's edge, where steering stops
  // Left is +z; 40 units per second.
  EXPECT_NEAR(Pos().z - z0, 8 * game::PhysicsUtil::GetTranslateValue(40), 0.4f);
  eng().input().Push(engine::InputEvent{engine::InputEventType::KeyUp, {0, 0}, engine::Key::left});
  Step(2);
  const float held = Pos().z;
  Step(10);
  EXPECT_NEAR(Pos().z, held, 1e-3f);
  // A touch takes the lead back without a jump.
  Down(375, 900);
  Move(380, 900);
  Step(1);
  EXPECT_NEAR(Pos().z, held, game::PhysicsUtil::GetTranslateValue(40) + 1e-3f);
}

// A quick screen draws several frames per physics step; a key pressed in a frame between two
// steps steers all the same, also after a touch had taken the lead.
TEST_F(PlayerRunTest, AKeyPressedBetweenTwoStepsSteers) {
  Step(5);
  for (bool touchedFirst : {false, true}) {
    if (touchedFirst) {
      Down(375, 900);
      Move(380, 900);
      Step(1);
      Up(380, 900);
      Step(1);
    }
    // Left first, then right: each way stays short of the screen's edge, where steering stops.
    const engine::Key key = touchedFirst ? engine::Key::right : engine::Key::left;
    const float sign = touchedFirst ? -1.0f : 1.0f;
    Frames(1, 2);  // the step's time is not yet full: a frame without a step
    eng().input().Push(engine::InputEvent{engine::InputEventType::KeyDown, {0, 0}, key});
    Frames(1, 2);
    const float z0 = Pos().z;
    for (int i = 0; i < 25; ++i) Frames(1, 4);  // five steps
    EXPECT_GT(sign * (Pos().z - z0), 3 * game::PhysicsUtil::GetTranslateValue(40)) << "after a touch: " << touchedFirst;
    eng().input().Push(engine::InputEvent{engine::InputEventType::KeyUp, {0, 0}, key});
    Step(2);
  }
}

TEST_F(PlayerRunTest, ArrowObstacleMushroomJumpAndAFall) {
  AddTrackObjects();
  RunTo(61);
  Step(2);
  EXPECT_GT(sc_->controlModule->rig->velocity().x, 60.0f);  // the arrow's push
  EXPECT_TRUE(sc_->controlModule->spurtPar);
  RunTo(92);
  EXPECT_EQ(sc_->playerData.hp, 115);  // level 1 obstacle: 5
  // The mushroom throws the player over the first gap.
  RunTo(kMushroomX + 1);
  EXPECT_FALSE(mushroom_->enabled());  // works once
  const float takeOff = Pos().x;
  maxY_ = 0;
  RunTo(kGap1End + 1);
  int guard = 0;
  while (Pos().y > 0.05f && guard++ < 300) Step(1);
  const float landX = Pos().x;
  RecordProperty("jump_take_off_x", std::to_string(takeOff));
  RecordProperty("jump_land_x", std::to_string(landX));
  RecordProperty("jump_height", std::to_string(maxY_));
  EXPECT_GT(maxY_, 3.0f);
  EXPECT_GT(landX, kGap1End + 5);  // with margin
  EXPECT_EQ(sc_->controlModule->falls, 0);
  Step(10);
  EXPECT_NEAR(Pos().y, 0, 0.1f);
  // No mushroom before the second gap: a fall, a dissolve, back above the same place, -5 %.
  RunTo(kGap2Begin + 2);
  int f = 0;
  while (!sc_->controlModule->isDrop && f++ < 200) Step(1);
  ASSERT_TRUE(sc_->controlModule->isDrop);
  EXPECT_EQ(sc_->controlModule->falls, 1);
  Step(45);
  EXPECT_GT(sc_->controlModule->playerMat.front()->material().GetFloat("_Cutoff"), 0.3f);
  Step(46);
  EXPECT_FALSE(sc_->controlModule->isDrop);
  EXPECT_EQ(sc_->playerData.hp, 115 - 6);  // 5 % of 120
  EXPECT_EQ(sc_->controlModule->playerMat.front()->material().GetFloat("_Cutoff"), 0.0f);
  EXPECT_TRUE(sc_->controlModule->isDropCheck);
  EXPECT_GT(Pos().y, 30.0f);  // put back 50 above the track, falling again
  guard = 0;
  while (Pos().y > 0.05f && guard++ < 300) Step(1);
  Step(40);
  EXPECT_NEAR(Pos().y, 0, 0.1f);  // a 50-unit fall stays on a block two units thick
  EXPECT_FALSE(sc_->controlModule->isDropCheck);  // landed on a block's top
  EXPECT_EQ(sc_->controlModule->ani->currentState(), "run");  // "jump" hands over to it
  EXPECT_EQ(sc_->controlModule->falls, 1);
}

// The events of the run, as the publishing facade logs them.
class EventLog {
 public:
  EventLog() {
    engine::SetVerbose(true);
    engine::SetLogSink([this](const std::string& line) {
      if (line.rfind("sdk: ", 0) == 0) lines.push_back(line.substr(5));
    });
  }
  ~EventLog() {
    engine::SetLogSink(nullptr);
    engine::SetVerbose(false);
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

TEST_F(PlayerRunTest, FallsWithoutALandingInBetweenAreConsecutive) {
  EventLog events;
  game::LevelMgr* lm = MakeLevel(game::SegStep::normalRun);
  lm->curGameLevel = 3;
  lm->passSegNum = 6;
  // Nothing under the respawn points: the player falls again and again.
  sc_->transform().SetPosition(engine::Vec3(2100, 0, 0));
  for (int i = 0; i < 2000 && (sc_->controlModule->falls < 3 || sc_->controlModule->isDrop); ++i) Step(1);
  EXPECT_TRUE(events.Has("novice event 第1次掉下去"));
  EXPECT_TRUE(events.Has("event cliff 3-7-非连续掉落"));
  EXPECT_TRUE(events.Has("event cliff 3-7-连续掉落"));
  EXPECT_EQ(sc_->playerData.hp, 120 - 3 * 6);  // 5 % each
  sc_->playerData.hp = 1;
  for (int i = 0; i < 2000 && (sc_->controlModule->falls < 4 || sc_->controlModule->isDrop); ++i) Step(1);
  EXPECT_EQ(sc_->controlModule->falls, 4);
  EXPECT_EQ(sc_->playerData.hp, 1);  // falls never kill
}

TEST_F(PlayerRunTest, ObstacleHitAndItsEvent) {
  EventLog events;
  game::LevelMgr* lm = MakeLevel(game::SegStep::normalRun);
  lm->curGameLevel = 4;
  Track(Box("trap/Obstacles", {40, 0.5f, 0}, {1, 1, 24}, true));
  RunTo(42);
  EXPECT_EQ(sc_->playerData.hp, 100);  // level 4: 20
  EXPECT_TRUE(events.Has("event obstacle"));
}

TEST_F(PlayerRunTest, FinishLineRaisesTheLevelOnlyFromTheHighestAndSaves) {
  struct Case {
    int runLevel, savedLevel, after;
  };
  const Case cases[] = {{1, 1, 2}, {3, 5, 5}, {15, 15, 15}};
  game::LevelMgr* lm = MakeLevel(game::SegStep::end);
  engine::GameObject* end = Box("SegEnd", {500, 0.5f, 0}, {1, 1, 24}, true);
  Track(end);
  int wins = 0;
  for (const Case& c : cases) {
    lm->curGameLevel = c.runLevel;
    game::allGlobal::storage.level = c.savedLevel;
    std::filesystem::remove(dataDir_ / "save");
    sc_->controlModule->OnTrigger(end->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(game::allGlobal::storage.level, c.after) << c.runLevel;
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "save"));
    EXPECT_EQ(game::RunViews::WinCount(), ++wins);
  }
}

TEST_F(PlayerRunTest, CombatBandKeepsTheForwardSpeedAtTheTopOfTheScreen) {
  auto* cam = game::globalSc::cameraSc.Get();
  ASSERT_NE(cam, nullptr);
  cam->SwitchCamera(game::CameraState::enterCombat);
  Step(30);
  ASSERT_EQ(cam->curState, game::CameraState::stayCombat);
  // Far ahead of the camera: high on the screen.
  for (int i = 0; i < 40 && pexa::Stage::WorldPosToStage(Pos()).y > 0.28f * pexa::Stage::height(); ++i)
    sc_->transform().SetPosition(Pos() + engine::Vec3(2, 0, 0));
  Step(2);
  const float runStep = path_.back().x - path_[path_.size() - 2].x;
  ASSERT_LE(pexa::Stage::WorldPosToStage(Pos()).y, 0.3f * pexa::Stage::height());
  Down(375, 700);
  Move(375, 100);  // forward, far
  Step(3);
  for (size_t i = path_.size() - 2; i < path_.size(); ++i)
    EXPECT_NEAR(path_[i].x - path_[i - 1].x, runStep, 0.05f);  // no faster than the run
  Move(375, 1300);  // backward is still possible
  Step(3);
  EXPECT_LT(path_.back().x - path_[path_.size() - 2].x, runStep - 0.3f);
}

}  // namespace
