// Hits, deaths and drops of enemies; the Egglet merge; enemy bullets' life.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/collider.h"
#include "tests/game/enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

using game::EnemyBase;
using game::EnemyBullet;

class EnemyCoreTest : public EnemyFixture {
 protected:
  // The Ref guards the wait for the birth. The caller gets a raw pointer, valid only while the
  // enemy lives, so tests that outlast it wrap it in a Ref again.
  EnemyBase* SpawnBorn(const std::string& model, int behavior, const Vec3& at) {
    engine::Ref<EnemyBase> e(Spawn(model, behavior, at));
    EXPECT_TRUE(UntilBorn(e)) << model;
    return e.Get();
  }
  bool Listed(const EnemyBase* e) {
    for (auto& r : run_->enemies)
      if (r.Get() == e->gameObject()) return true;
    return false;
  }
};

TEST_F(EnemyCoreTest, AHitToZeroKillsAndAHitToOneDoesNot) {
  EnemyBase* bud = SpawnBorn("Bud", 1, run_->Cell(2));
  ASSERT_EQ(bud->maxHp, 125);
  EXPECT_EQ(bud->damage, 10);
  // 124 of 125 leaves exactly 1, the smallest value that still counts as alive.
  EXPECT_FALSE(bud->BeenShoot(124));
  EXPECT_EQ(bud->hp, 1);
  EXPECT_TRUE(bud->hpBack && bud->hpBack->visible()) << "the first hit shows the bar";
  bud->hp = 5;
  engine::Ref<EnemyBase> ref(bud);
  EXPECT_TRUE(bud->BeenShoot(5));
  EXPECT_TRUE(run_->enemies.empty());
  // The raw pointer is still usable here: the killed enemy leaves the run's list at once, but its
  // object stays until the frame ends.
  EXPECT_FALSE(bud->BeenShoot(5)) << "a dead enemy ignores hits";
  Frames(1);
  EXPECT_FALSE(ref) << "the enemy is gone by the end of the frame";
}

