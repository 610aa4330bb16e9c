#pragma once
// The pieces of a start scene that the game benchmarks build before their own content.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_node.h"
#include "framework/stage.h"
#include "game/common/physics_layers.h"
#include "game/common/resource_mgr.h"

namespace bench {

// The camera the game finds as its main one.
inline engine::GameObject* AddMainCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  return cam;
}

// A canvas set up as the stage; the stage brings the driver that passes the timer lists.
inline engine::GameObject* AddStage() {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  pexa::Stage::SetStage(canvas);
  return canvas;
}

// What the fights stand on: the model catalog, the physics layers, the stage and the main camera.
inline void AddFightWorld() {
  game::ResourceMgr::LoadResource();
  game::SetUpPhysicsLayers();
  AddStage();
  AddMainCamera();
}

}  // namespace bench
