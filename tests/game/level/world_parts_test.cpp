// The builders of the world and the small components of segments: placing a segment with
// its moving parts, chaining and raising combat blocks, the traps and the pickups.
#include <gtest/gtest.h>

#include "engine/assets/prefab_loader.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/game_config.h"
#include "game/level/run_context.h"
#include "game/level/level_mgr.h"
#include "game/level/obj_move.h"
#include "game/level/pickups.h"
#include "game/level/seg_mgr.h"
#include "game/common/resource_mgr.h"
#include "tests/game/level/world_fixture.h"

namespace {

using engine::Vec3;

// Fixture for the tests below. Objects built through Make are remembered in made_ and destroyed
// after each test, while Counters supplies a LevelMgr for pickups that add to the run's totals.
// Blocks that CombatSegMgr creates are not registered here, so the tests that make them destroy
// them themselves.
class WorldPartsTest : public level_test::WorldFixture {
 protected:
  void TearDown() override {
    // Done before the base tear-down, which destroys the player and the camera and then runs one
    // more frame; the components made by a test should not still be live in that frame.
    for (auto& r : made_) engine::Destroy(r.Get());
    WorldFixture::TearDown();
  }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    // Only parentless objects are recorded, because a child is expected to go with its root.
    if (!parent) made_.push_back(g);
    return g;
  }
  // A run controller that only holds the run's counters (no level of that number).
  game::LevelMgr* Counters() {
    engine::GameObject* g = Make("Level");
    game::LevelMgr* level = g->AddComponent<game::LevelMgr>();
    level->curGameLevel = 99;
    return level;
  }
  static void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
  // Destroyed, or already freed.
  static bool Gone(const engine::Ref<engine::GameObject>& r) { return !r || r->IsDestroyed(); }
  // Frames with the player running at its nominal speed, as the world drifts.
  void RunFrames(int n) {
    // The player moves after each frame, so the components in a frame see it where the previous
    // step left it, and after n rounds it is n drifts further on.
    for (int i = 0; i < n; ++i) {
      Frames(1);
      MovePlayer(Vec3(game::RunPlayer::Drift(), 0, 0));
    }
  }
  // Handles rather than raw pointers, since coins, hearts and effects are destroyed during a test,
  // before the tear-down reaches them.
  std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(WorldPartsTest, SegmentIsPlacedByItsChildrenWithTheMovingPartsFields) {
  engine::GameObject* seg = Make("seg");
  seg->transform().SetPosition(Vec3(0, 0, 0));
  Make("beginPos", seg)->transform().SetLocalPosition(Vec3(5, 0, 0));
  Make("endPos", seg)->transform().SetLocalPosition(Vec3(105, 0, 0));
  engine::GameObject* plain = Make("GlassBlock_1", seg);
  plain->transform().SetLocalPosition(Vec3(10, 0, 0));
  engine::GameObject* mover = Make("Mover", seg);
  auto* once = mover->AddComponent<game::ObjOnceMove>();
  once->beginPos = Vec3(20, -5, 0);
  once->aimPos = Vec3(20, 0, 0);
  engine::GameObject* spinner = Make("Spinner", seg);
  spinner->transform().SetLocalPosition(Vec3(30, 1, 2));
  spinner->AddComponent<game::trap_3>();

  // The segment is placed by its beginPos marker, not by its root: the marker stands at 5 and must
  // come to 200, so everything shifts by 195 along x and 1 along z, and the end goes from 105 to
  // 300.
  game::SegMgr mgr(seg, Vec3(200, 0, 1));
  const Vec3 d(195, 0, 1);
  ExpectNear(mgr.beginPos, Vec3(200, 0, 1));
  ExpectNear(mgr.endPos, Vec3(300, 0, 1));
  // The root stays at the origin; the shift is applied to the children one by one.
  ExpectNear(seg->transform().position(), Vec3(0));
  ExpectNear(plain->transform().position(), Vec3(10, 0, 0) + d);
  // Both ends of a mover's path are fields in world space, so they need the same shift as the
  // objects. Without it the mover would travel back to where the prefab was built.
  ExpectNear(once->beginPos, Vec3(20, -5, 0) + d);
  ExpectNear(once->aimPos, Vec3(20, 0, 0) + d);
  ExpectNear(mover->transform().position(), once->beginPos);
  ExpectNear(spinner->transform().position(), Vec3(30, 1, 2) + d);
  EXPECT_EQ(game::ThemeOfSegment(seg), game::SegType::glass);

  // IsSegEnd: the end less than 150 ahead of the main camera.
  camera_->transform().SetPosition(Vec3(149, 0, 0));
  // The end is at 300, so a camera at 149 leaves 151 to go and one at 151 leaves 149, on either
  // side of the limit. The player stays at 13 for both checks.
  EXPECT_FALSE(mgr.IsSegEnd());
  camera_->transform().SetPosition(Vec3(151, 0, 0));
  EXPECT_TRUE(mgr.IsSegEnd());
}

TEST_F(WorldPartsTest, CombatBlocksChainRiseAndTakeGrowingOffsets) {
  auto& list = game::ResourceMgr::combatMapList[game::SegType::glass];
  for (int n = 1; n <= 3; ++n) list.push_back(engine::PrefabLoader::Load("prefabs/maps/GlassBlock_0" + std::to_string(n)));
  auto blocks = std::make_shared<game::BlockList>();
  // With the camera at 0 and the floor starting at 100, the first block ends short of 150 and the
  // second reaches it, so the third call has nothing to add and returns null.
  camera_->transform().SetPosition(Vec3(0, 10, 0));
  game::CombatSegMgr mgr(Vec3(100, 0, 0), blocks);
  engine::GameObject* a = mgr.SegCreateCheck(game::SegType::glass);
  engine::GameObject* b = mgr.SegCreateCheck(game::SegType::glass);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "CombatBlock");
  EXPECT_EQ(mgr.SegCreateCheck(game::SegType::glass), nullptr) << "the look-ahead of 150 is full";
  EXPECT_EQ(blocks->size(), 2u);
  auto factor = [](engine::GameObject* blk) {
    return blk->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>()->material().GetFloat("_OffsetFactor");
  };
  // Each new block gets a factor one step of 0.00001 above the block before it; the tolerance is a
  // hundredth of that step.
  EXPECT_NEAR(factor(b) - factor(a), 0.00001f, 1e-7);
  // Both start 20 below their place; UpAllBlock snaps them up but the rise keeps running.
  EXPECT_NEAR(a->transform().position().y, -20, 1e-4);
  // The rise must still be under way when UpAllBlock is called. Had it finished, y would stay at 0
  // and the check for a value below 0 one frame later would fail.
  Frames(5);
  mgr.UpAllBlock();
  EXPECT_EQ(a->transform().position().y, 0);
  Frames(1);
  EXPECT_LT(a->transform().position().y, 0);
  Frames(30);
  EXPECT_NEAR(a->transform().position().y, 0, 1e-4);
  // The markers are compared only once the rise is over, because ExpectNear checks y as well and a
  // block still below its place would not match.
  ExpectNear(game::MarkerPos(a, "beginPos"), Vec3(100, 0, 0));
  ExpectNear(game::MarkerPos(b, "beginPos"), game::MarkerPos(a, "endPos"));
  ExpectNear(mgr.lastEndPos, game::MarkerPos(b, "endPos"));
  // The factor wraps to 0 past 1.
  mgr.blockMatFactor = 0.999995f;
  // One more step would give 1.000005, which is past 1, so the material gets exactly 0 and not the
  // remainder.
  mgr.BlockMatSetOffset(a);
  EXPECT_EQ(factor(a), 0);
  // Removal 30 behind a given x.
  game::RemoveBlocksBehind(*blocks, game::MarkerPos(a, "endPos").x + 30.5f);
  EXPECT_EQ(blocks->size(), 1u);
  EXPECT_TRUE(a->IsDestroyed());
  for (auto& r : *blocks) engine::Destroy(r.Get());
}

