// 7. Leaping volleys (the elites "Bloom" and "SunflowerFairy"): a jump; 60 frames on, ten
// volleys at three of six drawn angles; the next jump 90 frames after the first volley.
#include <algorithm>

#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_7 : public engine::ComponentT<EnemyBehavior_7, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_7"; }

 private:
  void Loop();
};

void EnemyBehavior_7::Awake() { bulletPref = BulletModel("bullet3"); }

void EnemyBehavior_7::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_7::Loop() {
  Jump([this] {
    After(60, [this] {
      PlayAni("Projectile");
      std::vector<float> angles;
      for (int k = 0; k < 6; ++k) angles.push_back(engine::Random::Range(-45.0f, 45.0f));
      Burst(10, kShotDelta, [this, angles](int32_t) {
        // Three different ones of the six: a partial shuffle.
        std::vector<float> pick = angles;
        for (int k = 0; k < 3; ++k) std::swap(pick[k], pick[engine::Random::Range(k, 6)]);
        Fan({pick[0], pick[1], pick[2]}, bulletPref, Pos());
      });
      After(90, [this] { Loop(); });
    });
  });
}

const EnemyBehaviorRegistrar kRegistered7(7, "leaping volleys", &EnemyBehaviorRegistrar::Add<EnemyBehavior_7>);

}  // namespace game
