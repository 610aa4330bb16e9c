#include "game/player/run_views.h"

#include "engine/core/log.h"
#include "framework/stage.h"
#include "game/screens/game_end_views.h"
#include "game/screens/game_view.h"
#include "game/shell/global_sc.h"

namespace game {
namespace {
engine::Ref<pexa::Image2D> layer;
}

int32_t RunViews::winCount = 0;
int32_t RunViews::failCount = 0;

pexa::Sprite2D* RunViews::InfoLayer() {
  // The HUD's root in a run; a bare layer where a test runs the player without screens.
  if (GameView* v = globalSc::gameView.Get(); v && !v->IsDestroyed() && v->pr()) return v->pr();
  if (pexa::Image2D* l = layer.Get(); l && l->gameobject() && !l->gameobject()->IsDestroyed()) return l;
  pexa::Image2D* l = pexa::Stage::CreateViewRoot(pexa::Stage::stageSp.Get());
  if (!l) return nullptr;
  l->mouseEnable(false);  // the touch panel beneath must get the finger
  layer = l;
  return l;
}

void RunViews::ShowDoubleHit(int32_t) {
  if (GameView* v = globalSc::gameView.Get(); v && !v->IsDestroyed()) v->PlayerAtkShowDoubleHit();
}

void RunViews::ShowWin() {
  ++winCount;
  engine::LogDebug("run: level won");
  if (pexa::Stage::stageSp.Get()) GameEndView::Open<GameWinView>();
}

void RunViews::ShowFail() {
  ++failCount;
  engine::LogDebug("run: level lost");
  if (pexa::Stage::stageSp.Get()) GameEndView::Open<GameFailView>();
}

void RunViews::Reset() {
  layer.Reset();
  winCount = 0;
  failCount = 0;
}

}  // namespace game