// Both hits fall in the same frame, before the dead enemy is freed, as when two bullets arrive
// together. The second must return false and add nothing to the counts.
TEST_F(EnemyCoreTest, SimultaneousHitsKillOnceAndDropOnce) {
  struct Case {
    const char* model;
    int behavior;
    size_t hearts;
    int minCoins, maxCoins;
  };
  const Case cases[] = {
      {"Bud", 1, 0, 3, 7},
      {"SpiderToxin", 3, 1, 15, 25},
      {"GolemEarth", 8, 0, 15, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The run is reset for each case so that drops and counters start from zero, but the player
    // and the bar root are carried over for the next enemy to use.
    auto player = run_->player;
    auto bars = run_->barRoot;
    *run_ = TestRun{};
    run_->player = player;
    run_->barRoot = bars;
    EnemyBase* e = SpawnBorn(c.model, c.behavior, run_->Cell(2));
    int32_t full = e->hp;
    EXPECT_TRUE(e->BeenShoot(full));
    EXPECT_FALSE(e->BeenShoot(full));
    EXPECT_EQ(run_->hearts.size(), c.hearts);
    EXPECT_GE(static_cast<int>(run_->coins.size()), c.minCoins);
    EXPECT_LE(static_cast<int>(run_->coins.size()), c.maxCoins);
    EXPECT_EQ(run_->countedCoins, 1) << "the pile pays one coin value";
    EXPECT_GE(run_->coinValue, 24);
    EXPECT_LE(run_->coinValue, 26);
    EXPECT_EQ(run_->fx, 1);
    for (auto& coin : run_->coins) {
      ASSERT_TRUE(coin);
      EXPECT_EQ(coin->name(), "enemyMoney");
      EXPECT_NEAR(coin->transform().position().y, 0.7f, 1e-4f);
    }
    Frames(1);
  }
}

// Odd rounds spawn Bumble and even ones Bud, giving 100 elites and an expected 30 scrolls. The
// bounds of 20 and 40 leave room for chance. They count elites alone, so Buds dropping scrolls at
// the same rate would push the total past the upper one.
TEST_F(EnemyCoreTest, ElitesAndBossesDropAScrollThreeTimesInTen) {
  int elites = 0;
  for (int i = 0; i < 200; ++i) {
    EnemyBase* e = Spawn(i % 2 ? "Bumble" : "Bud", i % 2 ? 6 : 1, run_->Cell(2));
    Frames(1);
    if (i % 2) ++elites;
    e->BeenShoot(e->hp);
    Frames(1);
  }
  EXPECT_GT(run_->scrolls, elites * 0.2);
  EXPECT_LT(run_->scrolls, elites * 0.4);
}

TEST_F(EnemyCoreTest, RareTalentsOnHits) {
  // Every rare talent up to killLowerHpEnemy is owned.
  game::allGlobal::storage.specialTalentIndex = 18;
  EnemyBase* e = SpawnBorn("Bud", 1, run_->Cell(2));
  // Both values are set by hand to put hp right at the threshold. The check looks at hp before the
  // hit: 100 of 1000 survives although the hit leaves 99, while 90 dies.
  e->maxHp = 1000;
  e->hp = 100;
  EXPECT_FALSE(e->BeenShoot(1)) << "exactly a tenth left is not low enough";
  e->hp = 90;
  EXPECT_TRUE(e->BeenShoot(1)) << "below a tenth any hit kills";
  EXPECT_EQ(run_->combo, 10) << "a kill adds 10 to the combo";
}

TEST_F(EnemyCoreTest, KilledDuringABurstFiresNothingMore) {
  EnemyBase* cactus = SpawnBorn("Cactus", 11, run_->Cell(2));
  int64_t before = EnemyBullet::ArmedCount();
  // Stops on the frame in which the first bullets are armed, so the kill below comes between the
  // first ring and whatever would follow it.
  for (int i = 0; i < 200 && EnemyBullet::ArmedCount() == before; ++i) Frames(1);
  ASSERT_EQ(EnemyBullet::ArmedCount() - before, 44) << "the first ring of the landing";
  EXPECT_TRUE(cactus->BeenShoot(cactus->hp));
  Frames(60);
  EXPECT_EQ(EnemyBullet::ArmedCount() - before, 44);
}

// Nothing else holds an enemy near the runner: one carried far ahead or left far behind could
// never be reached, and its combat would never end. It is brought back to the playfield's edge;
// an enemy at the far side of the birth grid is left exactly where it is.
TEST_F(EnemyCoreTest, AnEnemyFarFromThePlayerIsBroughtBackAndOneInPlayIsNot) {
  struct Case {
    const char* model;
    int behavior;
    float dx;            // from the player at the start
    float minDx, maxDx;  // where it must be after a frame
  };
  const float ahead = GameConfig::enemyLeashAhead, behind = GameConfig::enemyLeashBehind;
  const Case cases[] = {
      {"Shell", 14, 4000, ahead - 2, ahead + 2},
      {"Shell", 14, -500, -behind - 2, -behind + 2},
      {"Shell", 14, GameConfig::enemyBornVecX + GameConfig::enemyBornDisX, 41.9f, 42.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.dx));
    engine::Ref<EnemyBase> e(Spawn(c.model, c.behavior, Vec3(run_->PlayerX() + c.dx, 0, 0)));
    ASSERT_TRUE(e);
    Frames(1);
    float dx = e->Pos().x - run_->PlayerX();
    EXPECT_GE(dx, c.minDx);
    EXPECT_LE(dx, c.maxDx);
    // Whatever keeps pushing it, it stays in reach; the Shell only strafes, so it stays put.
    const float push = c.dx > ahead ? 3.0f : c.dx < -behind ? -3.0f : 0.0f;
    for (int f = 0; f < 300; ++f) {
      e->transform().Translate(Vec3(push, 0, 0));
      Frames(1);
    }
    dx = e->Pos().x - run_->PlayerX();
    EXPECT_GE(dx, c.minDx);
    EXPECT_LE(dx, c.maxDx);
    pexa::GameObject3D::DestroyObj(e->gameObject());
    run_->enemies.clear();
    Frames(1);
  }
}

// Enemies drift at the world's nominal speed, not the player's: a player held back leaves
// behind every enemy that never jumps back towards it. The Shell only strafes.
TEST_F(EnemyCoreTest, AShellStaysInReachOfAPlayerHeldBack) {
  engine::Ref<EnemyBase> shell(Spawn("Shell", 14, run_->Cell(2)));
  ASSERT_TRUE(UntilBorn(shell));
  engine::Destroy(run_->player->GetComponent<DriftSc>());
  Frames(3000);
  ASSERT_TRUE(shell);
  EXPECT_LE(shell->Pos().x - run_->PlayerX(), GameConfig::enemyLeashAhead + 1);
}

