/*
 * Keeps one game in a file-wide pointer and lets the browser call back into it. RunInBrowser fills
 * that pointer and registers Frame, which ends the loop once a quit is requested and otherwise
 * runs Step. The hidden-page handler runs Step too, so both callers share lastMs and no stretch of
 * time is played twice.
 */
#ifdef __EMSCRIPTEN__
#include "app/browser_loop.h"

#include <emscripten.h>

#include <algorithm>

#include "app/app.h"
#include "app/persisting_files.h"
#include "engine/platform/web_platform.h"
#include "engine/platform/web_storage.h"
#include "framework/storage.h"
#include "game/screens/game_view.h"
#include "game/screens/main_view.h"
#include "game/level/global_sc.h"
#include "game/services/sdk.h"
#include "game/screens/sdk_overlay.h"
#include "game/common/text_table.h"

namespace app {
namespace {

struct BrowserGame {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::IPlatform> platform;
  double lastMs = 0;
  StorageNotice notice;
};
BrowserGame* game = nullptr;

void Step() {
  const double now = emscripten_get_now();
  // A gap of 5000 ms plays as 100 ms, and two calls at the same instant still play 1 ms.
  const int ms = static_cast<int>(std::clamp(now - game->lastMs, 1.0, 100.0));
  game->lastMs = now;
  StepFrame(*game->engine, *game->platform, ms);
  // Told over the menu or a run, not over the loading screen, which the player barely sees.
  const bool canShow = game::SdkOverlay::layer() && (game::globalSc::mainView.Get() || game::globalSc::gameView.Get());
  if (game->notice.ShouldTell(engine::WebStorage::FailureCount(), canShow)) game::sdk::ShowTips(game::Text(kStorageFullTip));
}

void Frame() {
  // Checked before the step, so a quit requested during one frame ends the loop at the next
  // callback.
  if (game->engine->quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module['onKivaroQuit']) Module['onKivaroQuit'](); });
    return;
  }
  Step();
}

}  // namespace

void InstallBrowserStorage() {
  pexa::StorageMgr::UseFiles(
      std::make_shared<PersistingFiles>(pexa::StorageFiles::Real(), [] { engine::WebStorage::Persist(); }));
}

void RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::IPlatform> platform) {
  // Not deleted: RunInBrowser returns while the registered callbacks still use it.
  game = new BrowserGame{std::move(engine), std::move(platform), 0, StorageNotice{}};
  game->lastMs = emscripten_get_now();
  if (auto* web = dynamic_cast<engine::WebPlatform*>(game->platform.get())) {
    // The page gets no frames while hidden: the pause happens now, and the save is copied.
    web->SetHiddenHandler([] {
      Step();
      engine::WebStorage::Persist();
    });
  }
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace app
#endif
