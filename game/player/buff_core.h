#pragma once
// The buff pickup at the end of a combat stage: the player's touch holds it in place on the
// middle line, opens the mid-run buff choice and turns the camera to its buff view.
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class BuffCore : public engine::ComponentT<BuffCore> {
 public:
  bool hasGet = false;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;
  const char* TypeName() const override { return "BuffCore"; }


  // The same as the player's touch (tests and the stand-in runner's path).
  void Take();
};

// Hooks the buffs into the run: the pickup's component, dump-run's buffs and clones, and the
// shield that enemy bullets break. Called when a player is created.
struct RunContext;
void LinkBuffsToRun(RunContext& run);

}  // namespace game
