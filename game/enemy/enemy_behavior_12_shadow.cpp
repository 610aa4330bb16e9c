// 12. Shadow (the second boss): either a jump and two bombs that each burst into a gapped ring,
// or three jumps that each land with four rings of 44.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
constexpr int32_t kRing = 44;
}  // namespace

class EnemyBehavior_12 : public engine::ComponentT<EnemyBehavior_12, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1, bulletPref2;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_12"; }

 private:
  void Loop();
  void Behavior1();
  void Behavior2(int32_t jumpsLeft);
};

void EnemyBehavior_12::Awake() {
  bulletPref = BulletModel("bullet9");
  bulletPref1 = BulletModel("bullet6");
  bulletPref2 = BulletModel("bullet1");
}

void EnemyBehavior_12::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_12::Loop() {
  After(60, [this] {
    if (engine::Random::Range(1, 3) == 1)
      Behavior1();
    else
      Behavior2(3);
  });
}

// Jump; a minute later two bombs; each landing fires 42 of the 44 directions: straight
// ahead always, one gap from 1 to 4 and one from 38 to 41.
void EnemyBehavior_12::Behavior1() {
  Jump([this] {
    After(60, [this] {
      PlayAni("Projectile");
      for (int k = 0; k < 2; ++k) {
        BulletCurve(bulletPref, [this](const engine::Vec3& at) {
          int32_t gapA = engine::Random::Range(1, 5);
          int32_t gapB = engine::Random::Range(38, 42);
          Ring(kRing, bulletPref1, at, {gapA, gapB});
        });
      }
      After(90, [this] { Loop(); });
    });
  });
}

// Three jumps; every landing fires the ring four times, 10 frames apart.
void EnemyBehavior_12::Behavior2(int32_t jumpsLeft) {
  Jump([this, jumpsLeft] {
    PlayAni("Projectile");
    Burst(4, kShotDelta, [this](int32_t) { Ring(kRing, bulletPref2, Pos()); });
    if (jumpsLeft > 1)
      After(2 * kShotDelta + 30, [this, jumpsLeft] { Behavior2(jumpsLeft - 1); });
    else
      After(2 * kShotDelta, [this] { Loop(); });
  });
}

const EnemyBehaviorRegistrar kRegistered12(12, "shadow", &EnemyBehaviorRegistrar::Add<EnemyBehavior_12>);

}  // namespace game
