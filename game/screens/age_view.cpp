/*
 * Draws the age notice and closes it on a tap; Awake registers the view in allGlobal::ageView and
 * Dismiss withdraws it.
 */
#include "game/screens/age_view.h"

#include "game/screens/screen_kit.h"
#include "game/progression/all_global.h"

namespace game {

void AgeView::Awake() { allGlobal::ageView = this; }

void AgeView::Build(pexa::Image2D& root) {
  engine::Ref<AgeView> self(this);
  auto dismiss = [self] {
    if (AgeView* v = self.Get()) v->Dismiss();
  };
  // The whole screen takes the pointer: a tap anywhere dismisses the notice.
  root.on(pexa::Event::click, dismiss);
  pexa::Image2D* zone = Img(&root, "loadingView/ageZone", StageCentre());
  pexa::Image2D* sure = Btn(zone, "loadingView/sure", Centre(zone->width() / 2, 0), dismiss);
  // Set after creation because it needs the button's height: in a zone 600 high, an 80 high button
  // is centred at 530, leaving 30 below it.
  sure->y(zone->height() - 30 - sure->height() / 2);
}

void AgeView::Dismiss() {
  // Cleared only if it still points here, so a newer view's registration survives.
  if (allGlobal::ageView.Get() == this) allGlobal::ageView.Reset();
  Close();
}

}  // namespace game
