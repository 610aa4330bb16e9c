#pragma once
// What the level run calls in the parts of the game that other folders build: the enemy
// core, the player, the buff pickup and the HUD. Each link has a default that keeps a run
// going on its own (the stand-ins in stand_ins.h, or nothing); the owner of the real part
// sets the link when it registers its components, and ResetLinks restores the defaults.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace game {

struct RunLinks {
  // Adds the behaviour EnemyBehavior_<behavior> to a fresh enemy copy; its start runs the
  // enemy's birth. Default: the stand-in enemy, which dies on its own.
  static std::function<void(engine::GameObject* enemy, int32_t behavior)> addEnemyBehavior;
  // The enemy has finished rising out of the ground (`isBornEnd`). Default: always.
  static std::function<bool(const engine::GameObject* enemy)> isBornEnd;
  // Adds the buff pickup's component (`BuffCore`) to the copy of the buff core model.
  // Default: the stand-in pickup, which takes the first buff at once.
  static std::function<void(engine::GameObject* core)> addBuffCore;

  // The player: shadow clones on entering and leaving a combat, the combat talent's healing,
  // the hit-point display after a respawn, a heart's healing and the life-drain orb.
  static std::function<void()> combatAddShadow;
  static std::function<void()> parkourRemoveShadow;
  static std::function<void()> combatTalentRecoverHp;
  static std::function<void()> freshHpShow;
  static std::function<void()> getHeart;
  static std::function<void()> drainHp;

  // The HUD: the wave text ("波次：2/4") and whether it shows; the coin display.
  static std::function<void(const std::string& text, bool visible)> waveText;
  static std::function<void()> freshCoin;
  // The drop notice screen: opened on the first fall of a run, closed when play resumes.
  static std::function<void()> openDropView;
  static std::function<void()> closeDropView;

  static void ResetLinks();
};

}  // namespace game