// The floor is laid 150 ahead of the camera, which runs some 19 behind the player; a camera held
// further back (or none at all) must not let the floor run out under the player.
TEST_F(WorldPartsTest, CombatFloorIsLaidAheadOfThePlayerWhereverTheCameraIs) {
  auto& list = game::ResourceMgr::combatMapList[game::SegType::glass];
  for (int n = 1; n <= 3; ++n) list.push_back(engine::PrefabLoader::Load("prefabs/maps/GlassBlock_0" + std::to_string(n)));
  struct Case {
    const char* name;
    float cameraBehind;  // < 0: no camera
  };
  const Case cases[] = {{"the run camera", 19.12f}, {"a camera held far back", 400}, {"no camera", -1}};
  const float playerX = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MovePlayer takes an offset, so the difference puts the player at 500 in every case.
    MovePlayer(Vec3(playerX - Player()->transform().position().x, 0, 0));
    if (c.cameraBehind < 0) camera_->SetActive(false);
    camera_->transform().SetPosition(Vec3(playerX - c.cameraBehind, 10, 0));
    auto blocks = std::make_shared<game::BlockList>();
    // The floor starts at 480, just behind the player. With the camera 400 back, at 100, a
    // look-ahead of 150 from the camera alone would reach only 250 and no block would be laid.
    game::CombatSegMgr mgr(Vec3(playerX - 20, 0, 0), blocks);
    // Lays blocks until SegCreateCheck returns null. The limit of 100 keeps the test from hanging
    // if the look-ahead never fills.
    for (int i = 0; i < 100 && mgr.SegCreateCheck(game::SegType::glass); ++i) {
    }
    EXPECT_GE(mgr.lastEndPos.x - playerX, game::GameConfig::generateBlockDisX - game::GameConfig::cameraLagDisX);
    if (c.cameraBehind >= 0 && c.cameraBehind < game::GameConfig::cameraLagDisX && !blocks->empty()) {
      // As ever from a camera in its place: the last block is the first to end 150 past it.
      const float camX = playerX - c.cameraBehind;
      // For the camera 19.12 behind, camX is 480.88, so the last block has to begin before 630.88
      // and end at or beyond it.
      EXPECT_GE(mgr.lastEndPos.x - camX, game::GameConfig::generateBlockDisX);
      EXPECT_LT(game::MarkerPos(blocks->back().Get(), "beginPos").x - camX, game::GameConfig::generateBlockDisX);
    }
    // The parkour segment hands over to the combat floor by the same measure.
    game::SegMgr seg(nullptr, Vec3(0));
    // There is no segment object here, so the end is set by hand, 100 ahead of the player. With
    // the camera far back it is 500 ahead of the camera, and the answer must still be true.
    seg.endPos = Vec3(playerX + 100, 0, 0);
    EXPECT_TRUE(seg.IsSegEnd());
    for (auto& r : *blocks) engine::Destroy(r.Get());
    camera_->SetActive(true);
    Frames(1);
  }
}

