#pragma once
// The moving parts of parkour segments. Their fields are set in the segment models; the
// segment builder shifts beginPos and aimPos with the segment (every kind but trap_3, which
// only spins in place). None of them hurts by itself: the player's movement decides by the
// names of what it touches ("Obstacles" hurts, "mushroom" launches).
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/tween.h"

namespace game {

// The fields the segment builder shifts: every moving part but trap_3 derives from it.
class MovePart : public engine::Component {
 public:
  engine::Vec3 beginPos{0};
  engine::Vec3 aimPos{0};
  int32_t moveTime = 0;  // ms

  void OnDestroy() override;

 protected:
  // Moves the object to `to` over moveTime (linear), rolling on every update when asked.
  void MoveTo(const engine::Vec3& to, std::function<void(MovePart&)> done, bool rolling);
  // Turns 10 degrees about the world's vertical axis / the object's own z axis.
  void Spin();
  void Roll();
  bool PlayerNear(float switchDis) const;
  pexa::EaseDic moveAim_;
};

// Moves once to aimPos the first time the player comes within switchDis.
class ObjOnceMove : public engine::ComponentT<ObjOnceMove, MovePart> {
 public:
  float switchDis = 0;
  bool isObjMove = false;
  void Start() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "ObjOnceMove"; }

 protected:
  // The shared trigger of the once-moving kinds; true in the step that starts the move.
  bool CheckOnce();
};

// Back and forth for ever: wait stayTime, to aimPos, wait stayTime, back to beginPos.
class ObjLoopMove : public engine::ComponentT<ObjLoopMove, MovePart> {
 public:
  int32_t stayTime = 0;  // ms
  pexa::EaseDic moveDic;
  void Start() override;
  const char* TypeName() const override { return "ObjLoopMove"; }

 protected:
  void Loop(bool rolling);
  void LoopBack(bool rolling);
  void Back(bool rolling);
};

// Once, spinning.
class trap_1 : public engine::ComponentT<trap_1, ObjOnceMove> {
 public:
  void FixedUpdate() override;
  const char* TypeName() const override { return "trap_1"; }
};

// The loop of ObjLoopMove, spinning.
class trap_2 : public engine::ComponentT<trap_2, ObjLoopMove> {
 public:
  void FixedUpdate() override;
  const char* TypeName() const override { return "trap_2"; }
};

// Spins in place; nothing to shift.
class trap_3 : public engine::ComponentT<trap_3> {
 public:
  void FixedUpdate() override;
  const char* TypeName() const override { return "trap_3"; }
};

// Starts its loop when the player comes near, rolling while it moves and pauses at aimPos.
class trap_4 : public engine::ComponentT<trap_4, ObjLoopMove> {
 public:
  float switchDis = 0;
  bool isObjMove = false;
  void Start() override {}
  void FixedUpdate() override;
  const char* TypeName() const override { return "trap_4"; }

 private:
  void Loop4();
};

// Once, rolling.
class trap_5 : public engine::ComponentT<trap_5, ObjOnceMove> {
 public:
  void FixedUpdate() override;
  const char* TypeName() const override { return "trap_5"; }
};

// Once, like ObjOnceMove.
class trap_6 : public engine::ComponentT<trap_6, ObjOnceMove> {
 public:
  const char* TypeName() const override { return "trap_6"; }
};

}  // namespace game
