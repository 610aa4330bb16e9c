/*
 * Attack pieces that run on the enemy passed in: one fires at once, the other moves it frame by
 * frame and calls back at the end.
 */
#include "game/enemy/enemy_behavior_pieces.h"

#include <memory>

#include "engine/core/random.h"

namespace game {

namespace {
constexpr int32_t kStrafeFrames = 90;
constexpr float kStrafeZ = 7;
}  // namespace

// Forward, then one side at 10 degrees, then maybe the other side.
void TwinShot(EnemyBase& e, const BulletRef& pref) {
  e.PlayAni("Projectile");
  float side = engine::Random::Value() <= 0.5f ? 10.0f : -10.0f;
  e.Fan({0, side}, pref, e.Pos());
  if (engine::Random::Value() <= 0.33f) e.Fire(pref, e.Pos(), -side);
}

int32_t Strafe(EnemyBase& e, const BulletRef& pref, EnemyBase::Fun done) {
  float startZ = e.Pos().z;
  // From z = 2 the target is -7, a step of -0.1 a frame; a start at 0 also goes to -7.
  float targetZ = startZ < 0 ? kStrafeZ : -kStrafeZ;
  float step = (targetZ - startZ) / kStrafeFrames;
  // The callback stops its own timer, whose id is known only once EveryFrame returns, so both
  // share a cell filled in afterwards.
  auto id = std::make_shared<int32_t>(0);
  *id = e.EveryFrame([&e, pref, step, id, done](int32_t frame) {
    e.transform().Translate(engine::Vec3(0, 0, step));
    if (frame % 5 == 0) e.Fire(pref, e.Pos(), static_cast<float>(engine::Random::Range(-45, 45)));
    if (frame < kStrafeFrames) return;
    e.Stop(*id);
    if (done) done();
  });
  return *id;
}

}  // namespace game
