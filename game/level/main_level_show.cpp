#include "game/level/main_level_show.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/scene.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "framework/object_util.h"
#include "game/level/camera_sc.h"
#include "game/level/game_config.h"
#include "game/level/json_cfg.h"
#include "game/level/run_player.h"
#include "game/progression/all_global.h"

namespace game {
namespace {
constexpr float kPlayerBornOffsetX = 13.0f;  // where a run's player starts
constexpr float kFieldOfView = CameraSc::kFieldOfView;  // the main camera's own

// The backdrop is framed for a 9:16 screen, the character near its left edge. A taller screen
// keeps the width of that view (a wider vertical field of view), so the character stands where
// it does on 9:16, in stage units from the screen's middle, and the taller screen shows more
// floor and sky; a 9:16 or wider screen keeps the camera's own field of view.
float MenuFieldOfView() {
  constexpr float kDesignAspect = 9.0f / 16.0f;
  constexpr float kDegrees = 57.29578f;
  if (engine::Screen::width <= 0 || engine::Screen::height <= 0) return kFieldOfView;
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  if (aspect >= kDesignAspect) return kFieldOfView;
  return 2 * std::atan(std::tan(kFieldOfView / 2 / kDegrees) * kDesignAspect / aspect) * kDegrees;
}
}  // namespace

MainLevelShow* MainLevelShow::Show(int32_t level) {
  // Only a backdrop's own object is replaced, never a run's.
  for (engine::GameObject* g : engine::Engine::Get().scene().roots())
    if (!g->IsDestroyed() && g->name() == "Level" && g->GetComponent<MainLevelShow>()) pexa::GameObject3D::DestroyObj(g);
  engine::GameObject* obj = engine::GameObject::Create("Level");
  MainLevelShow* show = obj->AddComponent<MainLevelShow>();
  // Init has to come after Awake, which would overwrite the level with the saved one, and before
  // Start, which reads it to choose the theme.
  show->Init(level);
  return show;
}

void MainLevelShow::Awake() { curLevel = allGlobal::storage.level; }

void MainLevelShow::Start() {
  // The theme comes from the segment model of the level's first stage; a level without one falls
  // back to glass.
  const LevelStagePair* first = JsonCfg::GetStage(curLevel, 1);
  curSegType = first ? ThemeOfSegment(SegmentModel(first->segNum).Get()) : SegType::glass;

  engine::GameObject* p = InstantiateModel(ResourceMgr::kivaroPref);
  if (p) {
    p->transform().SetPosition(engine::Vec3(kPlayerBornOffsetX, 0, 0));
    p->transform().SetEulerAngles(engine::Vec3(0, 90, 0));
    // Kinematic, so gravity and contacts do not move the copy; FixedUpdate alone carries it along.
    if (auto* rig = p->GetComponent<engine::Rigidbody>()) rig->isKinematic = true;
    player = p;
  }

  auto it = ResourceMgr::combatMapList.find(curSegType);
  if (it != ResourceMgr::combatMapList.end() && !it->second.empty()) {
    const Model& model = it->second[engine::Random::Range(0, static_cast<int>(it->second.size()))];
    engine::GameObject* a = InstantiateModel(model);
    engine::GameObject* b = InstantiateModel(model);
    if (a && b) {
      a->SetName("CombatBlock");
      b->SetName("CombatBlock");
      combatBlockList->push_back(a);
      // Shifts b so that its beginPos meets a's endPos. With a ending at x 40 and b beginning at x
      // -10, b moves by 50.
      b->transform().Translate(MarkerPos(a, "endPos") - MarkerPos(b, "beginPos"));
      combatBlockList->push_back(b);
      curCombatSegMgr = std::make_shared<CombatSegMgr>(MarkerPos(b, "endPos"), combatBlockList);
    }
  }
  auto sky = ResourceMgr::skyDic.find(curSegType);
  if (sky != ResourceMgr::skyDic.end()) engine::RenderSettings::SetSkybox(sky->second);
  PlaceCamera();
}

void MainLevelShow::PlaceCamera() {
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* p = player.Get();
  if (!cam || !p) return;
  cam->fieldOfView = MenuFieldOfView();
  cam->transform().SetRotation(engine::Euler(GameConfig::mainViewCameraRot) * p->transform().rotation());
  cam->transform().SetPosition(p->transform().position() + p->transform().rotation() * GameConfig::mainViewCameraVec);
}

void MainLevelShow::FixedUpdate() {
  engine::GameObject* p = player.Get();
  if (!p) return;
  p->transform().Translate(engine::Vec3(RunPlayer::Drift(), 0, 0));
  engine::Camera* cam = engine::Camera::main();
  if (cam) {
    cam->fieldOfView = MenuFieldOfView();  // the window may have changed its shape
    cam->transform().SetPosition(p->transform().position() + p->transform().rotation() * GameConfig::mainViewCameraVec);
  }
  if (curCombatSegMgr) curCombatSegMgr->SegCreateCheck(curSegType);
  RemoveBlocksBehind(*combatBlockList, p->transform().position().x);
}

void MainLevelShow::OnDestroy() {
  // The camera goes back to its own view unless another backdrop has already taken it.
  bool replaced = false;
  if (engine::Engine* eng = engine::Engine::TryGet())
    for (engine::GameObject* g : eng->scene().roots())
      if (g != gameObject() && !g->IsDestroyed() && g->GetComponent<MainLevelShow>()) replaced = true;
  if (engine::Camera* cam = engine::Camera::main(); cam && !replaced) cam->fieldOfView = kFieldOfView;
  for (const auto& b : *combatBlockList) pexa::GameObject3D::DestroyObj(b);
  combatBlockList->clear();
  pexa::GameObject3D::DestroyObj(player);
}

}  // namespace game
