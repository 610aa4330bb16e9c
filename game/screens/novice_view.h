#pragma once
// The control hint of the very first run: slide to steer, touch mushrooms to jump, with a
// finger sliding left and right. A tap anywhere closes it and opens the start-of-run buffs.
#include "framework/tween.h"
#include "game/screens/run_screen.h"

namespace game {

class NoviceView : public RunScreen {
 public:
  static constexpr int32_t kSlideTime = 800;

  const char* TypeName() const override { return "NoviceView"; }
  void OnDestroy() override;
  void Dismiss();

  engine::Ref<pexa::Image2D> finger;
  pexa::EaseDic dic;

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void Slide(bool right);
  bool dismissed_ = false;
};

// The start-of-run buff choice.
void OpenBeginBuff();

}  // namespace game
