#include "game/player/run_views_stand_in.h"

#include "engine/core/log.h"
#include "framework/stage.h"
#include "game/services/sdk.h"
#include "game/shell/all_global.h"
#include "game/shell/stage_sc.h"

namespace game {
namespace {
engine::Ref<pexa::Image2D> layer;
}

int32_t RunViews::winCount = 0;
int32_t RunViews::failCount = 0;

pexa::Sprite2D* RunViews::InfoLayer() {
  if (pexa::Image2D* l = layer.Get(); l && l->gameobject() && !l->gameobject()->IsDestroyed()) return l;
  pexa::Image2D* l = pexa::Stage::CreateViewRoot(pexa::Stage::stageSp.Get());
  if (!l) return nullptr;
  l->mouseEnable(false);  // the touch panel beneath must get the finger
  layer = l;
  return l;
}

void RunViews::ShowDoubleHit(int32_t) {}

namespace {
// Both result screens end in the menu; the stand-in goes there in a later frame.
void BackToMenu() {
  sdk::Post([] {
    if (StageSc* s = allGlobal::stageSc.Get()) s->EnterMainView();
  });
}
}  // namespace

void RunViews::ShowWin() {
  ++winCount;
  engine::LogDebug("run: level won");
  BackToMenu();
}

void RunViews::ShowFail() {
  ++failCount;
  engine::LogDebug("run: level lost");
  BackToMenu();
}

void RunViews::Reset() {
  layer.Reset();
  winCount = 0;
  failCount = 0;
}

}  // namespace game
