#pragma once
// The dart weapon: the thrower of dart levels 1 to 4 (volleys of four darts in a fan), and at
// level 5 the windmill thrower with its spinning blades that hover over an enemy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "game/player/weapon_common.h"

namespace game {

// What one cycle of a dart or windmill thrower fires, from the level and the modifiers.
struct DartCycle {
  int32_t volleys = 0;  // dart thrower: volleys of four; windmill: blades
  int32_t spacing = 0;  // frames between volleys (windmill: between blades)
  std::string model;
  float m = 0;           // damage factor on the player's damage, before the damage modifier
  int32_t period = 0;    // frames from this cycle to the next
  static DartCycle Darts(int32_t level, bool numMod, bool coolingMod);
  static DartCycle Windmill(bool coolingMod);
};

class DartPlayer : public engine::ComponentT<DartPlayer> {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<int32_t> timerList;

  void Start() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "DartPlayer"; }

 private:
  void Cycle();
  void Volley(const std::string& model, int32_t damage);
};

class ShadowWindMill : public engine::ComponentT<ShadowWindMill> {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  const char* TypeName() const override { return "ShadowWindMill"; }

 private:
  void Cycle();
  void Throw();
};

class WindMill : public engine::ComponentT<WindMill> {
 public:
  float flySpeed = 0.6f;
  int32_t damage = 0;
  int32_t lockStep = 1;  // 1 flying, 2 hovering
  bool canLock = true;
  weapon::ContactCounter damageTimeDic{15};

  void Init(int32_t inDamage) { damage = inDamage; }
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override { Contact(other); }
  void OnTriggerStay(engine::Collider* other) override { Contact(other); }
  const char* TypeName() const override { return "WindMill"; }

 private:
  void RestartLife();
  void Contact(engine::Collider* other);
  weapon::LiveTally tally_;
};

}  // namespace game
