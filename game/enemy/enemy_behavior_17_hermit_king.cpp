// 17. Hermit King (the third boss, "HermitKing"): a spray of 20 then the Shell's strafe, or a
// jump and a ring of 44.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_pieces.h"
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_17 : public engine::ComponentT<EnemyBehavior_17, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;
  int32_t moveTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_17"; }

 private:
  void Loop();
};

void EnemyBehavior_17::Awake() {
  bulletPref = BulletModel("bullet8");
  bulletPref1 = BulletModel("bullet2");
}

void EnemyBehavior_17::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_17::Loop() {
  // The upper bound is exclusive for whole numbers, so this draws 1 or 2: 1 sprays and strafes, 2
  // jumps.
  if (engine::Random::Range(1, 3) == 1) {
    for (int k = 0; k < 20; ++k) Fire(bulletPref, Pos(), static_cast<float>(engine::Random::Range(-60, 60)));
    // The 20 shots leave in one call, before the strafe moves. Strafe runs Loop when it ends, so
    // the return keeps the jump below from starting a second chain beside it.
    moveTimerId = Strafe(*this, bulletPref, [this] { Loop(); });
    return;
  }
  Jump([this] {
    // Pos() is read inside the callback, so the ring opens where the jump ended.
    Ring(44, bulletPref1, Pos());
    After(60, [this] { Loop(); });
  });
}

const EnemyBehaviorRegistrar kRegistered17(17, "hermit king", &EnemyBehaviorRegistrar::Add<EnemyBehavior_17>);

}  // namespace game
