// 14. Shell strafer (the elite "Shell"): strafes across the floor firing at random, or opens a
// fan of 21.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_pieces.h"
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_14 : public engine::ComponentT<EnemyBehavior_14, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;
  int32_t moveTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_14"; }

 private:
  void Loop();
};

void EnemyBehavior_14::Awake() {
  bulletPref = BulletModel("bullet2");
  bulletPref1 = BulletModel("bullet4");
}

void EnemyBehavior_14::Start() {
  EnemyBase::Start();
  // Takes the drop from above, not the rise out of the ground; the loop starts when it lands.
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_14::Loop() {
  if (engine::Random::Range(1, 3) == 1) {
    // Strafe returns at once and calls Loop when the crossing ends, so this branch must return or
    // the fan would open as well.
    moveTimerId = Strafe(*this, bulletPref, [this] { Loop(); });
    return;
  }
  std::vector<float> fan;
  // Gives 21 angles from -75 up to about 67.9 degrees, roughly 7.14 apart.
  for (int i = 0; i <= 20; ++i) fan.push_back(-75 + 7.142857f * static_cast<float>(i));
  Fan(fan, bulletPref1, Pos());
  After(60, [this] { Loop(); });
}

const EnemyBehaviorRegistrar kRegistered14(14, "shell strafer", &EnemyBehaviorRegistrar::Add<EnemyBehavior_14>);

}  // namespace game
