#pragma once
// The player's projectiles: the dart of the normal attack and the fire shot of the fire
// shadow clone. Both fly along their forward axis, keep pace with the running world, hurt the
// first enemy they enter and end themselves after 180 frames.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class PlayerBullet : public engine::ComponentT<PlayerBullet> {
 public:
  int32_t damage = 0;
  void Init(int32_t inDamage) { damage = inDamage; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  const char* TypeName() const override { return "PlayerBullet"; }

  // The run's darts not yet freed, for checks.
  static int32_t LiveCount();

  PlayerBullet() = default;
  PlayerBullet(const PlayerBullet& o) : ComponentT(o), damage(o.damage) {}

 private:
  bool hit_ = false;
};

class FireBullet : public engine::ComponentT<FireBullet> {
 public:
  int32_t damage = 0;
  int32_t curFrame = 0;
  void InitDamage(int32_t inDamage) { damage = inDamage; }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  const char* TypeName() const override { return "FireBullet"; }

 private:
  bool hit_ = false;
};

}  // namespace game
