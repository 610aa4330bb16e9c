// The strafers: "Shell" strafes across firing at random or opens a wide fan (14); the boss
// "HermitKing" fires a spread then strafes, or jumps and lands with a ring (17).
#include <memory>

#include "engine/core/random.h"
#include "game/enemy/enemy_behaviors.h"

namespace game {

namespace {
constexpr int32_t kStrafeFrames = 90;
constexpr float kStrafeZ = 7;
}  // namespace

// Crosses to the other side of the floor: from z = -5 the target is 7 and the step 12 / 90 per
// frame, while a start at exactly 0 goes to -7. The enemy is captured by reference, which holds
// because the timer is bound to it.
int32_t Strafe(EnemyBase& e, const BulletRef& pref, EnemyBase::Fun done) {
  float startZ = e.Pos().z;
  float targetZ = startZ < 0 ? kStrafeZ : -kStrafeZ;
  float step = (targetZ - startZ) / kStrafeFrames;
  auto id = std::make_shared<int32_t>(0);
  *id = e.EveryFrame([&e, pref, step, id, done](int32_t frame) {
    e.transform().Translate(engine::Vec3(0, 0, step));
    // Every fifth frame gives 18 shots per crossing, each at a random whole angle off the enemy's
    // forward.
    if (frame % 5 == 0) e.Fire(pref, e.Pos(), static_cast<float>(engine::Random::Range(-45, 45)));
    if (frame < kStrafeFrames) return;
    // Stopped before done, which usually starts the next round of the loop.
    e.Stop(*id);
    if (done) done();
  });
  return *id;
}

// ---- 14 ----

void EnemyBehavior_14::Awake() {
  bulletPref = BulletModel("bullet2");
  bulletPref1 = BulletModel("bullet4");
}

void EnemyBehavior_14::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_14::Loop() {
  // The range yields 1 or 2, so both attacks are equally likely.
  if (engine::Random::Range(1, 3) == 1) {
    moveTimerId = Strafe(*this, bulletPref, [this] { Loop(); });
    return;
  }
  std::vector<float> fan;
  for (int i = 0; i <= 20; ++i) fan.push_back(-75 + 7.142857f * static_cast<float>(i));
  Fan(fan, bulletPref1, Pos());
  After(60, [this] { Loop(); });
}

// ---- 17 ----

void EnemyBehavior_17::Awake() {
  bulletPref = BulletModel("bullet8");
  bulletPref1 = BulletModel("bullet2");
}

void EnemyBehavior_17::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_17::Loop() {
  if (engine::Random::Range(1, 3) == 1) {
    // All 20 bullets leave in one frame from one point; the strafe then adds its own 18.
    for (int k = 0; k < 20; ++k) Fire(bulletPref, Pos(), static_cast<float>(engine::Random::Range(-60, 60)));
    moveTimerId = Strafe(*this, bulletPref, [this] { Loop(); });
    return;
  }
  Jump([this] {
    Ring(44, bulletPref1, Pos());
    // Loop is re-entered from one place per branch, so one attack chain runs at a time.
    After(60, [this] { Loop(); });
  });
}

}  // namespace game
