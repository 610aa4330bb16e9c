#include "game/common/global_sc.h"

namespace game {

engine::Ref<PlayerSc> globalSc::playerSc;
engine::Ref<LevelMgr> globalSc::levelMgr;
engine::Ref<CameraSc> globalSc::cameraSc;
engine::Ref<InGameView> globalSc::inGameView;
engine::Ref<GameView> globalSc::gameView;
engine::Ref<game::InputPanel> globalSc::InputPanel;
engine::Ref<EquipmentView> globalSc::equipmentView;
engine::Ref<game::ShopView> globalSc::ShopView;
engine::Ref<MainView> globalSc::mainView;

void globalSc::Reset() {
  playerSc.Reset();
  levelMgr.Reset();
  cameraSc.Reset();
  inGameView.Reset();
  gameView.Reset();
  InputPanel.Reset();
  equipmentView.Reset();
  ShopView.Reset();
  mainView.Reset();
}

}  // namespace game
