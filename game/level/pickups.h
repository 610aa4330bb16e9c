#pragma once
// Pickups and short effects of a run: coins and hearts dropped by enemies (they drift with
// the running world and fly to the player when allowed), the coins of the level end, the
// coins and hearts placed on the track, an enemy's death effect and the life-drain orb.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace game {

// A coin dropped by an enemy. Only the first coin of a dead enemy counts (isGetCoin).
class CoinSc : public engine::ComponentT<CoinSc> {
 public:
  bool isGetCoin = false;
  float moveSpeed = 1.0f;  // flight per physics step, and the collection radius
  int32_t curCoinNum = 0;
  bool canFly = true;      // set at creation: not during an elite or boss stage

  void Init(int32_t inCoinNum) { curCoinNum = inCoinNum; }
  void Awake() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "CoinSc"; }
};

// A heart dropped by an enemy: the same motion, heals on collection.
class HeartSc : public engine::ComponentT<HeartSc> {
 public:
  float moveSpeed = 1.0f;
  bool canFly = true;

  void Awake() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "HeartSc"; }
};

// A coin of the level end: spins after a random delay, worth 18 to 60 by level.
class EndCoinSc : public engine::ComponentT<EndCoinSc> {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  const char* TypeName() const override { return "EndCoinSc"; }

  // a = floor((3 × level + 9) × 1.5), then a, a + 1 or a + 2 with weights 0.4, 0.4, 0.2.
  static int32_t RollValue(int32_t gameLevel);
};

// A coin or heart placed on the track: collected on touch. A coin is worth 1.
class TrackPickupSc : public engine::ComponentT<TrackPickupSc> {
 public:
  bool isHeart = false;
  int32_t coinNum = 1;

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  const char* TypeName() const override { return "TrackPickupSc"; }

 private:
  void Collect();
};

// An enemy's death effect: drifts with the world and goes after 30 frames.
class DiedParSc : public engine::ComponentT<DiedParSc> {
 public:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "DiedParSc"; }
};

// The life-drain orb: flies low to the player and heals it on arrival.
class HpDrainSc : public engine::ComponentT<HpDrainSc> {
 public:
  float objHeight = 2.0f;
  float moveSpeed = 1.2f;

  void Start() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "HpDrainSc"; }
};

}  // namespace game
