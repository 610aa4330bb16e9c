#pragma once
// Puts every static holder of the shell and the framework back to its fresh state, so one
// process can boot many games (tests, the headless driver). Call with no game running.
namespace game {
void ResetShellState();
}  // namespace game
