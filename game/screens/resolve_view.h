#pragma once
// The confirmation popup of resolving an item: shows the refund and resolves it.
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/popup_base.h"

namespace game {

class EquipmentDetail;

class ResolveView : public Popup {
 public:
  std::string equipmentStr;

  // `inDetailSc` is the item popup that opened this one; it closes together with it.
  void Init(const std::string& inEquipStr, EquipmentDetail* inDetailSc);
  void Build(pexa::Image2D& root) override;
  const char* TypeName() const override { return "ResolveView"; }

 private:
  void OnResolve();
  engine::Ref<EquipmentDetail> detailSc_;
};

}  // namespace game
