#include "app/app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"

namespace app {

void RegisterGameScriptCommands();

// The scene the game boots in: the interface canvas with the shell, the main camera and the
// sun. These objects survive every change between the menu and a run.
void BuildStartScene(engine::Engine& engine, const Options& options) {
  (void)engine;
  RegisterGameScriptCommands();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition(engine::Vec3(-19.12f, 10.18f, 0.1f));
  cam->transform().SetEulerAngles(engine::Vec3(25, 90, 0));

  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles(engine::Vec3(50, 60, 0));

  // The record's default moments come from the clock the app just installed.
  game::ResetShellState();
  game::AdsMode ads = game::ParseAdsMode(options.ads).value_or(game::AdsMode::instant);
  game::CreateStartCanvas(ads);
}

}  // namespace app
