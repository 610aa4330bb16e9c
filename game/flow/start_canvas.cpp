#include "game/flow/start_canvas.h"

#include "engine/ui/ui_node.h"
#include "game/common/physics_layers.h"
#include "game/services/game_setting.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/flow/stage_sc.h"

namespace game {

engine::GameObject* CreateStartCanvas(AdsMode ads) {
  sdk::SetMode(ads);
  SetUpPhysicsLayers();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameSetting* setting = canvas->AddComponent<GameSetting>();
  // The shell shows a pending notice over the first menu; the setting marks it pending.
  if (setting->showAgeNotice) allGlobal::ageView = setting;
  canvas->AddComponent<StageSc>();
  return canvas;
}

}  // namespace game
