// 11. Leaping rings (the elite "Cactus"): a jump, three rings of 44 on landing, then a wander.
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}  // namespace

class EnemyBehavior_11 : public engine::ComponentT<EnemyBehavior_11, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_11"; }

 private:
  void Loop();
};

void EnemyBehavior_11::Awake() { bulletPref = BulletModel("bullet3"); }

void EnemyBehavior_11::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_11::Loop() {
  Jump([this] {
    PlayAni("Projectile");
    // Pos() is read at each shot, so a ring starts from where the enemy stands by then, drift
    // included. Neighbouring bullets are 360 / 44, about 8.2 degrees, apart.
    Burst(3, kShotDelta, [this](int32_t) { Ring(44, bulletPref, Pos()); });
    // Matches the time of the third ring: with a delta of 10, rings go off at 0, 10 and 20 and the
    // wander begins at 20.
    After(2 * kShotDelta, [this] { EnemyMoveBehavior([this] { Loop(); }); });
  });
}

const EnemyBehaviorRegistrar kRegistered11(11, "leaping rings", &EnemyBehaviorRegistrar::Add<EnemyBehavior_11>);

}  // namespace game
