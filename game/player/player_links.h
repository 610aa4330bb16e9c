#pragma once
// Hooks the player into the run in progress (its context's links and dump-run hooks): the
// combat talent's heal, the hit-point display after a respawn, hearts and drain orbs, and the
// player's numbers.
namespace game {

// Called when a player is created; idempotent.
void LinkPlayerToRun();

}  // namespace game
