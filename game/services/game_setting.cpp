/*
 * Keeps the first component that wakes as the shared instance; a later one only logs.
 */
#include "game/services/game_setting.h"

#include "engine/core/log.h"

namespace game {

engine::Ref<GameSetting> GameSetting::instance;

void GameSetting::Awake() {
  if (instance && instance.Get() != this) {
    engine::Log("GameSetting: a second instance is ignored");
    return;
  }
  instance = this;
}

}  // namespace game