TEST_F(WorldPartsTest, OnceMoversStartWhenThePlayerIsNearAndOnlyOnce) {
  engine::GameObject* g = Make("Mover");
  auto* m = g->AddComponent<game::ObjOnceMove>();
  m->beginPos = Vec3(100, -5, 0);
  m->aimPos = Vec3(100, 0, 0);
  m->moveTime = 200;
  m->switchDis = 30;
  engine::GameObject* still = Make("Still");
  auto* never = still->AddComponent<game::trap_6>();
  // This trap sits at the player's starting x of 13, so even a distance of 0 along the run must
  // not count as near when switchDis is 0.
  never->beginPos = never->aimPos = Vec3(13, 5, 0);
  never->aimPos.y = 0;
  never->moveTime = 100;
  never->switchDis = 0;  // never near, even standing on it
  // The first frame puts the object at beginPos; Make only creates it.
  Frames(1);
  ExpectNear(g->transform().position(), m->beginPos);
  Frames(5);
  EXPECT_FALSE(m->isObjMove);
  // From 71 the mover at 100 is 29 away, just inside its switchDis of 30; from the starting 13 it
  // was 87 away.
  Player()->transform().SetPosition(Vec3(71, 0, 0));
  Frames(1);
  EXPECT_TRUE(m->isObjMove);
  Frames(12);
  ExpectNear(g->transform().position(), m->aimPos);
  Player()->transform().SetPosition(Vec3(0, 0, 0));
  Frames(3);
  Player()->transform().SetPosition(Vec3(90, 0, 0));
  Frames(15);
  ExpectNear(g->transform().position(), m->aimPos);  // it rests at aimPos
  ExpectNear(still->transform().position(), Vec3(13, 5, 0));
  EXPECT_FALSE(never->isObjMove);
}

