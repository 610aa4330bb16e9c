// 6. Fan volleys (the elite "Bumble"): eight volleys of four shots at random angles in a
// 90-degree fan, while it wanders.
#include "engine/core/random.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_6 : public engine::ComponentT<EnemyBehavior_6, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_6"; }

 private:
  void Loop();
};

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

const EnemyBehaviorRegistrar kRegistered6(6, "fan volleys", &EnemyBehaviorRegistrar::Add<EnemyBehavior_6>);

}  // namespace game
