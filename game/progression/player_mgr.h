#pragma once
// The player's account level and experience, kept in the save record.
#include <cstdint>

namespace game {

class PlayerMgr {
 public:
  // Experience needed for the next account level.
  static int32_t upgradeNeedExp();
  // Adds experience; gains at most one level per call, the surplus stays. The caller saves.
  static void AddExp(int32_t expNum);
};

}  // namespace game
