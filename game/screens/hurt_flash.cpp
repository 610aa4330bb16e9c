#include "game/screens/hurt_flash.h"

#include <memory>

#include "framework/stage.h"
#include "framework/timer.h"
#include "framework/tween.h"

namespace game {
namespace {
// The HUD's edge and the HUD it sits on; both go with the HUD.
engine::Ref<pexa::Image2D> gEdge, gHud;
}  // namespace

void HurtFlash::Show(pexa::Image2D* hud) {
  if (!hud || !hud->gameobject()) return;
  pexa::Image2D* edge = gHud.Get() == hud ? gEdge.Get() : nullptr;
  if (!edge || !edge->gameobject() || edge->gameobject()->IsDestroyed()) {
    edge = pexa::Image2D::Create();
    edge->gameobject()->SetName(kNodeName);
    hud->AddChild(edge);
    gEdge = edge;
    gHud = hud;
    edge->loadImage("inGameView/hurtEdge");
    edge->mouseEnable(false);  // the touch panel beneath keeps the finger
  }
  edge->width(pexa::Stage::width());
  edge->height(pexa::Stage::height());
  edge->pos(0, 0);
  pexa::Timer::ClearByObj(edge->gameobject());
  edge->alpha(kPeakAlpha);
  edge->visible(true);
  // Fades on unscaled time: a hit that ends the run still clears the edge under the fail screen.
  auto dic = std::make_shared<pexa::EaseDic>();
  dic->Add("alpha", 0.0f);
  engine::Ref<pexa::Image2D> ref(edge);
  pexa::Tween::To<pexa::Sprite2D>(edge->gameobject(), edge, *dic, kFadeMs, pexa::EaseFun::quadOut,
                                  [dic, ref]() {
                                    if (pexa::Image2D* e = ref.Get()) e->visible(false);
                                  },
                                  nullptr, true);
}

}  // namespace game
