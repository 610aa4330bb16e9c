// 8. Golem (the first boss, "GolemEarth"): after a pause, one of three jumps with a pattern on
// landing: six streams, a double burst of rings of 14, or a ring of 48.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_8 : public engine::ComponentT<EnemyBehavior_8, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1, bulletPref2;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_8"; }

 private:
  void Loop();
  void Behavior1();
  void Behavior2();
  void Behavior3();
};

void EnemyBehavior_8::Awake() {
  bulletPref = BulletModel("bullet1");
  bulletPref1 = BulletModel("bullet1");
  bulletPref2 = BulletModel("bullet5");
}

void EnemyBehavior_8::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_8::Loop() {
  After(60, [this] {
    switch (engine::Random::Range(1, 4)) {
      case 1: Behavior1(); break;
      case 2: Behavior2(); break;
      default: Behavior3(); break;
    }
  });
}

// Six streams of 15 shots over 140 frames.
void EnemyBehavior_8::Behavior1() {
  Jump([this] {
    PlayAni("Projectile");
    Burst(15, kShotDelta, [this](int32_t) { Fan({-45, -27, -9, 9, 27, 45}, bulletPref, Pos()); });
    After(140, [this] { Loop(); });
  });
}

// Rings of 14, three deep, twice.
void EnemyBehavior_8::Behavior2() {
  Jump([this] {
    PlayAni("Projectile");
    auto rings = [this](int32_t) { Ring(14, bulletPref, Pos()); };
    Burst(3, kShotDelta, rings);
    After(50, [this, rings] {
      Burst(3, kShotDelta, rings);
      After(2 * kShotDelta, [this] { Loop(); });
    });
  });
}

// One ring of 48.
void EnemyBehavior_8::Behavior3() {
  Jump([this] {
    PlayAni("Projectile");
    Ring(48, bulletPref2, Pos());
    Loop();
  });
}

const EnemyBehaviorRegistrar kRegistered8(8, "golem", &EnemyBehaviorRegistrar::Add<EnemyBehavior_8>);

}  // namespace game
