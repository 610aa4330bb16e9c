#pragma once
// The fire-ball weapon: the thrower, the ball, the splash that lobs fire onto a second enemy,
// the burn on an enemy, and the tornado of level 5.
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "game/player/weapon_common.h"

namespace game {

struct FireCycle {
  int32_t throws = 0;
  int32_t spacing = 0;  // 60 / throws
  std::string model;
  float m = 0;
  int32_t period = 0;
  static FireCycle Of(int32_t level, bool numMod, bool coolingMod, float secondSpeed);
};

class FireBallPlayer : public engine::ComponentT<FireBallPlayer> {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  const char* TypeName() const override { return "FireBallPlayer"; }

 private:
  void Cycle();
  void Throw(const std::string& model, int32_t damage);
};

class FireBallSc : public engine::ComponentT<FireBallSc> {
 public:
  int32_t damage = 0;

  void Init(int32_t inDamage) { damage = inDamage; }
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  const char* TypeName() const override { return "FireBallSc"; }

  // Sets an enemy burning unless it has left the run or burns already.
  static void StartBurning(engine::GameObject* enemy);

 private:
  bool hit_ = false;
  weapon::LiveTally tally_;
};

// The splash: a small ball on a 42-frame arc to the enemy it aimed at; it burns on landing.
class FireSplashSc : public engine::ComponentT<FireSplashSc> {
 public:
  static constexpr int32_t kFlightFrames = 42;
  engine::Ref<engine::GameObject> target;
  engine::Vec3 step{0};  // horizontal move per frame, fixed at launch

  void Start() override;
  const char* TypeName() const override { return "FireSplashSc"; }

 private:
  void Fly();
  int32_t frame_ = 0;
  float speed_ = 10.0f / 21.0f;
  weapon::LiveTally tally_;
};

class FireBurningSc : public engine::ComponentT<FireBurningSc> {
 public:
  engine::Ref<engine::GameObject> lockEnemy;

  void Start() override;
  const char* TypeName() const override { return "FireBurningSc"; }

 private:
  weapon::LiveTally tally_;
};

class FireWindSc : public engine::ComponentT<FireWindSc> {
 public:
  int32_t damage = 0;
  weapon::ContactCounter windTimeDic{6};

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override { Contact(other); }
  void OnTriggerStay(engine::Collider* other) override { Contact(other); }
  const char* TypeName() const override { return "FireWindSc"; }

 private:
  void Contact(engine::Collider* other);
  weapon::LiveTally tally_;
};

}  // namespace game
