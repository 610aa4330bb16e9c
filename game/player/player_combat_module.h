#pragma once
// The player's combat: the attack cycle (three darts, then the rest), damage dealt to enemies
// with critical hits and the combo, every hit taken by the player with its talents, death and
// rebirth, the life bar over the head and the floating numbers.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "framework/tween.h"

namespace game {

class PlayerSc;

// Selects the strike effect of a hit.
enum class WeaponType : int32_t { dart = 1, lightning = 2, laser = 3, other = 4 };

class PlayerCombatModule {
 public:
  explicit PlayerCombatModule(engine::GameObject* player);
  ~PlayerCombatModule();
  PlayerCombatModule(const PlayerCombatModule&) = delete;
  PlayerCombatModule& operator=(const PlayerCombatModule&) = delete;

  float hpUiUpY = 10;
  int32_t hpTweenTime = 500;
  pexa::EaseDic hpDic;
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Animator> ani;
  int32_t doubleHitTime = 0;
  int32_t doubleHitTimerId = -1;
  engine::Ref<engine::GameObject> upObj;
  engine::Ref<pexa::Image2D> hpBack, hpTween, hpBar;
  engine::Ref<pexa::Text2D> hpNum;
  bool canSubDamage = true;

  // One attack cycle; re-arms itself for the rest of the run.
  void PlayerNormalAtk();
  // One hit on an enemy; true when it killed it.
  bool TakeDamage(engine::GameObject* enemy, int32_t baseDamage, bool isElementDamage);
  void AddStrikePar(const engine::Vec3& hitPos, engine::GameObject* hitObj, int32_t weaponType);
  // One hit on the player: enemy bullets (isHitByEnemy), obstacles, falls (isDrop).
  void BeenHit(int32_t damage, bool isHitByEnemy, bool isDrop);
  // The life bar follows the head and shows the hit points.
  void FreshHpShow();
  // Once a fixed step: the life bar is hidden while the camera shows the buff choice from the
  // side and while it swings back (the head then projects off the stage or behind the cards).
  void FollowCameraView();
  // The green heal number.
  void AddHpShow(int32_t hpNum);

  // Darts thrown in this run (every throw is one), for checks.
  int32_t throwCount = 0;

 private:
  PlayerSc* owner() const;
  void Throw();
  void BuildHpBar();
  // The number over a hit: red on the player, yellow when critical, else white.
  void ShowHitNumber(engine::GameObject* at, const std::string& text, bool onPlayer, bool critical);
  void Die();
  int32_t hpTweenId_ = -1;
  int32_t barHiddenSteps_ = 0;  // fixed steps the bar stays hidden after the buff view
};

}  // namespace game
