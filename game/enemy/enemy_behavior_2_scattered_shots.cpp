// 2. Scattered shots ("Bee", "Scorpling", "Ghost", one "Mushroom"): one ahead, one to a side,
// sometimes one to the other side, then a wander.
#include "game/enemy/enemy_behavior_pieces.h"
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_2 : public engine::ComponentT<EnemyBehavior_2, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_2"; }

 private:
  void Loop();
};

void EnemyBehavior_2::Awake() { bulletPref = BulletModel("bullet3"); }

void EnemyBehavior_2::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_2::Loop() {
  TwinShot(*this, bulletPref);
  EnemyMoveBehavior([this] { Loop(); });
}

const EnemyBehaviorRegistrar kRegistered2(2, "scattered shots", &EnemyBehaviorRegistrar::Add<EnemyBehavior_2>);

}  // namespace game
