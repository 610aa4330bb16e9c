// 13. Bomb lobber ("Mushroom", some "Spike"): lobs one bomb that bursts into a ring of 5 where it
// lands, then a wander.
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_13 : public engine::ComponentT<EnemyBehavior_13, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_13"; }

 private:
  void Loop();
};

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

const EnemyBehaviorRegistrar kRegistered13(13, "bomb lobber", &EnemyBehaviorRegistrar::Add<EnemyBehavior_13>);

}  // namespace game
