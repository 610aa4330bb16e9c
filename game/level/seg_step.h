#pragma once
// The steps of a run: running a parkour segment, entering and fighting a combat, choosing a
// buff, and the way to the finish after the last combat.
#include <cstdint>

#include "game/common/seg_type.h"

namespace game {

enum class SegStep : int32_t {
  normalRun = 0,
  enterCombat = 1,
  combatCameraPrepare = 2,
  combat = 3,
  getBuff = 4,
  empty = 5,  // never entered
  end = 6,
};

// "normalRun", "enterCombat", ... as dump-run prints them.
const char* SegStepName(SegStep step);
// "glass", "sea", "desert".
const char* SegTypeName(SegType type);

}  // namespace game
