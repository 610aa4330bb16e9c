// 15. Bomb volleys (the elite "Fungi"): three pairs of lobbed bombs, 30 frames apart, each
// bursting into a ring of 22, while it wanders.
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_15 : public engine::ComponentT<EnemyBehavior_15, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_15"; }

 private:
  void Loop();
};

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

const EnemyBehaviorRegistrar kRegistered15(15, "bomb volleys", &EnemyBehaviorRegistrar::Add<EnemyBehavior_15>);

}  // namespace game