TEST_F(WorldPartsTest, LoopMoverWaitsMovesWaitsAndReturns) {
  engine::GameObject* g = Make("Loop");
  auto* m = g->AddComponent<game::ObjLoopMove>();
  m->beginPos = Vec3(0, 0, -4);
  m->aimPos = Vec3(0, 0, 4);
  m->moveTime = 200;
  m->stayTime = 100;
  Frames(1);
  ExpectNear(g->transform().position(), m->beginPos);
  Frames(4);  // 100 ms of waiting
  // The path is 8 long and takes 200 ms, or 0.04 per ms, so a tolerance of 0.9 allows about 22 ms
  // of movement around the end of the wait.
  ExpectNear(g->transform().position(), m->beginPos, 0.9f);
  Frames(12);  // 200 ms of moving and a little more
  ExpectNear(g->transform().position(), m->aimPos);
  Frames(3);
  ExpectNear(g->transform().position(), m->aimPos);
  Frames(15);
  ExpectNear(g->transform().position(), m->beginPos, 0.9f);
  // It keeps going for ever.
  float minZ = 10, maxZ = -10;
  // The mover stops for 100 ms at each end of its path, so sampling once a frame catches it close
  // to both -4 and 4.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    minZ = std::min(minZ, g->transform().position().z);
    maxZ = std::max(maxZ, g->transform().position().z);
  }
  EXPECT_LT(minZ, -3.9f);
  EXPECT_GT(maxZ, 3.9f);
}

TEST_F(WorldPartsTest, SpinnersTurnTenDegreesAStepAndRollersAboutTheirOwnZ) {
  engine::GameObject* s = Make("Spin");
  s->AddComponent<game::trap_3>();
  engine::GameObject* r = Make("Roll");
  // The quarter turn lays the object's own z axis along the world's x axis, so a roll about the
  // world's z would fail the forward check at the end.
  r->transform().SetEulerAngles(Vec3(0, 90, 0));
  auto* roll = r->AddComponent<game::trap_5>();
  // The player is 487 away and switchDis is 1, so the move is not set off and only the turning is
  // measured.
  roll->beginPos = roll->aimPos = Vec3(500, 0, 0);
  roll->switchDis = 1;
  Frames(2);
  engine::Quat s0 = s->transform().rotation(), r0 = r->transform().rotation();
  Frames(3);
  EXPECT_NEAR(engine::Angle(s0, s->transform().rotation()), 30, 0.1);
  EXPECT_NEAR(engine::Angle(r0, r->transform().rotation()), 30, 0.1);
  // Spinning keeps the vertical axis; rolling keeps the object's own z axis.
  EXPECT_NEAR(glm::length(s->transform().up() - engine::kUp), 0, 1e-4);
  EXPECT_NEAR(glm::length(r->transform().forward() - r0 * engine::kForward), 0, 1e-4);
}

