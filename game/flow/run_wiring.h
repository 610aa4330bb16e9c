#pragma once
// Connects the parts of the game that cannot include each other. WireGame, once before main (a
// static initializer in run_wiring.cpp; calling it again changes nothing): the component types
// the catalog's models carry. WireRun, when a run begins, into the run's context: the enemies'
// view of the run controller and the player, their links and dump-run counts, and the player's
// view of the in-run screens; they go with the run.
namespace game {
void WireGame();
void WireRun();
}  // namespace game
