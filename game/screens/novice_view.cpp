#include "game/screens/novice_view.h"

#include "engine/core/engine.h"
#include "framework/bound_calls.h"
#include "framework/stage.h"
#include "game/screens/buff_views.h"
#include "game/screens/screen_kit.h"
#include "game/common/text_table.h"

namespace game {

void NoviceView::Build(pexa::Image2D& root) {
  engine::Engine::Get().SetTimeScale(0);
  Backdrop(root);
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  const TextStyle hint = TextStyle::Outlined(50).Spacing(1.2f).Wrap(550);
  Txt(&root, hint, Text("novice.hint"), Centre(w / 2, h * 0.4f));
  pexa::Image2D* f = Img(&root, "mainView/finger", Centre(w / 4, h * 0.6f));
  f->rotation(-40);
  finger = f;
  engine::Ref<NoviceView> self(this);
  root.on(pexa::Event::click, [self] {
    if (NoviceView* v = self.Get()) v->Dismiss();
  });
  Slide(true);
}

// Right to three quarters of the stage, back to a quarter, for ever; on unscaled time, as
// the run stands still behind the hint.
void NoviceView::Slide(bool right) {
  pexa::Image2D* f = finger.Get();
  if (!f) return;
  dic.Clear();
  dic.Add("x", pexa::Stage::width() * (right ? 0.75f : 0.25f));
  pexa::BindTo(this, f->gameobject())
      .Tween<pexa::Sprite2D>(f, dic, kSlideTime, pexa::EaseFun::linearNone,
                             [right](NoviceView& v) { v.Slide(!right); }, nullptr, true);
}

void NoviceView::OnDestroy() {
  // Cleared with the stage before the player tapped: the menu must not stay frozen.
  if (!dismissed_) engine::Engine::Get().SetTimeScale(1);
}

void NoviceView::Dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  Close();
  OpenBeginBuff();
}

void OpenBeginBuff() { pexa::Stage::AddViewCom<GameBeginBuffView>(); }

}  // namespace game
