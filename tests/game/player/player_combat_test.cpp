// The player's combat: the order of the hit pipeline with its talents, death and rebirth, the
// damage dealt with critical hits and the combo, and the attack cycle.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/timer.h"
#include "engine/render/camera.h"
#include "game/enemy/enemy_base.h"
#include "game/level/camera_sc.h"
#include "game/player/player_bullet.h"
#include "tests/game/player/player_fixture.h"

namespace {

using game::BuffType;
using game::RareTalentType;
using game::SegStep;

class PlayerCombatTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    sc_ = MakePlayer();
    // Held in place: these tests are about hits, not falls.
    sc_->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    lm_ = MakeLevel(SegStep::combat);
  }
  game::PlayerCombatModule& combat() { return *sc_->combatModule; }
  int32_t& hp() { return sc_->playerData.hp; }
  game::PlayerSc* sc_ = nullptr;
  game::LevelMgr* lm_ = nullptr;
};

TEST_F(PlayerCombatTest, PlainHitsAndTheFlatReduction) {
  combat().BeenHit(10, true, false);
  EXPECT_EQ(hp(), 110);
  EXPECT_EQ(LastText(), "-10");
  game::allGlobal::storage.normalTalentIndex = 23;  // three damageSub steps: -15
  combat().BeenHit(10, true, false);
  EXPECT_EQ(hp(), 110);
  EXPECT_EQ(LastText(), "-0");  // reduced to nothing, still a number
  combat().BeenHit(10, false, false);
  EXPECT_EQ(hp(), 100);  // an obstacle is not reduced
}

TEST_F(PlayerCombatTest, FallsNeverKillObstaclesDo) {
  hp() = 1;
  combat().BeenHit(50, false, true);
  EXPECT_EQ(hp(), 1);
  EXPECT_EQ(game::RunViews::FailCount(), 0);
  combat().BeenHit(50, false, false);
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(game::RunViews::FailCount(), 1);
  const size_t numbers = LayerTexts().size();
  combat().BeenHit(50, true, false);  // a dead player takes no more hits
  EXPECT_EQ(LayerTexts().size(), numbers);
  EXPECT_EQ(game::RunViews::FailCount(), 1);
}

TEST_F(PlayerCombatTest, HalvingOnceThenNotForThreeSeconds) {
  OwnRareUpTo(RareTalentType::nextDamageDecrease);  // the parkour shield and dodge too: combat, obstacles
  const int start = hp();
  combat().BeenHit(21, false, false);
  EXPECT_EQ(hp(), start - 10);  // 10.5 truncated
  combat().BeenHit(20, false, false);
  EXPECT_EQ(hp(), start - 30);
  Frames(150);  // 3000 ms
  combat().BeenHit(20, false, false);
  EXPECT_EQ(hp(), start - 40);
}

TEST_F(PlayerCombatTest, ParkourShieldAbsorbsTheFirstHitOfEachPhase) {
  OwnRareUpTo(RareTalentType::parkourOnceNoDamage);
  lm_->curStep = SegStep::normalRun;
  const int start = hp();
  combat().BeenHit(10, false, false);
  EXPECT_EQ(hp(), start);
  EXPECT_EQ(LastText(), "miss");
  combat().BeenHit(10, false, false);
  EXPECT_EQ(hp(), start - 10);
  lm_->curStep = SegStep::combat;
  lm_->isParkourResistDamage = true;
  combat().BeenHit(10, false, false);  // not in a parkour phase: it hurts
  EXPECT_EQ(hp(), start - 20);
  lm_->curStep = SegStep::normalRun;
  combat().BeenHit(10, false, false);  // the next phase re-armed it
  EXPECT_EQ(hp(), start - 20);
}

TEST_F(PlayerCombatTest, LastStandOncePerCombatThenDeath) {
  OwnRareUpTo(RareTalentType::onceTimeNoDie);
  hp() = 5;
  combat().BeenHit(50, false, false);
  EXPECT_EQ(hp(), 1);
  EXPECT_FALSE(lm_->isCombatResistDamage);
  combat().BeenHit(50, false, false);
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(game::RunViews::FailCount(), 1);
}

TEST_F(PlayerCombatTest, HealsShowTheirGainEvenWhenItIsNothing) {
  sc_->playerData.GetHeart();
  EXPECT_EQ(LastText(), "+0");
  hp() = 100;
  sc_->playerData.GetHeart();
  EXPECT_EQ(LastText(), "+20");
  EXPECT_EQ(hp(), 120);
}

