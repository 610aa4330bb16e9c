#pragma once
// Registry of the current run's components and the main screens. Each field is set by its
// component when created and never cleared; a handle to a destroyed component reads empty.
#include <cstddef>

#include "engine/core/object.h"

namespace game {

class PlayerSc;
class LevelMgr;
class CameraSc;
class InGameView;
class GameView;
class InputPanel;
class EquipmentView;
class ShopView;
class MainView;

struct globalSc {
  static engine::Ref<PlayerSc> playerSc;
  static engine::Ref<LevelMgr> levelMgr;
  static engine::Ref<CameraSc> cameraSc;
  static engine::Ref<InGameView> inGameView;
  static engine::Ref<GameView> gameView;
  static engine::Ref<game::InputPanel> InputPanel;
  static engine::Ref<EquipmentView> equipmentView;
  static engine::Ref<game::ShopView> ShopView;
  static engine::Ref<MainView> mainView;

  static void Reset();  // for tests that boot many games in one process
};

}  // namespace game