TEST_F(WorldPartsTest, DroppedCoinsAndHeartsFlyDriftAndAreCollectedByRadius) {
  game::LevelMgr* level = Counters();
  int hearts = 0, coinsShown = 0;
  game::RunContext::Get().getHeart = [&] { ++hearts; };
  game::RunContext::Get().refreshCoin = [&] { ++coinsShown; };
  Frames(1);
  // 0.9 from the player and 3 higher: collected at once, counted only with isGetCoin.
  engine::GameObject* c1 = Make("coin");
  // The coin is destroyed inside a frame and may be freed there, so the later check goes through
  // this handle and not the raw pointer.
  engine::Ref<engine::GameObject> c1Ref(c1);
  c1->transform().SetPosition(Player()->transform().position() + Vec3(0.9f, 3, 0));
  auto* counted = c1->AddComponent<game::CoinSc>();
  counted->isGetCoin = true;
  counted->Init(7);
  engine::GameObject* c2 = Make("coin");
  engine::Ref<engine::GameObject> c2Ref(c2);
  c2->transform().SetPosition(Player()->transform().position() + Vec3(0.5f, 3, 0));
  c2->AddComponent<game::CoinSc>()->Init(5);
  Frames(1);
  EXPECT_TRUE(Gone(c1Ref));
  EXPECT_TRUE(Gone(c2Ref));
  // Both coins call refreshCoin, but only the one with isGetCoin adds its value, so the total is 7
  // and not 12.
  EXPECT_EQ(level->gameCoinNum, 7);
  EXPECT_EQ(coinsShown, 2);

  // Born during an elite stage: it only drifts until allowed to fly.
  level->isEliteOrBossSeg = true;
  engine::GameObject* c3 = Make("coin");
  engine::Ref<engine::GameObject> c3Ref(c3);
  c3->transform().SetPosition(Vec3(30, 0, 6));
  auto* still = c3->AddComponent<game::CoinSc>();
  EXPECT_FALSE(still->canFly);
  // Cleared only after the coin exists: canFly was already false when the component was added, and
  // ending the stage does not release the coin by itself. The heart is created after this.
  level->isEliteOrBossSeg = false;
  engine::GameObject* h = Make("heart");
  engine::Ref<engine::GameObject> hRef(h);
  h->transform().SetPosition(Vec3(25, 0, -4));
  h->AddComponent<game::HeartSc>();
  Frames(3);
  // Three drifts along x and an unchanged z show that the coin is not yet heading for the player,
  // who stands at z 0.
  EXPECT_NEAR(c3->transform().position().x, 30 + 3 * game::RunPlayer::Drift(), 1e-3);
  EXPECT_NEAR(c3->transform().position().z, 6, 1e-4);
  still->canFly = true;
  // The player now advances by the same drift as the pickups, so they can close the distance only
  // by flying.
  RunFrames(40);
  EXPECT_TRUE(Gone(c3Ref));
  EXPECT_TRUE(Gone(hRef));
  EXPECT_EQ(hearts, 1);
  // The third coin was collected without isGetCoin, so the total does not change.
  EXPECT_EQ(level->gameCoinNum, 7);
}

TEST_F(WorldPartsTest, DeathEffectDriftsAndGoesAfter30FramesAndTheDrainOrbHeals) {
  int drained = 0;
  game::RunContext::Get().drainHp = [&] { ++drained; };
  engine::GameObject* fx = Make("Fx_EnemyDeath");
  fx->AddComponent<game::DiedParSc>();
  engine::GameObject* orb = Make("Fx_blood");
  engine::Ref<engine::GameObject> orbRef(orb);
  orb->transform().SetPosition(Vec3(40, 0, 3));
  auto* drain = orb->AddComponent<game::HpDrainSc>();
  engine::Ref<engine::GameObject> fxRef(fx);
  RunFrames(2);
  EXPECT_NEAR(orb->transform().position().y, drain->objHeight, 1e-4);
  EXPECT_NEAR(fx->transform().position().x, 2 * game::RunPlayer::Drift(), 1e-3);
  // With the 2 frames before, this makes 29, the last at which the effect still exists; the next
  // frame removes it.
  RunFrames(27);
  EXPECT_FALSE(Gone(fxRef));
  RunFrames(1);
  EXPECT_TRUE(Gone(fxRef));
  EXPECT_TRUE(Gone(orbRef));
  EXPECT_EQ(drained, 1);
}

}  // namespace
