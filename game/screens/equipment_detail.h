#pragma once
// The popup of one item: its stats, level and upgrade cost, with buttons to wear or take it
// off, upgrade it and resolve it.
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/popup_base.h"

namespace game {

class EquipmentDetail : public Popup {
 public:
  std::string equipmentStr;
  engine::Vec2 imgPos{0, 0};  // stage centre of the pressed tile, where the wear animation starts

  void Init(const std::string& inEquipStr, const engine::Vec2& inImgPos);
  void Build(pexa::Image2D& root) override;
  void OnDestroy() override;
  const char* TypeName() const override { return "EquipmentDetail"; }

  // Closes the popup, rebuilds the page and shows the model.
  void CloseAndShowPage();

 private:
  void OnWear();
  void OnUpgrade();
  void RefreshTexts();

  engine::Ref<pexa::Text2D> levelTxt_;
  engine::Ref<pexa::Text2D> propTxt_;
  engine::Ref<pexa::Text2D> consumeTxt_;
  engine::Ref<pexa::Text2D> coinNeed_;
  engine::Ref<pexa::Text2D> iconLevelTxt_;
  engine::Ref<pexa::Image2D> resolveBtn_;
  bool started_ = false;
};

}  // namespace game
