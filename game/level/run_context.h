#pragma once
// The run in progress as one object: its controller, player, camera, touch panel and views, and
// the hooks through which the run reaches the player and the HUD (set by those parts when they
// are created). The flow ends it at every clearing of the stage, so leaving a run forgets
// everything of it at once; the first part of the next run that registers starts a new one.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace game {

class PlayerSc;
class LevelMgr;
class CameraSc;
class InGameView;
class GameView;
class InputPanel;

struct RunContext {
  // The run's parts, each set by its component when created.
  engine::Ref<PlayerSc> playerSc;
  engine::Ref<LevelMgr> levelMgr;
  engine::Ref<CameraSc> cameraSc;
  engine::Ref<InGameView> inGameView;
  engine::Ref<GameView> gameView;
  engine::Ref<game::InputPanel> inputPanel;
  // The player's scene object, named by the flow when the run begins.
  engine::Ref<engine::GameObject> player;

  // The player: shadow clones on entering and leaving a combat, the combat talent's healing,
  // the hit-point display after a respawn, a heart's healing and the life-drain orb.
  std::function<void()> combatAddShadow;
  std::function<void()> parkourRemoveShadow;
  std::function<void()> combatTalentRecoverHp;
  std::function<void()> freshHpShow;
  std::function<void()> getHeart;
  std::function<void()> drainHp;

  // The HUD: the wave text ("波次：2/4") and whether it shows; the coin display; the drop
  // notice (opened on the first fall of a run, closed when play resumes); the mid-run buff
  // screen (unset, the pickup takes the first card of an offer a moment later and the run goes on).
  std::function<void(const std::string& text, bool visible)> waveText;
  std::function<void()> freshCoin;
  std::function<void()> openDropView;
  std::function<void()> closeDropView;
  std::function<void()> showBuffView;

  // The run in progress, started on first use.
  static RunContext& Get();
  // The run in progress, or null when nothing of a run has registered since it last ended.
  static RunContext* Current();
  // Forgets the run (the flow, when it clears the stage; the reset of a fresh game).
  static void End();
};

}  // namespace game
