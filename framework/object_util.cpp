/*
 * Destroys scene objects, sets a layer through a whole subtree and searches descendants by name,
 * doing nothing for a null object.
 */
#include "framework/object_util.h"

#include "framework/timer.h"

namespace pexa {

void GameObject3D::DestroyObj(engine::GameObject* obj) {
  // An object already marked destroyed stops here, so its timers are not cleared again.
  if (!obj || obj->IsDestroyed()) return;
  Timer::ClearByObj(obj);
  engine::Destroy(obj);
}

void GameObject3D::ChangeLayer(engine::GameObject* obj, int32_t layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  for (engine::Transform* child : obj->transform().children()) ChangeLayer(child->gameObject(), layer);
}

engine::GameObject* GameObject3D::FindFromAllChildByName(const engine::GameObject* obj, const std::string& name) {
  return obj ? obj->FindInChildren(name) : nullptr;
}

}  // namespace pexa
