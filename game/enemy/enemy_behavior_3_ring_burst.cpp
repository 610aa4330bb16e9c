// 3. Ring burst (the elite "SpiderToxin"): a ring of 44 at once, then a wander.
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_3 : public engine::ComponentT<EnemyBehavior_3, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_3"; }

 private:
  void Loop();
};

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

const EnemyBehaviorRegistrar kRegistered3(3, "ring burst", &EnemyBehaviorRegistrar::Add<EnemyBehavior_3>);

}  // namespace game
