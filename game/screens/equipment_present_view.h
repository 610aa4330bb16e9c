#pragma once
// The reveal of one granted item on a turning shine (the victory screen's novice gifts).
#include <functional>
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/screen_base.h"

namespace game {

class EquipmentPresentView : public Screen {
 public:
  // Set both before the view starts.
  std::string presentEquipmentStr;
  std::function<void()> closeFun;  // runs after the screen has closed

  void Build(pexa::Image2D& root) override;
  const char* TypeName() const override { return "EquipmentPresentView"; }
  void OnSure();

 private:
  engine::Ref<pexa::Image2D> shine_;
  engine::Ref<pexa::Image2D> sureBtn_;
};

}  // namespace game
