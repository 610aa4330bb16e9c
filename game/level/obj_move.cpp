/*
 * Drives the moving parts of the parkour track with tweens for position and small fixed turns for
 * rotation. The once-moving kinds poll the player's distance in FixedUpdate and start a single
 * tween. The looping kinds chain callbacks instead: Loop waits and moves out, LoopBack waits at
 * the far end, Back returns and calls Loop again. Spinning runs in FixedUpdate, while the rolling
 * loop turns from the tween's update callback.
 */
#include "game/level/obj_move.h"

#include <cmath>

#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "game/level/run_player.h"

namespace game {

// The loop chain has no exit of its own, so its pending timers are dropped with the object.
void MovePart::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void MovePart::MoveTo(const engine::Vec3& to, std::function<void(MovePart&)> done, bool rolling) {
  moveAim_.Clear();
  moveAim_.Add("position", to);
  pexa::Bind(this).Tween(&transform(), moveAim_, moveTime, pexa::EaseFun::linearIn, std::move(done),
                         rolling ? std::function<void(MovePart&)>([](MovePart& m) { m.Roll(); }) : nullptr);
}

// The turn is multiplied on the left, which makes it a turn about the world axis; Roll multiplies
// on the right to use the object's own axis. 36 calls make a full circle.
void MovePart::Spin() { transform().SetRotation(engine::AngleAxis(10, engine::kUp) * transform().rotation()); }

void MovePart::Roll() {
  transform().SetLocalRotation(transform().localRotation() * engine::AngleAxis(10, engine::Vec3(0, 0, 1)));
}

bool MovePart::PlayerNear(float switchDis) const {
  if (!RunPlayer::Get()) return false;
  // Only x counts, on both sides: a part at x 100 with switchDis 20 reacts while the player is
  // between 80 and 120.
  return std::fabs(transform().position().x - RunPlayer::Position().x) < switchDis;
}

void ObjOnceMove::Start() { transform().SetPosition(beginPos); }

bool ObjOnceMove::CheckOnce() {
  if (isObjMove || !PlayerNear(switchDis)) return false;
  // Never reset here, so the move starts once even if the player leaves and returns.
  isObjMove = true;
  MoveTo(aimPos, nullptr, false);
  return true;
}

void ObjOnceMove::FixedUpdate() { CheckOnce(); }

void ObjLoopMove::Start() { Loop(false); }

void ObjLoopMove::Loop(bool rolling) {
  transform().SetPosition(beginPos);
  pexa::Bind(this).Once(stayTime, [rolling](ObjLoopMove& m) {
    // The flag is captured by value because the callbacks run after Loop has returned. The cast
    // holds because the tween is started on an ObjLoopMove.
    m.MoveTo(m.aimPos, [rolling](MovePart& p) { static_cast<ObjLoopMove&>(p).LoopBack(rolling); }, rolling);
  });
}

void ObjLoopMove::Back(bool rolling) {
  MoveTo(beginPos, [rolling](MovePart& p) { static_cast<ObjLoopMove&>(p).Loop(rolling); }, rolling);
}

void ObjLoopMove::LoopBack(bool rolling) {
  if (!rolling) {
    pexa::Bind(this).Once(stayTime, [](ObjLoopMove& m) { m.Back(false); });
    return;
  }
  // The pause at aimPos is a tween with no targets, so it rolls on every update.
  moveDic.Clear();
  pexa::Bind(this).Tween(&moveDic, moveDic, stayTime, pexa::EaseFun::linearIn,
                         [](ObjLoopMove& m) { m.Back(true); }, [](ObjLoopMove& m) { m.Roll(); });
}

void trap_1::FixedUpdate() {
  // This override replaces the base FixedUpdate, so the trigger must be called here. The spin does
  // not wait for it.
  CheckOnce();
  Spin();
}

void trap_2::FixedUpdate() { Spin(); }

void trap_3::FixedUpdate() {
  // Repeats the turn of Spin because trap_3 does not derive from MovePart.
  transform().SetRotation(engine::AngleAxis(10, engine::kUp) * transform().rotation());
}

void trap_4::FixedUpdate() {
  // Start is empty for this kind, so this trigger is what begins the loop.
  if (isObjMove || !PlayerNear(switchDis)) return;
  isObjMove = true;
  Loop4();
}

void trap_4::Loop4() { Loop(true); }

void trap_5::FixedUpdate() {
  CheckOnce();
  Roll();
}

}  // namespace game
