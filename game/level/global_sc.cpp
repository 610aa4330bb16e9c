/*
 * Holds the storage of the main screens' references; Reset ends the run, then empties them.
 */
#include "game/level/global_sc.h"

namespace game {

engine::Ref<EquipmentView> globalSc::equipmentView;
engine::Ref<game::ShopView> globalSc::ShopView;
engine::Ref<MainView> globalSc::mainView;

void globalSc::Reset() {
  RunContext::End();
  equipmentView.Reset();
  ShopView.Reset();
  mainView.Reset();
}

}  // namespace game
