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
  for (GameObject* g : eng->scene().objects()) {
    if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
    if (Light* l = g->GetComponent<Light>())
      if (l->enabled()) return l;
  }
  return nullptr;
}

Vec3 Light::Direction() const { return gameObject() ? glm::normalize(transform().forward()) : Vec3(0, -1, 0); }

}  // namespace engine
