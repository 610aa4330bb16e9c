#pragma once
// Hooks the enemies into a run: its waves get the behaviours of their numbers, the controller
// asks them whether their birth has ended, and the dump-run line counts their bullets.
namespace game {

struct RunContext;

// Called by the flow when a run begins.
void LinkEnemiesToRun(RunContext& run);

}  // namespace game
