// The lobbers: "Mushroom" throws one bomb that bursts into a ring of 5 (13); "Fungi" throws
// three pairs of bombs that burst into rings of 22 while it wanders (15).
#include "game/enemy/enemy_behaviors.h"

namespace game {

// ---- 13: lob, ring of 5 at the landing point, wander ----

void EnemyBehavior_13::Awake() {
  bulletPref = BulletModel("bullet8");
  bulletPref1 = BulletModel("bullet2");
}

void EnemyBehavior_13::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_13::Loop() {
  BulletCurve(bulletPref, [this](const engine::Vec3& at) {
    Ring(5, bulletPref1, at);
    After(60, [this] { EnemyMoveBehavior([this] { Loop(); }); });
  });
}

// ---- 15: two bombs at frames 0, 30 and 60, each a ring of 22; the wander runs meanwhile ----

void EnemyBehavior_15::Awake() {
  bulletPref = BulletModel("bullet8");
  bulletPref1 = BulletModel("bullet2");
}

void EnemyBehavior_15::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_15::Loop() {
  PlayAni("Projectile");
  Burst(3, 30, [this](int32_t) {
    for (int k = 0; k < 2; ++k) BulletCurve(bulletPref, [this](const engine::Vec3& at) { Ring(22, bulletPref1, at); });
  });
  EnemyMoveBehavior([this] { Loop(); });
}

}  // namespace game
