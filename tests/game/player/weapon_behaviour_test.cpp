// The weapons' rules beyond the table: modifiers from the next cycle, the laser's blocking and
// penetration, burns that do not stack, bolts that never retarget, nothing fired without a
// target, and nothing left once the run ends.
#include <gtest/gtest.h>

#include "game/player/player_bullet.h"
#include "game/player/weapon_darts.h"
#include "game/player/weapon_fire.h"
#include "game/player/weapon_laser.h"
#include "game/player/weapon_lightning.h"
#include "tests/game/player/weapon_fixture.h"

namespace player_test {
namespace {

using game::BuffType;
using game::weapon::CopyCount;
using game::weapon::LiveTally;

class WeaponBehaviourTest : public WeaponFixture {
 protected:
  // Frames (counted from now) at which copies of `model` were made, one entry per frame.
  std::vector<int> FireFrames(const char* model, int frames) {
    std::vector<int> out;
    int last = CopyCount(model);
    for (int f = 1; f <= frames; ++f) {
      Run(1);
      if (CopyCount(model) != last) out.push_back(f);
      last = CopyCount(model);
    }
    return out;
  }
};

TEST_F(WeaponBehaviourTest, CoolingModifierActsFromTheNextCycle) {
  Enemy(12, 0);
  Take(BuffType::dart);
  std::vector<int> volleys = FireFrames("feibiao_4-1", 50);
  ASSERT_EQ(volleys, std::vector<int>{48});
  // Taken during the rest of the first cycle: the next cycle still comes 108 frames after the
  // first one started; that one and the later ones last 48 + 30.
  Take(BuffType::secondayWeaponCoolingReduce);
  std::vector<int> later = FireFrames("feibiao_4-1", 270);
  ASSERT_GE(later.size(), 3u);
  EXPECT_EQ(later[0] + 50, 48 + 108);
  EXPECT_EQ(later[1] - later[0], 78);
  EXPECT_EQ(later[2] - later[1], 78);
}

struct LaserRowCase {
  int level;
  bool farHit;
};

TEST_F(WeaponBehaviourTest, LaserStopsAtTheNearerEnemyBelowLevelFour) {
  // Two beams at z -2 and 2 from level 2: both enemies on the line z 2.
  StillEnemy* nearE = Enemy(10, 2);
  StillEnemy* farE = Enemy(20, 2);
  Take(BuffType::laser, 2);
  Run(150);
  EXPECT_LT(nearE->hp, nearE->maxHp);
  EXPECT_EQ(farE->hp, farE->maxHp) << "the beam is cut at the first enemy";
  Take(BuffType::laser, 2);  // level 4: new beams, penetrating, from the next show
  Run(300);
  const int32_t nearLost = nearE->maxHp - nearE->hp;
  EXPECT_LT(farE->hp, farE->maxHp);
  EXPECT_GT(nearLost, 0);
}

TEST_F(WeaponBehaviourTest, LaserLevelTakenDuringAShowWaitsForTheNextShow) {
  Enemy(10, 0);
  Take(BuffType::laser, 2);
  Run(20);
  // Level 2 came in the frame the emitter did: only its own two beams exist.
  int beams = 0;
  for (engine::GameObject* g : eng().scene().roots())
    if (!g->IsDestroyed() && g->GetComponent<game::SecondaryLaserSc>()) ++beams;
  EXPECT_EQ(beams, 2);
  auto* emitter = sc_->gameObject()->GetComponent<game::SecondaryWeaponLaserPlayer>();
  ASSERT_NE(emitter, nullptr);
  for (auto& l : emitter->laserList) EXPECT_TRUE(l->activeSelf());
  Take(BuffType::laser);  // level 3 mid-show
  ASSERT_EQ(emitter->laserList.size(), 2u);
  for (auto& l : emitter->laserList) EXPECT_FALSE(l->activeSelf());
  Run(200);  // the rest of the show, the rest, and the next show
  for (auto& l : emitter->laserList) EXPECT_TRUE(l->activeSelf());
}

TEST_F(WeaponBehaviourTest, TwoFireBallsDoNotStackBurns) {
  StillEnemy* e = Enemy(12, 0);
  Take(BuffType::fireBall, 3);  // two balls a cycle
  int most = 0;
  bool burned = false;
  for (int f = 0; f < 400; ++f) {
    Run(1);
    const int burns = static_cast<int>(e->gameObject()->GetComponentsInChildren<game::FireBurningSc>().size());
    most = std::max(most, burns);
    burned |= e->isInFireBurning;
    EXPECT_EQ(e->isInFireBurning, burns == 1);
  }
  EXPECT_TRUE(burned);
  EXPECT_EQ(most, 1);
  EXPECT_GE(CopyCount("Skill_huoqiu1"), 4);
}

TEST_F(WeaponBehaviourTest, SplashBurnsASecondEnemyAndABallThatKillsStillSplashes) {
  StillEnemy* first = Enemy(12, 0, 1);  // dies to the ball
  StillEnemy* second = Enemy(16, 4);
  engine::Ref<StillEnemy> firstRef(first);
  Take(BuffType::fireBall, 2);
  Run(61 + 20);
  EXPECT_FALSE(firstRef) << "killed by the ball";
  Run(60);
  EXPECT_TRUE(second->isInFireBurning) << "the splash landed and set it burning";
  EXPECT_EQ(second->gameObject()->GetComponentsInChildren<game::FireBurningSc>().size(), 1u);
}

TEST_F(WeaponBehaviourTest, AreaWeaponCountsAnEnemyOncePerStep) {
  StillEnemy* e = Enemy(12, 0);
  // A second collider on the enemy: still one count a step.
  engine::GameObject* extra = engine::GameObject::Create("Extra", e->gameObject());
  extra->SetLayer(e->gameObject()->layer());
  extra->AddComponent<engine::BoxCollider>()->size = engine::Vec3(1.5f);
  engine::GameObject* wind = game::weapon::Copy("Skill_tornado");
  ASSERT_NE(wind, nullptr);
  wind->transform().SetPosition(e->transform().position());
  wind->AddComponent<game::FireWindSc>()->damage = 7;
  Run(60);
  const long sevens = std::count(hits_.begin(), hits_.end(), 7);
  EXPECT_GE(sevens, 9);
  EXPECT_LE(sevens, 10) << "a hit on every sixth step of contact";
}

TEST_F(WeaponBehaviourTest, BoltWhoseTargetDiesEndsWithoutRetargeting) {
  StillEnemy* a = Enemy(12, 0);
  Take(BuffType::lightning);
  Run(2);
  ASSERT_EQ(LiveTally::Count(), 2) << "two bolts on the only enemy";
  const int hitsOnA = static_cast<int>(hits_.size());
  StillEnemy* b = Enemy(14, 3);
  a->BeenShoot(a->hp);  // dies between two strikes
  Run(6);
  EXPECT_EQ(LiveTally::Count(), 0) << "the bolts end";
  EXPECT_EQ(b->hp, b->maxHp) << "and never strike another enemy";
  EXPECT_EQ(static_cast<int>(hits_.size()), hitsOnA);
  Run(70);  // the next cycle picks the enemy left
  EXPECT_LT(b->hp, b->maxHp);
}

TEST_F(WeaponBehaviourTest, NoTargetFiresNothingAndLeavesNothing) {
  Take(BuffType::dart, 4);
  Take(BuffType::fireBall, 1);
  Take(BuffType::lightning, 5);
  Take(BuffType::laser, 5);
  Run(400);
  for (const char* m : {"feibiao_4-1", "feibiao_5-1", "Skill_huoqiu1", "Skill_lightning_3"}) EXPECT_EQ(CopyCount(m), 0) << m;
  EXPECT_EQ(LiveTally::Count(), 0);
  EXPECT_EQ(game::PlayerBullet::LiveCount(), 0);
  auto* emitter = sc_->gameObject()->GetComponent<game::SecondaryWeaponLaserPlayer>();
  for (auto& l : emitter->laserList) EXPECT_FALSE(l->activeSelf());
  // The cycles went on: an enemy is answered at once by the lightning and the laser.
  Enemy(12, -2);
  Run(3);
  EXPECT_GT(CopyCount("Skill_lightning_3"), 0);
  EXPECT_GT(std::count_if(emitter->laserList.begin(), emitter->laserList.end(), [](auto& l) { return l->activeSelf(); }),
            0);
  // And the windmill thrower, which replaced the dart thrower at level 5.
  Take(BuffType::dart);
  EXPECT_EQ(sc_->gameObject()->GetComponent<game::DartPlayer>(), nullptr);
  EXPECT_NE(sc_->gameObject()->GetComponent<game::ShadowWindMill>(), nullptr);
}

TEST_F(WeaponBehaviourTest, EveryWeaponObjectEndsWithTheRun) {
  for (int i = 0; i < 4; ++i) Enemy(10 + 3 * i, -3 + 2 * i);
  Take(BuffType::dart, 5);
  Take(BuffType::fireBall, 3);
  Take(BuffType::lightning, 2);
  Take(BuffType::laser, 3);
  Take(BuffType::shadowReplication, 3);
  sc_->buffModule->CombatAddShadow();
  Run(130);
  EXPECT_GT(LiveTally::Count(), 0);
  EXPECT_EQ(sc_->buffModule->LiveShadowCount(), 3);
  std::vector<engine::Ref<engine::GameObject>> lasers =
      sc_->gameObject()->GetComponent<game::SecondaryWeaponLaserPlayer>()->laserList;
  pexa::Stage::ClearStage();
  Frames(1);
  EXPECT_EQ(LiveTally::Count(), 0);
  EXPECT_EQ(game::PlayerBullet::LiveCount(), 0);
  for (auto& l : lasers) EXPECT_FALSE(l);
}

}  // namespace
}  // namespace player_test
