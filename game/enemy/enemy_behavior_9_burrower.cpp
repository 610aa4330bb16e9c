// 9. Burrower (the elite "Scorpion"): a wait, a jump, sinks into the ground and rises, jumps
// again and lands with a ring of 44.
#include "framework/bound_calls.h"
#include "framework/ease_fun.h"
#include "framework/tween.h"
#include "game/enemy/enemy_behavior_registry.h"

namespace game {

class EnemyBehavior_9 : public engine::ComponentT<EnemyBehavior_9, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_9"; }

 private:
  void Loop();
  void SinkTo(float height, Fun done);
};

void EnemyBehavior_9::Awake() { bulletPref = BulletModel("bullet1"); }

void EnemyBehavior_9::Start() {
  EnemyBase::Start();
  BossBorn([this] { Loop(); });
}

void EnemyBehavior_9::Loop() {
  After(60, [this] {
    Jump([this] {
      SinkTo(-10, [this] {
        After(60, [this] {
          SinkTo(0, [this] {
            Jump([this] {
              PlayAni("Projectile");
              Ring(44, bulletPref, Pos());
              Loop();
            });
          });
        });
      });
    });
  });
}

// Height to `height` in 300 ms, keeping the world drift.
void EnemyBehavior_9::SinkTo(float height, Fun done) {
  easeDic.Clear();
  easeDic.float_1 = Pos().y;
  easeDic.Add("float_1", height);
  auto update = [](EnemyBehavior_9& e) {
    engine::Vec3 p = e.Pos();
    e.transform().SetPosition(engine::Vec3(p.x, e.easeDic.float_1, p.z));
  };
  auto complete = [done](EnemyBehavior_9&) {
    if (done) done();
  };
  pexa::Bind(this).Tween(&easeDic, easeDic, 300, pexa::EaseFun::linearIn, complete, update, false, true);
}

const EnemyBehaviorRegistrar kRegistered9(9, "burrower", &EnemyBehaviorRegistrar::Add<EnemyBehavior_9>);

}  // namespace game
