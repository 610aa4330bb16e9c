#pragma once
// The one place that puts every static holder of the game and the framework back to its fresh
// state (the save record, the stage, the catalog, the run, the registrations and counters), so
// one process can boot many games (tests, the headless driver). Call with no game running.
namespace game {
void ResetShellState();
}  // namespace game
