#pragma once
// The --gallery debug scene: every model of the catalog in a grid under the sky, with its
// name on the canvas. Without models it shows a row of each primitive in a few colours.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

// Builds the scene into the engine's active scene; returns the number of models shown.
int BuildGallery(engine::Engine& engine);

// Resource paths of every model under assets/prefabs ("prefabs/coin", ...), sorted.
std::vector<std::string> GalleryModelPaths();

}  // namespace app
