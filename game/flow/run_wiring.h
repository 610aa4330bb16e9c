#pragma once
// Connects the parts of a run that cannot include each other: the enemies' view of the run
// controller and the player, the player's view of the in-run screens, and the component types
// the catalog's models carry. Runs once before main (a static initializer in run_wiring.cpp);
// calling it again changes nothing.
namespace game {
void WireGame();
}  // namespace game