TEST_F(PlayerCombatTest, RebirthOnceAtThirtyPercent) {
  sc_->buffData.SetBuffLevel(BuffType::reborn, 1);
  hp() = 5;
  combat().BeenHit(50, true, false);
  EXPECT_EQ(hp(), 36);
  EXPECT_EQ(sc_->buffData.GetBuffLevel(BuffType::reborn), 0);
  EXPECT_EQ(game::RunViews::FailCount(), 0);
  combat().BeenHit(100, true, false);
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(game::RunViews::FailCount(), 1);
}

TEST_F(PlayerCombatTest, DodgeMissesAboutOneEnemyHitInTen) {
  OwnRareUpTo(RareTalentType::dodgeAdd);
  hp() = 1000000;
  int misses = 0;
  for (int i = 0; i < 1000; ++i) {
    combat().BeenHit(1, true, false);
    if (LastText() == "miss") ++misses;
    if (i % 50 == 0) Frames(1);  // let old numbers fly away
  }
  EXPECT_GT(misses, 60);
  EXPECT_LT(misses, 140);
}

TEST_F(PlayerCombatTest, CriticalThenComboFromTheCountBeforeTheHit) {
  engine::GameObject* enemy = engine::GameObject::Create("enemy");
  owned_.emplace_back(enemy);
  sc_->playerData.criticalRate = 1.0f;  // every throw critical
  combat().TakeDamage(enemy, 30, false);
  EXPECT_EQ(LastText(), "60");
  sc_->buffData.SetBuffLevel(BuffType::doubleHit, 1);
  combat().doubleHitTime = 50;
  combat().TakeDamage(enemy, 30, false);
  EXPECT_EQ(LastText(), "63");  // 60 x 1.05
  EXPECT_EQ(combat().doubleHitTime, 51);
  sc_->playerData.criticalRate = 0;
  game::allGlobal::storage.normalTalentIndex = 10;  // one elementDamage step: +50
  combat().TakeDamage(enemy, 30, true);
  EXPECT_EQ(LastText(), "84");  // (30 + 50) x 1.051
  Frames(301);  // the combo lapses
  EXPECT_EQ(combat().doubleHitTime, 0);
  combat().TakeDamage(enemy, 30, false);
  EXPECT_EQ(LastText(), "30");  // the first hit of a new combo has no bonus
}

TEST_F(PlayerCombatTest, AttacksOnlyWithEnemiesAndOnTheGround) {
  Frames(100);
  EXPECT_EQ(combat().throwCount, 0);  // no enemy
  engine::GameObject* enemy = engine::GameObject::Create("enemy");
  owned_.emplace_back(enemy);
  enemy->AddComponent<game::EnemyBase>()->isBornEnd = true;
  enemy->transform().SetPosition(engine::Vec3(500, 0, 0));
  lm_->enemyList.emplace_back(enemy);
  sc_->transform().SetPosition(engine::Vec3(13, 5, 0));  // airborne
  Frames(100);
  EXPECT_EQ(combat().throwCount, 0);
  sc_->transform().SetPosition(engine::Vec3(13, 0, 0));
  Frames(1);  // the cycle starts on the next step
  Frames(60);
  EXPECT_EQ(combat().throwCount, 3);
  Frames(40);  // the rest (40 frames) before the next cycle
  Frames(20);
  EXPECT_EQ(combat().throwCount, 4);
}

