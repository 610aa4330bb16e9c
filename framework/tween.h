#pragma once
// Property tweens: named numeric members of an object move from their current values to the
// targets of an EaseDic, one step per scheduler pass, shaped by an EaseFun curve. Members are
// found by name in the object's engine::FieldTable, so a type is tweenable once its table
// lists the members (EaseDic and engine::Transform are registered here).
//
// Lifetime: a tween never touches its object after the object is gone.
//  - engine::Object targets (components, game objects) are watched through a Ref;
//  - engine::Transform is watched through its game object;
//  - any type with `std::weak_ptr<void> lifeToken() const` (EaseDic, or a class holding a
//    LifeToken) is watched through that token;
//  - other plain types are owned by the caller, who must stop the tween (ClearById, or
//    ClearByObj on its bind object) before freeing them.
// Whatever the target, a tween whose bind object has been freed stops without callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/ease_fun.h"
#include "framework/timer.h"

namespace pexa {

// A token whose expiry tells a tween that its owner is gone. Copies get their own token, so
// a copied object is never mistaken for the original.
class LifeToken {
 public:
  LifeToken() : p_(std::make_shared<char>()) {}
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<void> Watch() const { return p_; }

 private:
  std::shared_ptr<char> p_;
};

// Member name to value, in insertion order: targets are applied in the order they were added.
class EaseMap {
 public:
  using Entry = std::pair<std::string, engine::FieldValue>;
  const engine::FieldValue* Find(const std::string& key) const;
  // A key already present keeps its place and takes the new value.
  void Set(const std::string& key, engine::FieldValue value);
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return items_.begin(); }
  std::vector<Entry>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<Entry> items_;
};

// Targets of a tween, and a scratch object whose numbered members can be tweened themselves
// (the caller reads them back in its update callback).
class EaseDic {
 public:
  EaseMap dic;
  float float_1 = 0, float_2 = 0, float_3 = 0, float_4 = 0, float_5 = 0;
  int32_t int_1 = 0, int_2 = 0, int_3 = 0, int_4 = 0, int_5 = 0;
  double double_1 = 0, double_2 = 0, double_3 = 0, double_4 = 0, double_5 = 0;
  engine::Vec2 Vector2_1{0}, Vector2_2{0}, Vector2_3{0}, Vector2_4{0}, Vector2_5{0};
  engine::Vec3 Vector3_1{0}, Vector3_2{0}, Vector3_3{0}, Vector3_4{0}, Vector3_5{0};
  engine::Vec4 Vector4_1{0}, Vector4_2{0}, Vector4_3{0}, Vector4_4{0}, Vector4_5{0};

  // Add("x", 100) targets an int32, Add("x", 100.0f) a float; the member's own kind decides
  // the arithmetic, the target is converted to it.
  void Add(const std::string& key, engine::FieldValue value) { dic.Set(key, std::move(value)); }
  // Empties the targets and zeroes every scratch member.
  void Clear();
  std::weak_ptr<void> lifeToken() const { return life_.Watch(); }

 private:
  LifeToken life_;
};

// What a tween watches to know that its object still exists.
struct TweenLife {
  engine::Ref<engine::Object> ref;
  bool watchRef = false;
  std::weak_ptr<void> token;
  bool watchToken = false;
  bool Alive() const { return !(watchRef && !ref) && !(watchToken && token.expired()); }
};

template <class T>
TweenLife TweenLifeOf(T* obj) {
  TweenLife life;
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    life.ref = obj;
    life.watchRef = true;
  } else if constexpr (requires(const T& t) { { t.lifeToken() } -> std::convertible_to<std::weak_ptr<void>>; }) {
    life.token = obj->lifeToken();
    life.watchToken = true;
  } else if constexpr (requires(T& t) { { t.gameObject() } -> std::convertible_to<const engine::Object*>; }) {
    life.ref = obj->gameObject();
    life.watchRef = true;
  }
  return life;
}

// The state of one running tween.
struct EaseData {
  void* obj = nullptr;
  const engine::FieldTable* table = nullptr;
  TweenLife objLife;
  int32_t timerId = -1;
  uint32_t timerEpoch = 0;  // Timer's epoch when the entry was scheduled
  engine::Ref<engine::GameObject> bindObj;
  bool hasBindObj = false;
  EaseMap beginDic;
  const EaseMap* endDic = nullptr;  // the caller's EaseDic::dic itself, not a copy
  std::weak_ptr<void> endLife;
  EaseFunction easeFun;
  std::function<void()> updateFun;
  std::function<void()> completeFun;
  bool isFixed = false;
  int64_t beginTime = 0;
  int32_t duration = 0;
  double curTime = 0;
};

class Tween {
 public:
  using Callback = std::function<void()>;

  // Starts a tween of `obj`'s members towards `aimDic`'s targets over `duration` ms and returns
  // the id of its Timer entry (Timer::ClearById stops it; so does Timer::ClearByObj(bindObj)).
  // A stopped tween leaves the members where they are and runs no callback. updateFun runs
  // after every step (twice in the last pass), completeFun once at the end. isFixedTime counts
  // elapsed time in passes of 20 ms instead of the wall clock. For a kind whose members are
  // registered on its base class only, name the base: Tween::To<Sprite2D>(go, image, ...).
  template <class T>
  static int32_t To(engine::GameObject* bindObj, T* obj, EaseDic& aimDic, int32_t duration,
                    EaseFunction easeFun = EaseFun::linearNone, Callback completeFun = nullptr,
                    Callback updateFun = nullptr, bool isCannotScale = false, bool isFixedTime = false) {
    if (!obj) return -1;
    RegisterFieldTables();
    void* target = obj;
    const engine::FieldTable* table = nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
      // The registered table of the object's own type, with a pointer to the whole object.
      const engine::FieldTable* own = engine::FieldRegistry::Find(typeid(*obj));
      if (own && !own->fields().empty()) {
        table = own;
        target = dynamic_cast<void*>(obj);
      }
    }
    if (!table) {
      table = engine::FieldRegistry::Find(typeid(T));
      target = obj;
    }
    return Start(bindObj, target, table, TweenLifeOf(obj), aimDic, duration, std::move(easeFun),
                 std::move(completeFun), std::move(updateFun), isCannotScale, isFixedTime);
  }

  // One step of a tween; the Timer callback.
  static void Update(const TimerData& data);
  // Fills the field tables of EaseDic and engine::Transform (once).
  static void RegisterFieldTables();

 private:
  static int32_t Start(engine::GameObject* bindObj, void* obj, const engine::FieldTable* table, TweenLife life,
                       EaseDic& aimDic, int32_t duration, EaseFunction easeFun, Callback completeFun,
                       Callback updateFun, bool isCannotScale, bool isFixedTime);
};

}  // namespace pexa
