#pragma once
// For tests that drive whole runs: a player who dismisses the first-run hint at once and
// always takes the first card of a buff offer. Put it on an object that outlives the clearing
// of the stage (the start scene's camera); the count-in then runs its 90 unscaled frames.
#include "engine/core/component.h"
#include "framework/stage.h"
#include "game/screens/buff_views.h"
#include "game/screens/novice_view.h"

namespace testing_support {

class AutoBuffChooser : public engine::ComponentT<AutoBuffChooser> {
 public:
  int taken = 0;  // offers answered

  void Update() override {
    pexa::Image2D* stage = pexa::Stage::stageSp.Get();
    if (!stage || !stage->gameobject()) return;
    std::vector<engine::GameObject*> screens;
    for (engine::Transform* ch : stage->gameobject()->transform().children()) screens.push_back(ch->gameObject());
    for (engine::GameObject* g : screens) {
      if (!g || g->IsDestroyed()) continue;
      if (auto* hint = g->GetComponent<game::NoviceView>(); hint && !hint->closed()) hint->Dismiss();
      auto* offer = g->GetComponent<game::BuffChoiceView>();
      if (!offer || offer->closed() || offer->buffList.empty()) continue;
      // A player looks at the cards for a moment before taking one.
      if (offer != seen_.Get()) {
        seen_ = offer;
        age_ = 0;
      }
      if (++age_ < kLookFrames) continue;
      offer->Choose(0);
      ++taken;
    }
  }
  const char* TypeName() const override { return "AutoBuffChooser"; }

 private:
  static constexpr int kLookFrames = 5;
  engine::Ref<game::BuffChoiceView> seen_;
  int age_ = 0;
};

}  // namespace testing_support
