#pragma once
// What an enemy needs from the run around it: the run controller's numbers, lists and birth
// grid, the player, the pickups it drops and the in-run screen for its bars. The game uses
// the run controller and the player (wired by the flow); tests install their own small run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace pexa {
class Image2D;
}

namespace game {

using EnemyList = std::vector<engine::Ref<engine::GameObject>>;

class EnemyRun {
 public:
  virtual ~EnemyRun() = default;

  // The run controller (null outside a run: enemies then keep to themselves).
  virtual int32_t CurGameLevel() = 0;
  virtual int32_t CurSegNum() = 0;
  virtual std::string LevelSegStr() = 0;
  virtual EnemyList* Enemies() = 0;
  virtual engine::Vec3 GetRndEnemyBornPos() = 0;
  virtual engine::Vec3 GetRndEmptyBornPos() = 0;
  virtual void AddScroll() = 0;

  // The player.
  virtual engine::GameObject* Player() = 0;
  virtual void PlayerBeenHit(int32_t damage) = 0;
  // The hit spark of a weapon kind (4: other) at a point, as a child of hitObj.
  virtual void AddStrikePar(const engine::Vec3& hitPos, engine::GameObject* hitObj, int32_t weaponType) = 0;
  virtual void AddComboHits(int32_t n) = 0;
  virtual bool PlayerHasShield() = 0;
  virtual void PlayerRemoveShield() = 0;
  virtual void PlayerAddShield() = 0;

  // Drops, placed by the enemy: the run gives them their pickup behaviour and lists them.
  virtual void AddHeart(engine::GameObject* heart) = 0;
  virtual void AddCoin(engine::GameObject* coin, int32_t value, bool counts) = 0;
  virtual void AddDeathFx(engine::GameObject* fx) = 0;

  // The node that carries the enemies' hit-point bars.
  virtual pexa::Image2D* BarRoot() = 0;

  // Per-step advance of the running world along +x.
  static float WorldDrift();

  // The run in use: the game's own unless a test installed another; outside a run, or in one
  // that has neither, enemies keep to themselves. Both belong to the run in progress (its
  // context) and are forgotten with it.
  static EnemyRun& Get();
  static void Install(std::shared_ptr<EnemyRun> run);  // null puts the game's run back
  // The game's own run, which knows the run controller and the player above this floor; the
  // flow sets it when a run begins.
  static void SetGameRun(std::shared_ptr<EnemyRun> run);
};

}  // namespace game
