#pragma once
// Timers and tweens that a component schedules for itself. Each callback holds a checked
// handle to the component and is handed the live component, or not run at all once the
// component (or its scene object) is destroyed, even where the scheduler's rule for dead
// owners keeps the entry firing. An entry that finds its component gone removes itself.
//
//   pexa::Bind(this).FrameLoop(1, [](LoadingView& v) { v.OnLoadPass(); });
//   pexa::Bind(this).Once(500, [](EnemyBase& e) { e.Jump(); });
//   pexa::Bind(this).Tween(node, dic, 120, EaseFun::linearNone, [](MenuView& m) { m.TabDone(); });
//   pexa::BindTo(this, nullptr).Loop(1000, ..., true);  // a Part that binds to no object
//
// By default entries are bound to the component's scene object, so Timer::ClearByObj on it
// (and destroying a 2D node) still ends them. Capture nothing of `this` in the callbacks:
// use the reference they receive.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/ease_fun.h"
#include "framework/timer.h"
#include "framework/tween.h"

namespace pexa {

// Identifies one scheduled entry of Timer: its id and its callback object, so a stale id
// (reused after Timer::ClearAll) is never mistaken for it.
struct BoundEntry {
  int32_t id = -1;
  std::weak_ptr<TimerFun> fun;
};

// Records the entry Timer handed out last as `entry`; call right after scheduling.
void NoteBoundEntry(BoundEntry& entry, int32_t id);
// Removes `entry` from Timer if it is still scheduled.
void DropBoundEntry(const BoundEntry& entry);

template <class C>
class BoundCalls {
  static_assert(std::is_base_of_v<engine::Component, C>, "bound calls belong to a component");

 public:
  using Fun = std::function<void(C&)>;

  BoundCalls(C* self, engine::GameObject* bindObj) : self_(self), bindObj_(bindObj) {}

  // The component if it is still alive: not destroyed, nor its scene object.
  static C* Live(const engine::Ref<C>& ref) {
    C* c = ref.Get();
    if (!c || c->IsDestroyed()) return nullptr;
    engine::GameObject* g = c->gameObject();
    if (g && g->IsDestroyed()) return nullptr;
    return c;
  }

  int32_t FrameOnce(int32_t frames, Fun fn, bool isCannotScale = false) {
    auto entry = std::make_shared<BoundEntry>();
    int32_t id = Timer::FrameOnce(frames, bindObj_.Get(), Guard(std::move(fn), entry), nullptr, isCannotScale);
    return Note(*entry, id);
  }
  int32_t FrameLoop(int32_t frames, Fun fn, bool isCannotScale = false) {
    auto entry = std::make_shared<BoundEntry>();
    int32_t id = Timer::FrameLoop(frames, bindObj_.Get(), Guard(std::move(fn), entry), nullptr, isCannotScale);
    return Note(*entry, id);
  }
  int32_t Once(int32_t ms, Fun fn, bool isCannotScale = false, bool isFixedTime = false) {
    auto entry = std::make_shared<BoundEntry>();
    int32_t id =
        Timer::Once(ms, bindObj_.Get(), Guard(std::move(fn), entry), nullptr, isCannotScale, isFixedTime);
    return Note(*entry, id);
  }
  int32_t Loop(int32_t ms, Fun fn, bool isCannotScale = false, bool isFixedTime = false) {
    auto entry = std::make_shared<BoundEntry>();
    int32_t id =
        Timer::Loop(ms, bindObj_.Get(), Guard(std::move(fn), entry), nullptr, isCannotScale, isFixedTime);
    return Note(*entry, id);
  }

  // Tween::To with completeFun and updateFun handed the live component. The tween moves
  // `obj` whoever owns it; once the component is gone its next step ends it.
  template <class T>
  int32_t Tween(T* obj, EaseDic& aimDic, int32_t duration, EaseFunction easeFun = EaseFun::linearNone,
                Fun completeFun = nullptr, Fun updateFun = nullptr, bool isCannotScale = false,
                bool isFixedTime = false) {
    auto entry = std::make_shared<BoundEntry>();
    engine::Ref<C> ref(self_.Get());
    // The update callback runs after every step, so it is where a dead owner stops the tween.
    pexa::Tween::Callback update = [ref, entry, fn = std::move(updateFun)] {
      C* c = Live(ref);
      if (!c) {
        DropBoundEntry(*entry);
        return;
      }
      if (fn) fn(*c);
    };
    pexa::Tween::Callback complete;
    if (completeFun)
      complete = [ref, fn = std::move(completeFun)] {
        if (C* c = Live(ref)) fn(*c);
      };
    int32_t id = pexa::Tween::To(bindObj_.Get(), obj, aimDic, duration, std::move(easeFun), std::move(complete),
                                 std::move(update), isCannotScale, isFixedTime);
    return Note(*entry, id);
  }

 private:
  TimerFun Guard(Fun fn, std::shared_ptr<BoundEntry> entry) const {
    return [ref = engine::Ref<C>(self_.Get()), entry = std::move(entry), fn = std::move(fn)](const TimerData&) {
      C* c = Live(ref);
      if (!c) {
        DropBoundEntry(*entry);
        return;
      }
      if (fn) fn(*c);
    };
  }
  static int32_t Note(BoundEntry& entry, int32_t id) {
    NoteBoundEntry(entry, id);
    return id;
  }

  engine::Ref<C> self_;
  engine::Ref<engine::GameObject> bindObj_;
};

// Calls bound to the component's own scene object.
template <class C>
BoundCalls<C> Bind(C* self) {
  return BoundCalls<C>(self, self ? self->gameObject() : nullptr);
}
// Calls bound to another scene object, or to none: the binding a Part gives.
template <class C>
BoundCalls<C> BindTo(C* self, engine::GameObject* bindObj) {
  return BoundCalls<C>(self, bindObj);
}

}  // namespace pexa
