#pragma once
// Hooks the player into the run's links and the dump-run line: the combat talent's heal, the
// hit-point display after a respawn, hearts and drain orbs, and the player's numbers.
namespace game {

// Called when a player is created; idempotent.
void LinkPlayerToRun();

}  // namespace game
