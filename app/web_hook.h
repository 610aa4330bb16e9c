#pragma once
// The page's hook into a running game: window.kivaro.command(...) in the browser build sends a
// script line (or several) here and gets back what the desktop would print for it, so tests and
// a person debugging on a phone use the same commands as --script. Plain C++: the desktop build
// links it too, so its tests run with the rest.
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace app {

// What one call of the hook gave: the commands' output lines and, when a line failed, the
// message ("script line N: ..."); the lines after it did not run.
struct HookReply {
  std::string out;
  std::string error;
  bool ok() const { return error.empty(); }
};

// The game the hook drives; called once its start scene is built (app::Run).
void AttachCommandHook(engine::Engine& engine, engine::IPlatform& platform);
void DetachCommandHook();

// Runs `lines` as a script in the running game. The first command that plays (anything but a
// dump) moves the game onto a virtual clock that starts at the current time; the live loop's
// frames move it by their real time, the commands' frames by 20 ms each. Besides the script
// commands it knows:
//   autoplay LEVEL   the built-in player plays LEVEL in the live frame loop, from now on
//   autoplay stop    the player lets go (its keys are released)
//   autoplay-result  the player's summary line once the level is over, else nothing
HookReply RunHookCommand(const std::string& lines);

// True while the built-in player started through the hook is playing.
bool HookAutoplayActive();

// The page's check of the options it read from its address (a JSON array of words), before
// main runs: "" when the game's own parser takes them, else its message (what main would print).
std::string CheckOptionsJson(const std::string& argsJson);

}  // namespace app

// EXPORTED_FUNCTIONS: _kivaro_command (RunHookCommand). Returns the
// output, or "error: " and the message; the text stays valid until the next call.
extern "C" const char* kivaro_command(const char* lines);
// EXPORTED_FUNCTIONS: _kivaro_check_options (CheckOptionsJson; the text lasts until the next call).
extern "C" const char* kivaro_check_options(const char* argsJson);