TEST_F(EnemyCoreTest, TwoEggletsMeetHalfWayAndMerge) {
  engine::Ref<EnemyBase> a(Spawn("Egglet", 5, run_->Cell(4)));
  engine::Ref<EnemyBase> b(Spawn("Egglet", 5, run_->Cell(6)));
  ASSERT_TRUE(UntilBorn(a) && UntilBorn(b));
  EXPECT_NEAR(glm::distance(a->Pos(), b->Pos()), 10, 1e-3f);
  // Integer division: 125 / 3 gives 41, so the 40 and 25 set below are both within the maximum.
  EXPECT_EQ(a->maxHp, 125 / 3);
  a->hp = 40;
  b->hp = 25;
  Vec3 mid = (a->Pos() + b->Pos()) * 0.5f;
  Frames(60 + 60);  // the wait after the birth, then the approach
  ASSERT_TRUE(a && b);
  // The world carries enemies along x, so after 120 frames the meeting point has moved by 120
  // steps of drift, while z stays at the original middle.
  float drift = EnemyRun::WorldDrift() * 120;
  EXPECT_NEAR(glm::distance(a->Pos(), b->Pos()), 0, 0.05f);
  EXPECT_NEAR(a->Pos().z, mid.z, 0.05f);
  EXPECT_NEAR(a->Pos().x, mid.x + drift, 0.1f);
  Frames(2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_EQ(run_->enemies.size(), 1u);
  auto* shade = run_->enemies[0]->GetComponent<game::EnemyCombineBehivor>();
  ASSERT_NE(shade, nullptr);
  // The two remaining hit points add up, 40 + 25 = 65, and the sum also becomes the new maximum.
  EXPECT_EQ(shade->hp, 65);
  EXPECT_EQ(shade->maxHp, 65);
  EXPECT_TRUE(shade->isBornEnd);
  int64_t before = EnemyBullet::ArmedCount();
  Frames(100);  // risen
  EXPECT_GE(EnemyBullet::ArmedCount() - before, 2);
  EXPECT_LE(EnemyBullet::ArmedCount() - before, 3);
  EXPECT_FALSE(shade->BeenShoot(1));
  EXPECT_FALSE(shade->hpBack) << "the merged enemy never shows a bar";
}

// A Shade nobody kills lays Egglets that become Shades that lay more: the brood stops growing
// at a full field instead of doubling every dozen seconds.
TEST_F(EnemyCoreTest, AShadesBroodStopsGrowingAtAFullField) {
  engine::Ref<EnemyBase> a(Spawn("Egglet", 5, run_->Cell(4)));
  engine::Ref<EnemyBase> b(Spawn("Egglet", 5, run_->Cell(6)));
  ASSERT_TRUE(UntilBorn(a) && UntilBorn(b));
  size_t most = 0;
  for (int f = 0; f < 600 * 12; f += 50) {
    Frames(50);
    most = std::max(most, run_->enemies.size());
  }
  EXPECT_GE(most, 8u) << "the brood grows while there is room";
  EXPECT_LE(most, 18u);
}

TEST_F(EnemyCoreTest, LoneEggletNeverMovesOrAttacks) {
  engine::Ref<EnemyBase> egg(SpawnBorn("Egglet", 5, run_->Cell(5)));
  Vec3 start = egg->Pos();
  int64_t before = EnemyBullet::ArmedCount();
  Frames(1200);
  ASSERT_TRUE(egg);
  EXPECT_EQ(EnemyBullet::ArmedCount(), before);
  EXPECT_NEAR(egg->Pos().z, start.z, 1e-4f);
  // The drift of the world is the only movement allowed over the 1200 frames.
  EXPECT_NEAR(egg->Pos().x, start.x + EnemyRun::WorldDrift() * 1200, 0.05f);
}

TEST_F(EnemyCoreTest, EggletWhosePartnerDiesStaysIdle) {
  engine::Ref<EnemyBase> a(Spawn("Egglet", 5, run_->Cell(4)));
  engine::Ref<EnemyBase> b(Spawn("Egglet", 5, run_->Cell(6)));
  ASSERT_TRUE(UntilBorn(a) && UntilBorn(b));
  // 60 frames of waiting and 20 of the approach, so the partner dies while both are on the move.
  Frames(60 + 20);
  ASSERT_TRUE(a && b);
  float z = a->Pos().z;
  EXPECT_TRUE(b->BeenShoot(b->hp));
  Frames(200);
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->Pos().z, z, 0.2f) << "stopped where it was";
  EXPECT_FALSE(static_cast<game::EnemyBehavior_5*>(a.Get())->isBeenCombine);
  EXPECT_EQ(run_->enemies.size(), 1u);
}

// A lone Egglet never fires on its own, so it can fire test bullets.
class EnemyBulletTest : public EnemyCoreTest {
 protected:
  EnemyBase* Shooter() { return SpawnBorn("Egglet", 5, run_->Cell(5)); }
  game::BulletRef Pref() { return game::BulletModel("bullet1"); }
};

