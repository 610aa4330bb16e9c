// The bullet patterns every behaviour is built from: one shot, a ring, a fan and a burst.
#include <algorithm>

#include "game/enemy/enemy_base.h"
#include "game/common/resource_mgr.h"

namespace game {

// Turns the shooter's own forward about the up axis, so angle 0 is straight ahead of the enemy and
// not a fixed world direction.
engine::GameObject* EnemyBase::Fire(const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos,
                                    float angle, float speed) {
  return FireDir(pref, pos, engine::Rotate(engine::AngleAxis(angle, engine::kUp), transform().forward()), speed);
}

engine::GameObject* EnemyBase::FireDir(const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos,
                                       engine::Vec3 dir, float speed) {
  engine::GameObject* bullet = InstantiateModel(pref);
  if (!bullet) return nullptr;
  // Bullets fly at their own height whatever the aim's slope.
  dir.y = 0;
  // An aim straight up or down has nothing left once y is cleared; normalizing it would give NaN,
  // so the shot goes along -x.
  if (glm::length(dir) < 1e-6f) dir = engine::Vec3(-1, 0, 0);
  engine::Transform& t = bullet->transform();
  t.SetPosition(pos);
  t.SetRotation(t.rotation() * engine::FromToRotation(t.forward(), glm::normalize(dir)));
  AddBulletCom(bullet, speed);
  return bullet;
}

// Spaces n shots evenly from the shooter's forward. A gap drops its shot without moving the
// others: n = 8 steps by 45 degrees, and gaps {0, 1} leave out 0 and 45.
void EnemyBase::Ring(int32_t n, const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos,
                     const std::vector<int32_t>& gaps) {
  if (n <= 0) return;
  float delta = 360.0f / static_cast<float>(n);
  for (int32_t i = 0; i < n; ++i) {
    if (std::find(gaps.begin(), gaps.end(), i) != gaps.end()) continue;
    Fire(pref, pos, static_cast<float>(i) * delta);
  }
}

void EnemyBase::Fan(const std::vector<float>& angles, const engine::Ref<engine::GameObject>& pref,
                    const engine::Vec3& pos) {
  for (float a : angles) Fire(pref, pos, a);
}

void EnemyBase::Burst(int32_t k, int32_t delta, std::function<void(int32_t)> shot) {
  // Each delayed call holds its own copy of shot and i, as Burst has returned by the time later
  // ones run. With k = 3 and delta = 10 the delays are 0, 10 and 20.
  for (int32_t i = 0; i < k; ++i) After(i * delta, [shot, i] { shot(i); });
}

}  // namespace game
