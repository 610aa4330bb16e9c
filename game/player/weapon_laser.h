#pragma once
// The laser weapon: the emitter switches its beams on for a while and off for a rest; a beam
// below level 4 stops at the first enemy in its way, from level 4 it runs through them. The
// clone's beam (LaserSc) neither blocks nor is switched by an emitter.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "game/player/weapon_common.h"

namespace game {

struct LaserCycle {
  int32_t lasers = 0;
  int32_t durFrame = 0;
  std::string model;
  float m = 0;
  bool penetrate = false;
  int32_t rest = 0;
  static LaserCycle Of(int32_t level, bool numMod, bool durationMod, bool coolingMod, float secondSpeed);
};

class SecondaryWeaponLaserPlayer : public engine::ComponentT<SecondaryWeaponLaserPlayer> {
 public:
  int32_t laserDisX = 3;
  int32_t laserNum = 0;
  int32_t durFrame = 0;
  std::vector<engine::Ref<engine::GameObject>> laserList;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SecondaryWeaponLaserPlayer"; }

  // The laser buff rose: new beams for the new level, off until the next show.
  void FreshLaser();

 private:
  void BuildLasers();
  void DestroyLasers();
  void Place();
  void Show();
  void SetOn(bool on);
};

class SecondaryLaserSc : public engine::ComponentT<SecondaryLaserSc> {
 public:
  int32_t atkFrame = 15;
  float laserNormalLen = 75;
  int32_t damage = 0;
  int32_t durFrame = 0;
  bool canPenetrateEnemy = false;
  engine::Ref<engine::LineRenderer> render;
  engine::Ref<engine::GameObject> endObj;
  engine::Ref<engine::BoxCollider> boxCollider;
  weapon::ContactCounter laserTimeDic{15};
  std::vector<engine::Ref<engine::GameObject>> shootEnemyList;

  void Init(int32_t inDamage, int32_t inDurFrame, bool inCanPenetrateEnemy, engine::LineRenderer* inRender,
            engine::GameObject* inEndObj, engine::BoxCollider* inBoxCollider);
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  const char* TypeName() const override { return "SecondaryLaserSc"; }

  // Back to the full length (each show starts so).
  void FullLength();
  // The beam's length now.
  float Length() const { return length_; }

 private:
  bool Blocks() const { return !canPenetrateEnemy && render; }
  void SetLength(float d);
  void Count(engine::Collider* other);
  float length_ = 75;
};

class LaserSc : public engine::ComponentT<LaserSc> {
 public:
  int32_t damage = 0;
  weapon::ContactCounter laserTimeDic{15};

  void Init(int32_t inDamage) { damage = inDamage; }
  void ResetLaser() { laserTimeDic.Clear(); }
  void OnTriggerEnter(engine::Collider* other) override { Count(other); }
  void OnTriggerStay(engine::Collider* other) override { Count(other); }
  const char* TypeName() const override { return "LaserSc"; }

 private:
  void Count(engine::Collider* other);
};

}  // namespace game
