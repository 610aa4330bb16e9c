#pragma once
// The reward popup: grants a list of rewards the moment it opens and shows them in rows of
// five on a dimmed band; a tap anywhere closes it.
#include <functional>

#include "game/progression/prop_type.h"
#include "game/screens/screen_base.h"

namespace game {

class PropGetView : public Screen {
 public:
  static constexpr int kRowSize = 5;
  static constexpr float kFrameHeight = 100;
  static constexpr float kBandHeight = 250;

  // Filled by the opener right after creating the popup, before it starts.
  PropList propList;
  std::function<void()> closeFun;

  void OnDestroy() override;
  const char* TypeName() const override { return "PropGetView"; }

  // Opens the popup with these rewards and grants them at once, so that the caller's
  // pexa::SaveBatch writes the action and its rewards together.
  static PropGetView* Open(PropList rewards, std::function<void()> onClose = nullptr);

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void AddEntry(pexa::Sprite2D* band, const PropEntry& entry, int index);

  bool granted_ = false;
};

}  // namespace game
