// Rigid bodies and colliders as the prefab loader knows them.
#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"

namespace engine {

void RegisterPhysicsComponents() {}

}  // namespace engine
