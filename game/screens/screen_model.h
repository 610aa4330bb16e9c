#pragma once
// 3D models shown on screens (the character on the equipment page, the chests).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

// A copy of a catalog model shown on a screen: drawn on the interface layer, without physics
// (it must not fall or push anything), its animator on `animState` when it has one.
engine::GameObject* ScreenModel(engine::GameObject* model, const std::string& animState = "");
// Stands a screen model `distance` in front of the main camera on the ray through the stage
// point, turned `yaw` degrees from facing the camera. The menu's camera looks at the level
// backdrop and moves with it, so screens call this every frame.
void PlaceOnCameraRay(engine::GameObject* g, const engine::Vec2& stagePos, float distance, float yaw);

}  // namespace game
