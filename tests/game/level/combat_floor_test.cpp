// Steering hard to one side with the keys or with the finger at the screen's edge: in combat the
// rails hold the character on the floor in every theme, and in parkour and combat its sides stay
// on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/resource_mgr.h"
#include "game/common/util.h"
#include "game/level/seg_mgr.h"
#include "game/common/physics_layers.h"
#include "game/player/player_sc.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

enum class Hand { keyLeft, keyRight, fingerLeft, fingerRight };

const char* HandName(Hand h) {
  switch (h) {
    case Hand::keyLeft: return "key left";
    case Hand::keyRight: return "key right";
    case Hand::fingerLeft: return "finger at the left edge";
    case Hand::fingerRight: return "finger at the right edge";
  }
  return "";
}

class CombatFloorTest : public level_test::LevelRunFixture {
 protected:
  void Key(bool down, engine::Key key) {
    engine::InputEvent e{down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp, engine::Vec2(0, 0)};
    e.key = key;
    eng().input().Push(e);
  }
  void Pointer(engine::InputEventType type, float stageX, float stageY) {
    eng().input().Push({type, pexa::Stage::StageToScreen(engine::Vec2(stageX, stageY))});
    Frames(1);
  }
  // Presses and holds: a key, or a finger that goes down mid-screen at `stageY` and slides to an edge.
  void Press(Hand h, float stageY) {
    const float w = pexa::Stage::width();
    switch (h) {
      case Hand::keyLeft: Key(true, engine::Key::left); Frames(1); break;
      case Hand::keyRight: Key(true, engine::Key::right); Frames(1); break;
      case Hand::fingerLeft:
      case Hand::fingerRight: {
        const float edge = h == Hand::fingerLeft ? 1.0f : w - 1.0f;
        Pointer(engine::InputEventType::PointerDown, w / 2, stageY);
        Pointer(engine::InputEventType::PointerMove, (w / 2 + edge) / 2, stageY);
        Pointer(engine::InputEventType::PointerMove, edge, stageY);
        break;
      }
    }
  }
  void Release(Hand h) {
    if (h == Hand::keyLeft) Key(false, engine::Key::left);
    if (h == Hand::keyRight) Key(false, engine::Key::right);
    if (h == Hand::fingerLeft || h == Hand::fingerRight) eng().input().Push({engine::InputEventType::PointerUp, engine::Vec2(0, 0)});
    Frames(1);
  }
  // The character's collider bounds projected by the main camera: leftmost and rightmost pixel.
  static std::pair<float, float> ScreenSides() {
    engine::GameObject* g = game::RunPlayer::Get();
    engine::Collider* c = g ? g->GetComponent<engine::Collider>() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!c || !cam) return {0.0f, 0.0f};
    const engine::Aabb b = c->bounds();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 p((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
      const float x = cam->WorldToScreenPoint(p).x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return {lo, hi};
  }
  void ExpectOnScreen(const std::string& where) {
    const auto [lo, hi] = ScreenSides();
    EXPECT_GE(lo, -0.5f) << where;
    EXPECT_LE(hi, static_cast<float>(engine::Screen::width) + 0.5f) << where;
  }
  void Heal() {
    if (game::PlayerSc* p = game::globalSc::playerSc.Get()) p->playerData.hp = p->playerData.maxHp();
  }
};

TEST_F(CombatFloorTest, RailsHoldTheCharacterOnTheCombatFloorInEveryTheme) {
  struct Case {
    int level;
    game::SegType theme;
  };
  for (Case c : {Case{1, game::SegType::glass}, Case{2, game::SegType::desert}, Case{3, game::SegType::sea}})
    for (Hand h : {Hand::keyLeft, Hand::keyRight, Hand::fingerLeft, Hand::fingerRight}) {
      SCOPED_TRACE(std::string(game::SegTypeName(c.theme)) + ", " + HandName(h));
      game::LevelMgr* level = BeginControlled(c.level);
      ASSERT_NE(level, nullptr);
      ASSERT_TRUE(RunToStep(game::SegStep::combat));
      ASSERT_EQ(Cam()->curState, game::CameraState::stayCombat);
      EXPECT_EQ(level->curSegType, c.theme);
      const int fallsBefore = level->fallNum;
      // The finger low on the screen, where a player's thumb rests.
      Press(h, 0.8f * pexa::Stage::height());
      float widest = 0;
      for (int f = 0; f < 150; ++f) {  // 3 s: far more than it takes to cross the floor
        Frames(1);
        Heal();
        const engine::Vec3 p = game::RunPlayer::Position();
        ASSERT_GT(p.y, -1.0f) << "fell off the floor at frame " << f << ", z " << p.z;
        widest = std::max(widest, std::fabs(p.z));
        ExpectOnScreen("frame " + std::to_string(f));
      }
      EXPECT_EQ(level->fallNum, fallsBefore);
      // It went all the way to a rail: the rails, not a short push, kept it on.
      EXPECT_GT(widest, 9.0f);
      EXPECT_LT(widest, 11.0f);
      Release(h);
      game::allGlobal::stageSc->EnterMainView();
      Frames(2);
    }
}

TEST_F(CombatFloorTest, TheFingerAtAnEdgeKeepsTheCharacterOnScreenInParkour) {
  for (Hand h : {Hand::fingerLeft, Hand::fingerRight, Hand::keyLeft}) {
    SCOPED_TRACE(HandName(h));
    game::LevelMgr* level = BeginControlled(1);
    ASSERT_NE(level, nullptr);
    Frames(40);
    ASSERT_EQ(Cam()->curState, game::CameraState::run);
    Press(h, 0.8f * pexa::Stage::height());
    for (int f = 0; f < 100 && Cam()->curState == game::CameraState::run; ++f) {
      Frames(1);
      Heal();
      ExpectOnScreen("frame " + std::to_string(f));
    }
    Release(h);
    game::allGlobal::stageSc->EnterMainView();
    Frames(2);
  }
}

// Every theme's combat blocks and end block carry a rail on each side from their "beginPos" to
// their "endPos", so chained blocks are walled without a gap; the rails meet only the player's
// layer, and the floor stays the piece whose material takes the running offset.
TEST_F(CombatFloorTest, EveryBlockIsRailedEndToEndOnALayerOnlyThePlayerMeets) {
  for (int other = 0; other < 32; ++other)
    EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(game::kRailLayer, other), other != game::kPlayerLayer) << other;
  for (game::SegType theme : {game::SegType::glass, game::SegType::sea, game::SegType::desert}) {
    std::vector<game::Model> models = game::ResourceMgr::combatMapList[theme];
    models.push_back(game::ResourceMgr::endBlockList[theme]);
    ASSERT_EQ(models.size(), 4u);
    for (const game::Model& model : models) {
      engine::GameObject* block = game::InstantiateModel(model, nullptr);
      ASSERT_NE(block, nullptr);
      SCOPED_TRACE(block->name());
      Frames(1);
      const float begin = game::MarkerPos(block, "beginPos").x, end = game::MarkerPos(block, "endPos").x;
      std::vector<engine::Aabb> rails;
      for (engine::Collider* c : block->GetComponentsInChildren<engine::Collider>())
        if (c->gameObject()->layer() == game::kRailLayer) {
          EXPECT_FALSE(c->isTrigger);
          EXPECT_EQ(c->gameObject()->name().find("Block"), std::string::npos) << "a rail is no floor to land on";
          rails.push_back(c->bounds());
        }
      ASSERT_EQ(rails.size(), 2u);
      for (const engine::Aabb& r : rails) {
        EXPECT_LE(r.min.x, begin + 1e-3f);
        EXPECT_GE(r.max.x, end - 1e-3f);
        EXPECT_LE(r.min.y, 0.0f);
        EXPECT_GE(r.max.y, 2.5f) << "higher than the character";
      }
      EXPECT_NEAR(rails[0].min.z + rails[0].max.z, -(rails[1].min.z + rails[1].max.z), 1e-3f);
      EXPECT_TRUE(block->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>()->material().HasProperty("_OffsetFactor"));
      engine::Destroy(block);
    }
  }
}

}  // namespace
