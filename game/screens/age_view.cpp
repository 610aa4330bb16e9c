#include "game/screens/age_view.h"

#include "framework/stage.h"
#include "game/screens/menu_kit_standin.h"
#include "game/shell/all_global.h"

namespace game {

using namespace menu_kit;

void AgeView::Awake() { allGlobal::ageView = this; }

void AgeView::Start() {
  pexa::Image2D* root = pr();
  if (!root) return;
  engine::Ref<AgeView> self(this);
  auto dismiss = [self] {
    if (AgeView* v = self.Get()) v->Dismiss();
  };
  // The whole screen takes the pointer: a tap anywhere dismisses the notice.
  root->on(pexa::Event::click, dismiss);
  pexa::Stage::SetImgBasePath("loadingView/");
  pexa::Image2D* zone = Img(root, "ageZone", Centre(pexa::Stage::width() / 2, pexa::Stage::height() / 2));
  pexa::Image2D* sure = Img(zone, "sure", Centre(zone->width() / 2, 0));
  sure->y(zone->height() - 30 - sure->height() / 2);
  sure->on(pexa::Event::click, dismiss);
}

void AgeView::Dismiss() {
  if (allGlobal::ageView.Get() == this) allGlobal::ageView.Reset();
  if (pexa::Image2D* root = pr()) root->Destroy();
}

}  // namespace game
