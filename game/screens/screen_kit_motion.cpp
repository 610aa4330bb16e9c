// The screen kit's moving pieces: the rising tip, the turning shine, the pulse.
#include <functional>
#include <memory>
#include <string>

#include "framework/ease_fun.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "framework/tween.h"
#include "game/screens/screen_kit.h"

namespace game {

// The tween's end and the timer's end can both come after the tip is gone, so each looks the tip
// up through the ref and does nothing if it finds none. The caller gets the node back but must not
// count on it lasting: it goes about 1.5 seconds later, after 500 ms of rising and 1000 ms of
// standing.
pexa::Image2D* ShowTip(std::string_view msg) {
  pexa::Image2D* tip = Img(nullptr, "equipmentView/tipBg", {}, "tipBg");
  pexa::Stage::AddChild(tip);
  Place(tip, StageCentre());
  Txt(tip, TextStyle{}.Size(25), msg, Centre(tip->width() / 2, tip->height() / 2 + 3));
  auto aim = std::make_shared<pexa::EaseDic>();
  // Measured from the place the tip was just given, so this must follow Place: a tip at y 600
  // rises to 450.
  aim->Add("y", tip->y() - 150);
  engine::Ref<pexa::Image2D> ref(tip);
  pexa::Tween::To<pexa::Sprite2D>(tip->gameobject(), tip, *aim, 500, pexa::EaseFun::linearIn, [aim, ref] {
    pexa::Image2D* node = ref.Get();
    if (!node) return;
    pexa::Timer::Once(1000, node->gameobject(), [ref](const pexa::TimerData&) {
      if (pexa::Image2D* n = ref.Get()) n->Destroy();
    });
  });
  return tip;
}

pexa::Image2D* Shine(pexa::Sprite2D* parent, std::string_view folder, At at) {
  pexa::Image2D* shine = Img(parent, std::string(folder) + "shine", at, "shine");
  engine::Ref<pexa::Image2D> ref(shine);
  pexa::Timer::FrameLoop(1, shine->gameobject(), [ref](const pexa::TimerData&) {
    pexa::Image2D* s = ref.Get();
    if (!s) return;
    // One degree per frame, so the speed follows the frame rate. A step to 361 wraps to 1.
    float r = s->rotation() + 1;
    if (r > 360) r -= 360;
    s->rotation(r);
  });
  return shine;
}

void Pulse(pexa::Sprite2D* node) {
  if (!node) return;
  // One scratch target per pulse; each half re-arms the other until the node is gone.
  auto grow = std::make_shared<pexa::EaseDic>();
  grow->Add("scaleVec", engine::Vec2(1.2f, 1.2f));
  auto shrink = std::make_shared<pexa::EaseDic>();
  shrink->Add("scaleVec", engine::Vec2(1, 1));
  engine::Ref<pexa::Sprite2D> ref(node);
  auto step = std::make_shared<std::function<void(bool)>>();
  // The function reaches itself through a weak pointer, since a strong one stored inside it would
  // keep it alive for good. Between halves the running tween's callback holds the strong one.
  std::weak_ptr<std::function<void(bool)>> weak = step;
  *step = [ref, grow, shrink, weak](bool up) {
    pexa::Sprite2D* s = ref.Get();
    auto self = weak.lock();
    if (!s || !self) return;
    pexa::Tween::To<pexa::Sprite2D>(s->gameobject(), s, up ? *grow : *shrink, 500, pexa::EaseFun::linearIn,
                                    [self, up] { (*self)(!up); });
  };
  (*step)(true);
}

}  // namespace game
