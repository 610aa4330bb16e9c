#pragma once
// The debug grant of buffs to the running player (the script command grant-buff).
#include <string>

namespace game {

// Takes buff `type` (its name, "dart", or its number, 1 to 18) `times` times for the running
// player, as choosing its card would. Returns "" when done, else why nothing was taken: no
// player, an unknown type, a once-type taken already, a weapon that would pass level 5.
std::string GrantBuff(const std::string& type, int times);

}  // namespace game
