// The ordinary shooters: short fans and twin shots between wanders (1, 2), the elite ring
// thrower (3) and the jumping ring of five (4).
#include "engine/core/random.h"
#include "game/enemy/enemy_behaviors.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}

// Forward, then one side at 10 degrees, then maybe the other side.
void TwinShot(EnemyBase& e, const BulletRef& pref) {
  e.PlayAni("Projectile");
  float side = engine::Random::Value() <= 0.5f ? 10.0f : -10.0f;
  e.Fan({0, side}, pref, e.Pos());
  if (engine::Random::Value() <= 0.33f) e.Fire(pref, e.Pos(), -side);
}

// ---- 1: two shots forward; at +10 and -10 one or two, together always three ----

void EnemyBehavior_1::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_1::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_1::Loop() {
  PlayAni("Projectile");
  bool moreLeft = engine::Random::Value() <= 0.5f;
  Burst(2, kShotDelta, [this, moreLeft](int32_t i) {
    Fire(bulletPref, Pos(), 0);
    if (moreLeft || i == 0) Fire(bulletPref, Pos(), 10);
    if (!moreLeft || i == 0) Fire(bulletPref, Pos(), -10);
  });
  After(kShotDelta, [this] { EnemyMoveBehavior([this] { Loop(); }); });
}

// ---- 2: the twin shot, then wander ----

void EnemyBehavior_2::Awake() { bulletPref = BulletModel("bullet3"); }

void EnemyBehavior_2::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_2::Loop() {
  TwinShot(*this, bulletPref);
  EnemyMoveBehavior([this] { Loop(); });
}

// ---- 3: ring of 44, wander ----

void EnemyBehavior_3::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_3::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_3::Loop() {
  PlayAni("Projectile");
  Ring(44, bulletPref, Pos());
  EnemyMoveBehavior([this] { Loop(); });
}

// ---- 4: wait, jump, ring of 5 on landing, wander ----

void EnemyBehavior_4::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_4::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_4::Loop() {
  After(60, [this] {
    Jump([this] {
      PlayAni("Projectile");
      Ring(5, bulletPref, Pos());
      EnemyMoveBehavior([this] { Loop(); });
    });
  });
}

}  // namespace game
