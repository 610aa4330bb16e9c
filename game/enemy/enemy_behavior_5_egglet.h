#pragma once
// 5. Egglet and the "Shade" two of them merge into; the built-in player and the tests tell a
// Shade by its component.
#include <cstdint>

#include "game/enemy/enemy_behavior_registry.h"

namespace game {

// A third of the hit points; merges with the nearest free Egglet into a "Shade".
class EnemyBehavior_5 : public engine::ComponentT<EnemyBehavior_5, EnemyBase> {
 public:
  bool isBeenCombine = false;
  int32_t combineTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_5"; }

 private:
  void Loop();
  void Combine(EnemyBehavior_5* partner);
  void Merge(EnemyBehavior_5* partner);
};

// The merged "Shade": keeps the hit points it was given, rises without a bar, fires the
// twin shot once, then wanders for good and brings two new Egglets every 600 frames.
class EnemyCombineBehivor : public engine::ComponentT<EnemyCombineBehivor, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyCombineBehivor"; }

 protected:
  bool RecomputesHp() const override { return false; }

 private:
  void Loop();
};

}  // namespace game
