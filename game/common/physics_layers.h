#pragma once
// The physics layers the models are put on, and which of them meet.

namespace game {

inline constexpr int kPlayerLayer = 8;        // the character, its shield and its clones
inline constexpr int kEnemyLayer = 9;
inline constexpr int kPlayerBulletLayer = 10;  // darts and the secondary weapons
inline constexpr int kEnemyBulletLayer = 11;
inline constexpr int kWorldLayer = 12;         // tracks, blocks, traps and pickups
inline constexpr int kRailLayer = 13;          // the combat floor's rails

// Fills the running engine's layer matrix. Enemy bullets do not meet one another: a bullet
// reacts only to the character's layer, and a ring of 44 born on one point made about 950
// overlapping pairs whose events nothing read. The combat floor's rails hold the character
// (and its clones) on the floor and nothing else: enemies, their births and jumps and every
// bullet cross them.
void SetUpPhysicsLayers();

}  // namespace game
