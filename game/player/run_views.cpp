#include "game/player/run_views.h"

#include "engine/core/log.h"
#include "framework/stage.h"
#include "game/level/run_context.h"

namespace game {
namespace {

// The run's part: its screens, the bare layer made where a run has no HUD, and the result
// screens asked for.
struct RunViewsState {
  std::shared_ptr<RunScreens> screens;
  engine::Ref<pexa::Image2D> layer;
  int32_t winCount = 0;
  int32_t failCount = 0;
  int32_t hurtCount = 0;
};

RunScreens* Screens() {
  RunViewsState* s = RunContext::CurrentPart<RunViewsState>();
  return s ? s->screens.get() : nullptr;
}

}  // namespace

void RunViews::SetScreens(std::shared_ptr<RunScreens> screens) {
  RunContext::Get().Part<RunViewsState>().screens = std::move(screens);
}

int32_t RunViews::WinCount() {
  RunViewsState* s = RunContext::CurrentPart<RunViewsState>();
  return s ? s->winCount : 0;
}

int32_t RunViews::FailCount() {
  RunViewsState* s = RunContext::CurrentPart<RunViewsState>();
  return s ? s->failCount : 0;
}

int32_t RunViews::HurtCount() {
  RunViewsState* s = RunContext::CurrentPart<RunViewsState>();
  return s ? s->hurtCount : 0;
}

pexa::Sprite2D* RunViews::InfoLayer() {
  // The HUD's root in a run; a bare layer where a test runs the player without screens.
  if (RunScreens* s = Screens())
    if (pexa::Sprite2D* hud = s->HudLayer()) return hud;
  RunViewsState& state = RunContext::Get().Part<RunViewsState>();
  if (pexa::Image2D* l = state.layer.Get(); l && l->gameobject() && !l->gameobject()->IsDestroyed()) return l;
  pexa::Image2D* l = pexa::Stage::CreateViewRoot(pexa::Stage::stageSp.Get());
  if (!l) return nullptr;
  l->mouseEnable(false);  // the touch panel beneath must get the finger
  state.layer = l;
  return l;
}

void RunViews::ShowDoubleHit(int32_t doubleHitTime) {
  if (RunScreens* s = Screens()) s->ShowDoubleHit(doubleHitTime);
}

void RunViews::ShowWin() {
  ++RunContext::Get().Part<RunViewsState>().winCount;
  engine::LogDebug("run: level won");
  if (RunScreens* s = Screens(); s && pexa::Stage::stageSp.Get()) s->ShowWin();
}

void RunViews::ShowFail() {
  ++RunContext::Get().Part<RunViewsState>().failCount;
  engine::LogDebug("run: level lost");
  if (RunScreens* s = Screens(); s && pexa::Stage::stageSp.Get()) s->ShowFail();
}

void RunViews::ShowPlayerHurt() {
  ++RunContext::Get().Part<RunViewsState>().hurtCount;
  if (RunScreens* s = Screens(); s && pexa::Stage::stageSp.Get()) s->ShowPlayerHurt();
}

}  // namespace game
