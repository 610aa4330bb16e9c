#pragma once
// World constants: distances in world units, frames are physics steps of 20 ms, +x is the run
// direction, y up, z lateral.
#include <cstdint>

#include "engine/core/math.h"

namespace game {

struct GameConfig {
  static constexpr float generateBlockDisX = 150.0f;
  static constexpr float destroyBlockDisX = 30.0f;
  // The run and combat cameras sit some 19 behind the player; one further back than this is
  // lagging, and the floor ahead is measured from the player instead.
  static constexpr float cameraLagDisX = 30.0f;
  static constexpr float generateBlockUpY = 20.0f;
  static constexpr int32_t generateBlockUpTime = 500;  // ms
  static constexpr float enemyBulletSpeed = 0.4f;      // units per physics step
  static constexpr float playerBulletSpeed = 2.0f;     // units per physics step
  static constexpr int32_t enemyBulletShootDelta = 10;  // frames
  static constexpr float enemyBornScale = 0.1f;
  static constexpr float enemyBornY = -3.0f;
  static constexpr float enemyBornVecX = 35.0f;
  static constexpr float enemyBornDisX = 7.0f;
  static constexpr float enemyBornDisZ = 5.0f;
  static constexpr float enemyJumpRadius = 8.0f;
  // How far an enemy may get from the player along the run: past the birth grid's far row
  // and a jump beyond it ahead, or this far behind, it is out of reach and is brought back.
  static constexpr float enemyLeashAhead = enemyBornVecX + enemyBornDisX + enemyJumpRadius + 10.0f;
  static constexpr float enemyLeashBehind = 30.0f;
  static constexpr float bulletCurvyXRadius = 15.0f;
  static constexpr float bulletCurvyZRadius = 8.0f;
  static constexpr float enemyJumpHeight = 7.0f;
  static constexpr float bulletCurvyHeight = 15.0f;
  static constexpr int32_t enemyJumpFrame = 60;  // frames
  static constexpr float enemyBulletHeight = 1.0f;
  static constexpr float playerBulletHeight = 0.8f;
  static constexpr float bossDropY = 30.0f;
  static constexpr float gridEmptyCheckDis = 2.0f;
  static constexpr float buffCoreY = 8.0f;
  // Camera offsets are in the player's own frame; rotations are Euler degrees relative to
  // the player's facing.
  static inline const engine::Vec3 runCameraVec{-0.1f, 10.18f, -19.12f};
  static inline const engine::Vec3 runCameraRot{15.0f, 0.0f, 0.0f};
  static inline const engine::Vec3 combatCameraVec{0.42f, 33.8f, -18.03f};
  static inline const engine::Vec3 combatCameraRot{40.0f, 0.0f, 0.0f};
  static inline const engine::Vec3 mainViewCameraVec{6.96f, 2.6f, -8.52f};
  static inline const engine::Vec3 mainViewCameraRot{0.0f, -30.0f, 0.0f};
};

}  // namespace game
