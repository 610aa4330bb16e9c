#pragma once
// Stand-ins for parts of a run that other folders build, so that a run plays on its own
// until they land: an enemy that dies by itself (the default of RunLinks.addEnemyBehavior,
// replaced by the enemy behaviours) and a buff pickup that takes its buff at once (the default
// of RunLinks.addBuffCore, until BuffCore and the buff screen). Each is small and replaced
// whole.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace game {

// Stand-in enemy behaviour: stands still and dies `lifeFrames` after its birth.
class StandInEnemySc : public engine::ComponentT<StandInEnemySc> {
 public:
  int32_t lifeFrames = 40;
  void FixedUpdate() override;
  const char* TypeName() const override { return "StandInEnemySc"; }

 private:
  int32_t age_ = 0;
};

// Stand-in buff pickup: on the player's touch the camera turns to its buff view and, a
// moment later, the buff counts as chosen (LevelMgr::OnBuffGet).
class StandInBuffCore : public engine::ComponentT<StandInBuffCore> {
 public:
  bool hasGet = false;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;
  const char* TypeName() const override { return "StandInBuffCore"; }

 private:
  void Take();
};

}  // namespace game
