// The jumping ring elites: "Scorpion" burrows between its jumps (9), "Cactus" lands with three
// rings (11), "Sprout" waits, jumps and lands with three rings (16).
#include "framework/bound_calls.h"
#include "framework/ease_fun.h"
#include "framework/tween.h"
#include "game/enemy/enemy_behaviors.h"
#include "game/level/game_config.h"

namespace game {

namespace {
constexpr int32_t kShotDelta = GameConfig::enemyBulletShootDelta;
}

// ---- 9: wait, jump, sink, rise, jump, ring of 44 ----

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

// ---- 11: jump, three rings of 44, wander ----

void EnemyBehavior_11::Awake() { bulletPref = BulletModel("bullet3"); }

void EnemyBehavior_11::Start() {
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_11::Loop() {
  Jump([this] {
    PlayAni("Projectile");
    Burst(3, kShotDelta, [this](int32_t) { Ring(44, bulletPref, Pos()); });
    After(2 * kShotDelta, [this] { EnemyMoveBehavior([this] { Loop(); }); });
  });
}

// ---- 16: wait, jump, three rings of 44; again 90 frames after landing ----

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

}  // namespace game
