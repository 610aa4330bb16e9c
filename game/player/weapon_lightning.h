#pragma once
// The lightning weapon: the caster sends a handful of bolts, each locked on a random enemy and
// striking it every fifth frame of its short life.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/render/line_renderer.h"
#include "game/player/weapon_common.h"

namespace game {

struct LightningCycle {
  int32_t bolts = 0;
  int32_t life = 0;  // frames of one bolt
  std::string model;
  float m = 0;
  int32_t period = 0;  // life + rest
  static LightningCycle Of(int32_t level, bool numMod, bool durationMod, bool coolingMod, float secondSpeed);
};

class LightningPlayer : public engine::ComponentT<LightningPlayer> {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  const char* TypeName() const override { return "LightningPlayer"; }

 private:
  void Cycle();
};

class LightningSc : public engine::ComponentT<LightningSc> {
 public:
  int32_t damage = 0;
  int32_t durFrame = 0;
  int32_t atkFrame = 5;
  engine::Ref<engine::GameObject> endLightningSp;
  engine::Ref<engine::GameObject> lockEnemy;
  std::vector<engine::Ref<engine::LineRenderer>> rendererList;

  void Init(int32_t inDamage, int32_t inDurFrame, int32_t inAtkFrame) {
    damage = inDamage;
    durFrame = inDurFrame;
    atkFrame = inAtkFrame;
  }
  void Start() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "LightningSc"; }

 private:
  void Strike();
  void Scroll();
  void Follow();
  weapon::LiveTally tally_;
};

}  // namespace game
