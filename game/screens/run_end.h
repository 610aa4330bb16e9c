#pragma once
// The debug end of the running level (the script command end-run), so that scripts reach the
// result screens without playing eleven stages.
#include <string>

namespace game {

// "win": as crossing the finish line (the level unlock, the save, the victory screen);
// "lose": as dying without a rebirth. Returns "" when done, else why nothing happened.
std::string EndRunNow(const std::string& how);

}  // namespace game
