#include <cstdlib>
#include <string>

#include "app/app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/flow/shell_reset.h"
#include "game/flow/start_canvas.h"
#include "game/progression/lang_choice.h"

namespace app {

void RegisterGameScriptCommands();

std::string SystemLanguage(const Options& o) {
  if (o.headless || !o.script.empty() || o.autoplay || !o.replay.empty() || o.frames || o.gallery) return "";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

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
  game::LangChoice::SetStartHints(game::ParseLangCode(options.lang), SystemLanguage(options));
  game::AdsMode ads = game::ParseAdsMode(options.ads).value_or(game::AdsMode::instant);
  game::CreateStartCanvas(ads);
}

}  // namespace app
