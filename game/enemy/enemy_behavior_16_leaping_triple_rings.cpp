// 16. Leaping triple rings (the elite "Sprout"): a wait, a jump, then 44 directions three shots
// each; again 90 frames after landing.
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_16 : public engine::ComponentT<EnemyBehavior_16, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_16"; }

 private:
  void Loop();
};

void EnemyBehavior_16::Awake() { bulletPref = BulletModel("bullet2"); }

void EnemyBehavior_16::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_16::Loop() {
  After(60, [this] {
    Jump([this] {
      Burst(3, kShotDelta, [this](int32_t) { Ring(44, bulletPref, Pos()); });
      After(90, [this] { Loop(); });
    });
  });
}

const EnemyBehaviorRegistrar kRegistered16(16, "leaping triple rings", &EnemyBehaviorRegistrar::Add<EnemyBehavior_16>);

}  // namespace game
