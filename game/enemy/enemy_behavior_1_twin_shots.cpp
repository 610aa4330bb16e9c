// 1. Twin shots ("Bud", "Cacti", "SunBlossom", "Spike", one "Bee"): two shots ahead and one or
// two at each side, three in all on each side's count, then a wander.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_1 : public engine::ComponentT<EnemyBehavior_1, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_1"; }

 private:
  void Loop();
};

void EnemyBehavior_1::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_1::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_1::Loop() {
  PlayAni("Projectile");
  bool moreLeft = engine::Random::Value() <= 0.5f;
  Burst(2, kShotDelta, [this, moreLeft](int32_t i) {
    Fire(bulletPref, Pos(), 0);
    if (moreLeft || i == 0) Fire(bulletPref, Pos(), 10);
    if (!moreLeft || i == 0) Fire(bulletPref, Pos(), -10);
  });
  After(kShotDelta, [this] { EnemyMoveBehavior([this] { Loop(); }); });
}

const EnemyBehaviorRegistrar kRegistered1(1, "twin shots", &EnemyBehaviorRegistrar::Add<EnemyBehavior_1>);

}  // namespace game
