#pragma once
// The straight enemy bullet: flies along its forward at bullet height with the running world,
// hurts the player once and is gone, breaks a shield and flies on, and ends itself after 180
// frames. Live bullets are listed in the run in progress so the run can count them.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class EnemyBullet : public engine::ComponentT<EnemyBullet> {
 public:
  static constexpr int32_t kLifeFrames = 180;

  int32_t damage = 0;
  float speed = 0.4f;

  void InitDamage(int32_t inDamage, float inSpeed);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;
  const char* TypeName() const override { return "EnemyBullet"; }

  // The run's bullets that still act (not destroyed), and how many the run ever armed.
  static int32_t LiveCount();
  static std::vector<EnemyBullet*> LiveBullets();
  static int64_t ArmedCount();

 private:
  void Unlist();
  bool listed_ = false;
  size_t listIndex_ = 0;  // where it stands in the run's list, so leaving it is no search
};

}  // namespace game
