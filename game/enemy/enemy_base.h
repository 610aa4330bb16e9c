#pragma once
// The common enemy component: hit points and damage from the level and stage, the two
// births, the shared moves a behaviour chains (jump, wander, lob), the bullet patterns
// (ring, fan, burst), taking hits with the rare talents, death with its drops, and the
// hit-point bars. Every behaviour derives from it.
//
// Every delayed or repeated piece of work is a timer bound to the enemy's object, so it ends
// with the enemy: a burst whose shots are scheduled fires nothing more once the enemy died.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/tween.h"

namespace pexa {
class Image2D;
class Text2D;
}  // namespace pexa

namespace game {

class EnemyBase : public engine::ComponentT<EnemyBase> {
 public:
  using Fun = std::function<void()>;
  using LandFun = std::function<void(const engine::Vec3&)>;

  float hpUiUpY = 20;
  int32_t hpTweenTime = 500;
  float rndCoinBornRange = 5;
  pexa::EaseDic hpDic;
  int32_t hp = 0;
  int32_t maxHp = 0;
  int32_t damage = 0;
  int32_t jumpTimerId = 0;
  engine::Ref<engine::Animator> ani;
  pexa::EaseDic easeDic;
  bool isBornEnd = false;
  // Set and cleared by the player's fire weapons while their burning is on this enemy.
  bool isInFireBurning = false;
  bool IsNormalEnemy = true;
  engine::Ref<pexa::Image2D> hpBack, hpTween, hpBar;
  engine::Ref<pexa::Text2D> hpNum;
  engine::Ref<engine::GameObject> burnPoint;
  int64_t shootBeginTime = 0;

  // Behaviours call these from their own hooks.
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Births: rising out of the ground, or dropping in from above. bornEndFun runs when done.
  void EnemyBorn(Fun bornEndFun);
  void BossBorn(Fun bornEndFun);
  // A 60-frame arc to a random spot around the middle row of the birth grid.
  void Jump(Fun jumpEndFun);
  // Walk 120 frames to a random point of the birth area, wait 60, then completeFun.
  void EnemyMoveBehavior(Fun completeFun);
  // Lob a harmless copy of bulletPref behind the enemy; bulletMoveEndFun gets the landing
  // point after 60 frames.
  void BulletCurve(const engine::Ref<engine::GameObject>& bulletPref, LandFun bulletMoveEndFun);
  // Arms a created bullet with this enemy's damage; speed 0 keeps the default.
  void AddBulletCom(engine::GameObject* bullet, float speed);

  // One hit of already computed damage; true when it killed the enemy. A hit on an enemy at
  // 0 hit points is ignored, so simultaneous hits kill once and drop once.
  bool BeenShoot(int32_t inDamage);

  // ---- Pieces the behaviours compose (enemy_patterns.cpp) ----
  // Fires one bullet from pos in the direction `angle` degrees off the enemy's forward.
  engine::GameObject* Fire(const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos, float angle,
                           float speed = 0);
  // Fires one bullet from pos along a world direction, kept level.
  engine::GameObject* FireDir(const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos,
                              engine::Vec3 dir, float speed = 0);
  // The n directions i * 360 / n; indices listed in `gaps` are left out.
  void Ring(int32_t n, const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos,
            const std::vector<int32_t>& gaps = {});
  void Fan(const std::vector<float>& angles, const engine::Ref<engine::GameObject>& pref, const engine::Vec3& pos);
  // k shots at frames 0, delta, 2 delta, ...; shot i gets its index.
  void Burst(int32_t k, int32_t delta, std::function<void(int32_t)> shot);
  // fn after `frames` frames, bound to this enemy.
  int32_t After(int32_t frames, Fun fn);
  // fn every frame with the frame number 1, 2, ...; returns the timer id for Stop.
  int32_t EveryFrame(std::function<void(int32_t)> fn);
  void Stop(int32_t timerId);
  void PlayAni(const std::string& state);
  engine::Vec3 Pos() const;
  void ClearAllTimers();

  const char* TypeName() const override { return "EnemyBase"; }

 protected:
  // The stats of the start; the merged enemy keeps the hit points it was given.
  virtual bool RecomputesHp() const { return true; }
  // The rising birth with or without a bar at its end.
  void RiseBorn(Fun bornEndFun, bool withBar);
  void BornEnd(const Fun& bornEndFun, bool withBar);

 private:
  void KeepInReach();
  void Die();
  void DropAll();
  void CreateHpBar();
  void RefreshHpBar();
  void TweenHpBar();
  void DestroyHpBar();
  bool barCreated_ = false;
};

}  // namespace game
