#include "game/screens/in_game_view.h"
#include "game/level/run_context.h"

#include "framework/stage.h"
#include "engine/core/transform.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/screens/run_screen.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/level/global_sc.h"
#include "game/common/unshown_texts.h"

namespace game {

void InGameView::Awake() {
  globalSc::inGameView = this;
  RunContext::Get().refreshCoin = [] {
    if (InGameView* v = globalSc::inGameView.Get(); v && !v->IsDestroyed()) v->FreshCoin();
  };
}

void InGameView::OnDestroy() {
  sdk::HideBanner();
  if (globalSc::inGameView.Get() == this) RunContext::Get().refreshCoin = nullptr;
}

void InGameView::Build(pexa::Image2D& root) {
  sdk::SendNoviceEvent(unshown::kFirstGameStart);
  sdk::ShowBanner();
  // Only the buttons take the pointer; the rest of the screen belongs to the touch panel.
  root.mouseEnable(false);
  // The button does nothing while something already holds the game (a fall, a screen).
  pauseBtn = Btn(&root, "inGameView/pauseBtn", TopLeft(25, 50), [] { RunHold::Pause(); });
  pexa::Image2D* bg = Img(&root, "inGameView/coinBg", TopLeft(25, 200));
  coinBg = bg;
  coinTxt = Txt(bg, TextStyle::Number(), "0", Centre(111, 26));
  FreshCoin();
}

void InGameView::FreshCoin() {
  LevelMgr* level = globalSc::levelMgr.Get();
  SetText(coinTxt.Get(), std::to_string(level && !level->IsDestroyed() ? level->gameCoinNum : 0));
}

engine::Vec3 InGameView::coinBgPos() const {
  pexa::Image2D* bg = coinBg.Get();
  if (!bg || !bg->gameobject()) return engine::Vec3(0);
  return bg->gameobject()->transform().position();
}

}  // namespace game
