#pragma once
// The player's movement: it runs along +x on its own, the finger (or the arrow keys) steers it
// sideways and, in combat, forwards and backwards within a band of the screen; extra gravity,
// the fall into a gap with its dissolve and respawn, and what touching named objects does
// (mushrooms, speed arrows, the finish line, obstacles).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "framework/tween.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
class Collider;
struct Collision;
}  // namespace engine

namespace game {

struct PlayerControlConfig {
  static constexpr float playerBornOffsetX = 13;
  static constexpr float moveSpeed = 50;
  static constexpr int32_t playerDropY = -3;
  static constexpr float operateOffsetX = 3.8f;
  static constexpr float operateOffsetMaxZ = 7;
  static constexpr float leftRightMoveRotMaxAngle = 45;
  static constexpr float xCombatDownFollowSpeed = 40;
  static constexpr float zCombatDownFollowSpeed = 40;
  static constexpr float xCombatNearFollowSpeed = 0.1f;
  static constexpr float zCombatNearFollowSpeed = 0.05f;
  static constexpr float zRunNearFollowSpeed = 0.05f;
  static constexpr float zRunDownFollowSpeed = 40;
  static constexpr float fallingAcceleration = 200;
  static constexpr float jumpForce = 155;
  static constexpr float jumpForwardForce = 53;
  static constexpr float speedUpForce = 60;
  static constexpr float combatMoveUpDelta = 0.3f;
  static constexpr float combatMoveDownDelta = 0.9f;
};

// The steering rules, apart so they can be checked on their own.
struct Steer {
  // A touch offset component shrinks by s towards 0 and never crosses it.
  static float Decay(float c, float s);
  // The velocity that moves p towards a at speed k without passing it in one step.
  static float Follow(float p, float a, float k);
  // The lateral shift of the aim for a pointer at stage x: +7 at the left edge, -7 at the right.
  static float EdgeShift(float mouseX, float stageWidth);
};

class PlayerControlModule {
 public:
  explicit PlayerControlModule(engine::GameObject* player);
  ~PlayerControlModule();
  PlayerControlModule(const PlayerControlModule&) = delete;
  PlayerControlModule& operator=(const PlayerControlModule&) = delete;

  engine::Vec3 bornRotEu{0, 90, 0};
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<engine::Animator> ani;
  bool isFrameInJump = false;
  bool isDrop = false;
  engine::Vec3 mouseDownVec{0, 0, 0};
  engine::Vec3 mouseDownPos{0, 0, 0};
  engine::Ref<engine::GameObject> spurtPar;
  // The model's parts dissolve together ("_Cutoff"); the "Body" part is the first.
  std::vector<engine::Ref<engine::MeshRenderer>> playerMat;
  bool isDropCheck = false;
  int32_t dropFreshMatTimerId = -1;

  // Falls started in this run.
  int32_t falls = 0;

  // Every physics step: the control of the current mode, gravity, the fall check.
  void Step();
  // At each touch: the offset between the point under the finger and the player.
  void FreshMouseDownVec();
  // Plays a state on the player and on the follow shadow.
  void PlayAni(const std::string& state);
  void OnTrigger(engine::Collider* other);
  void OnCollision(const engine::Collision& collision);

  // The point under the pointer on the horizontal plane through the player.
  engine::Vec3 PointUnderFinger() const;

 private:
  void PlayerRunControl();
  void PlayerCombatControl();
  void AddGravity();
  void DropCheck();
  void DropRespawned();
  void SetCutoff(float v);
  void ShowSpeedUp();
  void ShowPerfect();
  void Win();

  pexa::EaseDic dropDic_;
  int32_t spurtTimerId_ = -1;
};

}  // namespace game
