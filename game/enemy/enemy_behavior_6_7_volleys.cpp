// The volley elites: "Bumble" sprays random angles while it wanders (6); "Bloom" and
// "SunflowerFairy" jump, then fire ten volleys of three out of six drawn angles (7).
#include <algorithm>

#include "engine/core/random.h"
#include "game/enemy/enemy_behaviors.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}

// ---- 6: 8 volleys of 4 random angles in [-45, 45]; the wander runs meanwhile ----

void EnemyBehavior_6::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_6::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_6::Loop() {
  PlayAni("Projectile");
  Burst(8, kShotDelta, [this](int32_t) {
    for (int k = 0; k < 4; ++k) Fire(bulletPref, Pos(), engine::Random::Range(-45.0f, 45.0f));
  });
  EnemyMoveBehavior([this] { Loop(); });
}

// ---- 7: jump; 60 frames on, 10 volleys of 3 of 6 angles; jump again 90 frames on ----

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

}  // namespace game
