/*
 * Turns one physics step into aim and switch calls on the beams, with one counter shared by firing
 * and cooling.
 */
#include "game/player/beam_cycle.h"

namespace game {

void BeamCycle::Step(Beams& beams, bool enemies, int32_t fireSteps, int32_t coolSteps) {
  switch (state_) {
    case State::ready:
      if (!enemies) return;
      steps_ = 0;
      state_ = State::firing;
      if (!beams.Aim(true)) {
        state_ = State::ready;
        beams.Switch(false);
        return;
      }
      beams.Switch(true);
      return;
    case State::firing:
      if (!beams.Aim(false)) {
        state_ = State::ready;
        beams.Switch(false);
        return;
      }
      // The starting step is not counted: with fireSteps at 3, the third step after it switches
      // the beams off.
      if (++steps_ >= fireSteps) {
        steps_ = 0;
        state_ = State::cooling;
        beams.Switch(false);
      }
      return;
    case State::cooling:
      if (++steps_ >= coolSteps) state_ = State::ready;
      return;
  }
}

}  // namespace game
