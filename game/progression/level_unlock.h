#pragma once
// The level select's lock: winning the highest unlocked level opens the next one.
#include <cstdint>

#include "game/progression/storage_base.h"

namespace game {

namespace LevelUnlock {
// After a win of `wonLevel`: the highest unlocked level goes up by one when it was the one won,
// never past `levelCount`. The caller saves.
void OnLevelWon(StorageBase& s, int32_t wonLevel, int32_t levelCount);
}  // namespace LevelUnlock

}  // namespace game
