/*
 * Makes display copies of 3D models and stands them in front of the main camera. ScreenModel
 * clones the model and prepares the whole tree of the clone once; PlaceOnCameraRay then only moves
 * and turns it, so it can be called again as the camera moves.
 */
#include "game/screens/screen_model.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/stage.h"

namespace game {

namespace {
void ToScreenLayer(engine::GameObject* g, const std::string& animState) {
  g->SetLayer(5);
  for (engine::Rigidbody* rb : g->GetComponents<engine::Rigidbody>()) engine::Destroy(rb);
  for (engine::Collider* c : g->GetComponents<engine::Collider>()) engine::Destroy(c);
  if (!animState.empty())
    if (engine::Animator* a = g->GetComponent<engine::Animator>()) a->Play(animState);
  // The layer and the physics parts belong to each object separately, so every child needs the
  // same treatment.
  for (engine::Transform* c : g->transform().children()) ToScreenLayer(c->gameObject(), animState);
}
}  // namespace

engine::GameObject* ScreenModel(engine::GameObject* model, const std::string& animState) {
  if (!model) return nullptr;
  engine::GameObject* g = engine::Instantiate(model, nullptr);
  if (g) ToScreenLayer(g, animState);
  return g;
}

void PlaceOnCameraRay(engine::GameObject* g, const engine::Vec2& stagePos, float distance, float yaw) {
  if (!g) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Ray ray = cam->ScreenPointToRay(pexa::Stage::StageToScreen(stagePos));
  engine::Vec3 pos = ray.GetPoint(distance);
  engine::Vec3 back = cam->transform().position() - pos;
  // The ray gives a world position, which equals the local one for a model without a parent.
  g->transform().SetLocalPosition(pos);
  // Only the turn about the vertical axis is set, so the model stays upright under a tilted
  // camera. With the camera straight along +x from the model, back.z is 0 and the angle is 90 plus
  // yaw.
  g->transform().SetLocalEulerAngles(engine::Vec3(0, std::atan2(back.x, back.z) * 180.0f / 3.14159265f + yaw, 0));
}

}  // namespace game
