/*
 * Makes the light's colour and intensity reachable by name, and looks up the current light on
 * demand. Nothing is cached: main() walks the engine's tracked list on each call.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
[[maybe_unused]] bool gRegistered = [] {
  FieldRegistry::For<Light>().Member("color", &Light::color).Member("intensity", &Light::intensity);
  return true;
}();
}  // namespace

Light* Light::main() {
  Engine* eng = Engine::TryGet();
  if (!eng) return nullptr;
  ComponentList& list = eng->lists().Of(TrackedType::Light);
  list.Prepare();
  for (Component* item : list.items()) {
    if (!item) continue;
    GameObject* g = item->gameObject();
    // The cast relies on this list holding only components whose Tracked() is TrackedType::Light.
    if (item->enabled() && !g->IsDestroyed() && g->activeInHierarchy()) return static_cast<Light*>(item);
  }
  return nullptr;
}

// Without an owner there is no transform to read, so the light points straight down.
Vec3 Light::Direction() const { return gameObject() ? glm::normalize(transform().forward()) : Vec3(0, -1, 0); }

}  // namespace engine
