#pragma once
// The game's part of the start scene: the interface canvas object carrying the build's
// settings and the shell. The app adds the main camera and the light around it.
#include "engine/core/game_object.h"
#include "game/services/ad_provider.h"

namespace game {

// Chooses the publishing services' provider and creates the canvas object "Canvas" with its
// Canvas, GameSetting and StageSc; the shell starts with the next frame.
engine::GameObject* CreateStartCanvas(AdsMode ads);

}  // namespace game