TEST_F(EnemyBulletTest, LivesAtBulletHeightFor180Frames) {
  EnemyBase* shooter = Shooter();
  // The Ref turns empty when the bullet is destroyed, which the last line relies on.
  engine::Ref<GameObject> bullet(shooter->Fire(Pref(), shooter->Pos(), 90));
  Frames(1);
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(bullet->transform().position().y, GameConfig::enemyBulletHeight, 1e-4f);
  // Sideways at 0.4 per step, carried along with the world.
  Vec3 from = bullet->transform().position();
  Frames(10);
  Vec3 moved = bullet->transform().position() - from;
  EXPECT_NEAR(moved.x, EnemyRun::WorldDrift() * 10, 1e-3f);
  // The sign is left open, as only the distance matters: 10 steps of 0.4 make 4.
  EXPECT_NEAR(std::abs(moved.z), 0.4f * 10, 1e-3f);
  EXPECT_NEAR(moved.y, 0, 1e-4f);
  // With the 1 and 10 frames above this makes 179, one short of the bullet's life. Two more go
  // past it.
  Frames(EnemyBullet::kLifeFrames - 12);
  EXPECT_EQ(EnemyBullet::LiveCount(), 1);
  Frames(2);
  EXPECT_EQ(EnemyBullet::LiveCount(), 0);
  EXPECT_FALSE(bullet);
}

// Bullets leave the run's list in any order (the first, the last, one in the middle, several
// in one step): the list holds exactly those still flying.
TEST_F(EnemyBulletTest, TheRunListsExactlyTheBulletsStillFlying) {
  EnemyBase* shooter = Shooter();
  std::vector<engine::Ref<GameObject>> bullets;
  for (int i = 0; i < 7; ++i) bullets.emplace_back(shooter->Fire(Pref(), shooter->Pos(), 90.0f + static_cast<float>(i)));
  Frames(1);
  const std::vector<std::vector<size_t>> waves = {{0}, {6}, {3}, {1, 5}, {2, 4}};
  std::set<GameObject*> flying;
  for (const auto& b : bullets) flying.insert(b.Get());
  for (const auto& wave : waves) {
    for (size_t i : wave) {
      flying.erase(bullets[i].Get());
      pexa::GameObject3D::DestroyObj(bullets[i].Get());
    }
    Frames(1);
    std::set<GameObject*> listed;
    for (EnemyBullet* b : EnemyBullet::LiveBullets()) listed.insert(b->gameObject());
    EXPECT_EQ(listed, flying);
    EXPECT_EQ(EnemyBullet::LiveCount(), static_cast<int32_t>(flying.size()));
  }
}

TEST_F(EnemyBulletTest, HitsThePlayerOnceAndGoes) {
  EnemyBase* shooter = Shooter();
  shooter->Fire(Pref(), shooter->Pos(), 0);
  // Ten frames short of a bullet's life, so an empty count below means the hit removed it, not its
  // age.
  Frames(EnemyBullet::kLifeFrames - 10);
  EXPECT_EQ(run_->hits, 1);
  EXPECT_EQ(run_->hitDamage, shooter->damage);
  EXPECT_EQ(run_->strikes, 1);
  EXPECT_EQ(EnemyBullet::LiveCount(), 0);
}

TEST_F(EnemyBulletTest, AShieldBreaksLetsTheBulletOnAndComesBack) {
  // A child of the player, so it moves along with it, and its radius of 3 lets the bullet meet the
  // shield before the player.
  GameObject* shield = GameObject::Create("Shield", run_->player.Get());
  auto* sphere = shield->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 3;
  run_->shield = true;
  EnemyBase* shooter = Shooter();
  shooter->Fire(Pref(), shooter->Pos(), 0);
  Frames(EnemyBullet::kLifeFrames - 10);
  EXPECT_FALSE(run_->shield);
  EXPECT_EQ(run_->hits, 1) << "the bullet flew on through the broken shield";
  // One strike on the shield and one on the player.
  EXPECT_EQ(run_->strikes, 2);
  // 15 seconds in frames of 20 ms, 750 in all, after which the shield must have returned once.
  Frames(15000 / 20);
  EXPECT_TRUE(run_->shield);
  EXPECT_EQ(run_->shieldBacks, 1);
}

TEST_F(EnemyBulletTest, NothingOutlivesTheStage) {
  Spawn("SpiderToxin", 3, run_->Cell(2));
  Spawn("Bud", 1, run_->Cell(4));
  Frames(150);
  EXPECT_GT(EnemyBullet::LiveCount(), 0);
  pexa::Stage::ClearStage();
  Frames(1);
  EXPECT_EQ(EnemyBullet::LiveCount(), 0);
  // Entries may remain in the list, but their Refs must have turned empty along with the stage.
  for (auto& e : run_->enemies) EXPECT_FALSE(e);
}

}  // namespace
}  // namespace enemy_test
