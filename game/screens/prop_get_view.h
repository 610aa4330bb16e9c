#pragma once
// The reward popup: grants a list of rewards the moment it opens and shows them in rows of
// five on a dimmed band; a tap anywhere closes it.
#include <functional>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/progression/prop_type.h"

namespace game {

class PropGetView : public pexa::ScBase2D {
 public:
  static constexpr int kRowSize = 5;
  static constexpr float kFrameHeight = 100;
  static constexpr float kBandHeight = 250;

  // Filled by the opener right after creating the popup, before it starts.
  PropList propList;
  std::function<void()> closeFun;

  void Start() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "PropGetView"; }

  // Opens the popup with these rewards.
  static PropGetView* Open(PropList rewards, std::function<void()> onClose = nullptr);

 private:
  void Build();
  void AddEntry(pexa::Sprite2D* band, const PropEntry& entry, int index);
};

}  // namespace game
