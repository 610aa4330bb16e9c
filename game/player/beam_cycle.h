#pragma once
// The cycle of the beam clones (the laser clone and the final clone): ready until an enemy is
// there, then firing for a while, then cooling down, then ready again.
#include <cstdint>

namespace game {

class BeamCycle {
 public:
  enum class State { ready, firing, cooling };

  // What the clone does with its beams as the cycle turns.
  class Beams {
   public:
    virtual ~Beams() = default;
    // Points the beams; `first` on the step the firing starts. False when there is nothing to
    // aim at: the firing stops and the cycle is ready again.
    virtual bool Aim(bool first) = 0;
    // The beams come on (fresh hit counts, shown, the sounds) or go off.
    virtual void Switch(bool on) = 0;
  };

  // One physics step: `enemies` whether the run has any, the firing and cooling lengths in
  // steps (read every step, as the buffs that set them may change).
  void Step(Beams& beams, bool enemies, int32_t fireSteps, int32_t coolSteps);

  State state() const { return state_; }
  // Steps into the firing or the cooling.
  int32_t steps() const { return steps_; }

 private:
  State state_ = State::ready;
  int32_t steps_ = 0;
};

}  // namespace game