// The player's component is taken off in a frame where one of its throws is due, by a callback
// that runs just before it: the throw must not happen, although the component is only freed at
// the end of the frame. Every delay around the first throw is tried, so one of them lands on it.
TEST_F(PlayerCombatTest, ARemovedPlayerThrowsNothingInTheSameFrame) {
  engine::SetLogSink([](const std::string&) {});  // the catalog misses the parkour segments
  game::ResourceMgr::LoadResource();
  engine::SetLogSink(nullptr);
  engine::GameObject* enemy = engine::GameObject::Create("enemy");
  owned_.emplace_back(enemy);
  enemy->AddComponent<game::EnemyBase>()->isBornEnd = true;
  enemy->transform().SetPosition(engine::Vec3(500, 0, 0));
  lm_->enemyList.emplace_back(enemy);
  int sameFrameThrows = 0, throwsSeen = 0;
  engine::Ref<engine::GameObject> player(sc_->gameObject());
  for (int delay = 10; delay <= 30; ++delay) {
    engine::Destroy(player.Get());  // the last round's player, its component gone
    Frames(1);
    struct Seen {
      engine::Ref<game::PlayerSc> player;
      int darts = -1;
    };
    auto seen = std::make_shared<Seen>();
    // Bound to no object and scheduled before the player starts its attack cycle, so it runs
    // first in its frame.
    pexa::Timer::FrameOnce(delay, nullptr, [seen](const pexa::TimerData&) {
      if (game::PlayerSc* s = seen->player.Get()) {
        seen->darts = game::PlayerBullet::LiveCount();
        engine::Destroy(s);
      }
    });
    const int before = game::PlayerBullet::LiveCount();  // darts of the earlier rounds
    sc_ = MakePlayer();
    sc_->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    seen->player = sc_;
    player = sc_->gameObject();
    for (int f = 0; f < 40 && seen->darts < 0; ++f) Frames(1);
    ASSERT_GE(seen->darts, 0);
    // Darts live 180 frames: any thrown in the frame of the removal are still counted.
    if (game::PlayerBullet::LiveCount() > seen->darts) ++sameFrameThrows;
    throwsSeen += seen->darts > before;
    const int after = game::PlayerBullet::LiveCount();
    Frames(70);  // nothing later either
    EXPECT_LE(game::PlayerBullet::LiveCount(), after);
  }
  sc_ = nullptr;  // the last one is gone too
  EXPECT_GT(throwsSeen, 0) << "some delays come after the first throw";
  EXPECT_EQ(sameFrameThrows, 0);
}

TEST_F(PlayerCombatTest, ADartHurtsTheFirstEnemyItEntersAndEnds) {
  engine::GameObject* enemy = engine::GameObject::Create("enemy");
  owned_.emplace_back(enemy);
  enemy->transform().SetPosition(engine::Vec3(40, 0, 0));
  enemy->AddComponent<engine::BoxCollider>()->size = engine::Vec3(1, 2, 1);
  enemy->AddComponent<game::EnemyBase>();
  engine::GameObject* dart = engine::GameObject::Create("feibiao_1-4");
  owned_.emplace_back(dart);
  dart->transform().SetPosition(engine::Vec3(14.5f, 0.8f, 0));
  dart->transform().SetEulerAngles(engine::Vec3(0, 90, 0));
  auto* sphere = dart->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  dart->AddComponent<game::PlayerBullet>()->Init(17);
  EXPECT_EQ(game::PlayerBullet::LiveCount(), 1);
  Frames(20);  // about three units a step
  EXPECT_EQ(game::PlayerBullet::LiveCount(), 0);
  EXPECT_EQ(LastText(), "17");
  EXPECT_EQ(combat().doubleHitTime, 1);
}

// The life bar over the head, with a run camera that can turn to the buff choice's side view.
class PlayerLifeBarTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    owned_.emplace_back(cam);
    sc_ = MakePlayer();
    sc_->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    cam_ = cam->GetComponent<game::CameraSc>();
  }
  bool BarShown() { return sc_->combatModule->hpBack.Get()->visible(); }
  game::PlayerSc* sc_ = nullptr;
  game::CameraSc* cam_ = nullptr;
};

TEST_F(PlayerLifeBarTest, HiddenInTheBuffViewAndUntilTheCameraIsBackBehindThePlayer) {
  ASSERT_NE(cam_, nullptr) << "the player adds the run camera";
  Frames(2);
  EXPECT_TRUE(BarShown());
  cam_->SwitchCamera(game::CameraState::buff);
  Frames(1);
  EXPECT_FALSE(BarShown()) << "hidden as soon as the camera swings to the side";
  Frames(100);
  EXPECT_FALSE(BarShown());
  cam_->SwitchCamera(game::CameraState::run);
  Frames(20);  // 400 ms of the 500 ms swing back
  EXPECT_FALSE(BarShown());
  Frames(10);
  EXPECT_TRUE(BarShown()) << "back once the camera is behind the player";
  cam_->SwitchCamera(game::CameraState::enterCombat);
  Frames(10);
  EXPECT_TRUE(BarShown()) << "the combat view keeps it";
}

}  // namespace
