#include "game/level/obj_move.h"

#include <cmath>

#include "framework/timer.h"
#include "game/level/run_player.h"

namespace game {

void MovePart::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void MovePart::MoveTo(const engine::Vec3& to, std::function<void()> done, std::function<void()> onUpdate) {
  moveAim_.Clear();
  moveAim_.Add("position", to);
  pexa::Tween::To(gameObject(), &transform(), moveAim_, moveTime, pexa::EaseFun::linearIn, std::move(done),
                  std::move(onUpdate));
}

void MovePart::Spin() { transform().SetRotation(engine::AngleAxis(10, engine::kUp) * transform().rotation()); }

void MovePart::Roll() {
  transform().SetLocalRotation(transform().localRotation() * engine::AngleAxis(10, engine::Vec3(0, 0, 1)));
}

bool MovePart::PlayerNear(float switchDis) const {
  if (!RunPlayer::Get()) return false;
  return std::fabs(transform().position().x - RunPlayer::Position().x) < switchDis;
}

void ObjOnceMove::Start() { transform().SetPosition(beginPos); }

bool ObjOnceMove::CheckOnce() {
  if (isObjMove || !PlayerNear(switchDis)) return false;
  isObjMove = true;
  MoveTo(aimPos, nullptr);
  return true;
}

void ObjOnceMove::FixedUpdate() { CheckOnce(); }

void ObjLoopMove::Start() { Loop(false); }

void ObjLoopMove::Loop(bool rolling) {
  transform().SetPosition(beginPos);
  engine::Ref<ObjLoopMove> self(this);
  pexa::Timer::Once(stayTime, gameObject(), [self, rolling](const pexa::TimerData&) {
    ObjLoopMove* m = self.Get();
    if (!m) return;
    m->MoveTo(m->aimPos, [self, rolling] {
      ObjLoopMove* m2 = self.Get();
      if (m2) m2->LoopBack(rolling);
    }, rolling ? std::function<void()>([self] {
      if (ObjLoopMove* m3 = self.Get()) m3->Roll();
    }) : nullptr);
  });
}

void ObjLoopMove::LoopBack(bool rolling) {
  engine::Ref<ObjLoopMove> self(this);
  auto back = [self, rolling] {
    ObjLoopMove* m = self.Get();
    if (!m) return;
    m->MoveTo(m->beginPos, [self, rolling] {
      if (ObjLoopMove* m2 = self.Get()) m2->Loop(rolling);
    }, rolling ? std::function<void()>([self] {
      if (ObjLoopMove* m3 = self.Get()) m3->Roll();
    }) : nullptr);
  };
  if (!rolling) {
    pexa::Timer::Once(stayTime, gameObject(), [back](const pexa::TimerData&) { back(); });
    return;
  }
  // The pause at aimPos is a tween with no targets, so it rolls on every update.
  moveDic.Clear();
  pexa::Tween::To(gameObject(), &moveDic, moveDic, stayTime, pexa::EaseFun::linearIn, back, [self] {
    if (ObjLoopMove* m = self.Get()) m->Roll();
  });
}

void trap_1::FixedUpdate() {
  CheckOnce();
  Spin();
}

void trap_2::FixedUpdate() { Spin(); }

void trap_3::FixedUpdate() {
  transform().SetRotation(engine::AngleAxis(10, engine::kUp) * transform().rotation());
}

void trap_4::FixedUpdate() {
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
