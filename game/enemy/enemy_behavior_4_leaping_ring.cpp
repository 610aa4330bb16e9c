// 4. Leaping ring ("Spider", "Seed", some "Ghost"): a wait, a jump, a ring of 5 on landing,
// then a wander.
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_4 : public engine::ComponentT<EnemyBehavior_4, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_4"; }

 private:
  void Loop();
};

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

const EnemyBehaviorRegistrar kRegistered4(4, "leaping ring", &EnemyBehaviorRegistrar::Add<EnemyBehavior_4>);

}  // namespace game
