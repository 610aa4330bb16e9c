#pragma once
// The shadow clones of the shadow buff: in combat up to three translucent copies of the player
// run in formation behind it and attack on their own (darts, fire, beams), or one final clone
// with a homing beam; in parkour one follow shadow copies the player's animations.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/player/beam_cycle.h"

namespace game {

class LaserSc;

class CombatShadow : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void FixedUpdate() override;

  // The formation slot, as an offset from the player in x and z.
  virtual engine::Vec2 Slot() const = 0;

 protected:
  void PlayAttack();
  engine::Vec3 Pos() const { return transform().position(); }
};

class NormalShadow : public engine::ComponentT<NormalShadow, CombatShadow> {
 public:
  void Start() override;
  engine::Vec2 Slot() const override { return {-3, 3}; }
  const char* TypeName() const override { return "NormalShadow"; }

 private:
  void Cycle();
  void Throw();
};

class FireShadow : public engine::ComponentT<FireShadow, CombatShadow> {
 public:
  void Start() override;
  engine::Vec2 Slot() const override { return {-3, -3}; }
  const char* TypeName() const override { return "FireShadow"; }

 private:
  void Cycle();
  void Throw();
};

class LaserShadow : public engine::ComponentT<LaserShadow, CombatShadow>, private BeamCycle::Beams {
 public:
  engine::Ref<engine::GameObject> laserPr, laserPr2;
  engine::Ref<LaserSc> laserSc, laserSc2;
  BeamCycle cycle;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  engine::Vec2 Slot() const override { return {-6, 0}; }
  const char* TypeName() const override { return "LaserShadow"; }

 private:
  void PlaceBeams();
  void SetBeams(bool on);
  bool Aim(bool first) override;
  void Switch(bool on) override;
};

class FinalShadow : public engine::ComponentT<FinalShadow, CombatShadow>, private BeamCycle::Beams {
 public:
  engine::Ref<engine::GameObject> laserPr;
  engine::Ref<LaserSc> laserSc;
  BeamCycle cycle;
  engine::Ref<engine::GameObject> lockObj;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  engine::Vec2 Slot() const override { return {-3, 3}; }
  const char* TypeName() const override { return "FinalShadow"; }

 private:
  // Keeps the beam on a live enemy (a new one when `first`); false when none is left.
  bool Aim(bool first) override;
  void Switch(bool on) override;
  void SetBeam(bool on);
};

class FollowShadowSc : public engine::ComponentT<FollowShadowSc> {
 public:
  float objDownHeight = 0.6f;
  float shadowScale = 1.2f;
  engine::Ref<engine::Animator> ani;

  void Start() override;
  void LateUpdate() override;
  const char* TypeName() const override { return "FollowShadowSc"; }

  void Play(const std::string& state);
};

}  // namespace game
