#include "game/player/run_views.h"

#include "engine/core/log.h"
#include "framework/stage.h"

namespace game {
namespace {
engine::Ref<pexa::Image2D> layer;

std::shared_ptr<RunScreens>& Screens() {
  static std::shared_ptr<RunScreens> screens;
  return screens;
}
}  // namespace

int32_t RunViews::winCount = 0;
int32_t RunViews::failCount = 0;
int32_t RunViews::hurtCount = 0;

void RunViews::SetScreens(std::shared_ptr<RunScreens> screens) { Screens() = std::move(screens); }

pexa::Sprite2D* RunViews::InfoLayer() {
  // The HUD's root in a run; a bare layer where a test runs the player without screens.
  if (RunScreens* s = Screens().get())
    if (pexa::Sprite2D* hud = s->HudLayer()) return hud;
  if (pexa::Image2D* l = layer.Get(); l && l->gameobject() && !l->gameobject()->IsDestroyed()) return l;
  pexa::Image2D* l = pexa::Stage::CreateViewRoot(pexa::Stage::stageSp.Get());
  if (!l) return nullptr;
  l->mouseEnable(false);  // the touch panel beneath must get the finger
  layer = l;
  return l;
}

void RunViews::ShowDoubleHit(int32_t doubleHitTime) {
  if (RunScreens* s = Screens().get()) s->ShowDoubleHit(doubleHitTime);
}

void RunViews::ShowWin() {
  ++winCount;
  engine::LogDebug("run: level won");
  if (RunScreens* s = Screens().get(); s && pexa::Stage::stageSp.Get()) s->ShowWin();
}

void RunViews::ShowFail() {
  ++failCount;
  engine::LogDebug("run: level lost");
  if (RunScreens* s = Screens().get(); s && pexa::Stage::stageSp.Get()) s->ShowFail();
}

void RunViews::ShowPlayerHurt() {
  ++hurtCount;
  if (RunScreens* s = Screens().get(); s && pexa::Stage::stageSp.Get()) s->ShowPlayerHurt();
}

void RunViews::Reset() {
  layer.Reset();
  winCount = 0;
  failCount = 0;
  hurtCount = 0;
}

}  // namespace game
