/*
 * Turns run steps and themes into fixed text through switches that list each enumerator.
 */
#include "game/level/seg_step.h"

namespace game {

const char* SegStepName(SegStep step) {
  switch (step) {
    case SegStep::normalRun: return "normalRun";
    case SegStep::enterCombat: return "enterCombat";
    case SegStep::combatCameraPrepare: return "combatCameraPrepare";
    case SegStep::combat: return "combat";
    case SegStep::getBuff: return "getBuff";
    case SegStep::empty: return "empty";
    case SegStep::end: return "end";
  }
  // Reached only by a number cast to SegStep that matches no enumerator; the caller still gets a
  // printable string.
  return "empty";
}

const char* SegTypeName(SegType type) {
  switch (type) {
    case SegType::glass: return "glass";
    case SegType::sea: return "sea";
    case SegType::desert: return "desert";
  }
  return "glass";
}

}  // namespace game
