/*
 * Replaying a level below the highest unlocked one leaves the record alone.
 */
#include "game/progression/level_unlock.h"

#include <algorithm>

namespace game {

void LevelUnlock::OnLevelWon(StorageBase& s, int32_t wonLevel, int32_t levelCount) {
  if (wonLevel == s.level) s.level = std::min(s.level + 1, levelCount);
}

}  // namespace game
