/*
 * Runs tweens as repeating Timer entries that move named members from their start values to their
 * targets. Tween::Start snapshots the current values into a shared EaseData and schedules
 * Tween::Update for every pass. Update turns elapsed time into a curve ratio, and Apply
 * interpolates each target and writes it through the field table's setter. The targets are read
 * from the caller's EaseDic on each step, not copied, so that dictionary must outlive the tween or
 * the tween stops. Id and epoch together tell whether a tween is still running.
 */
#include "framework/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pexa {
namespace {
using engine::FieldValue;
// Must match the constant of the same name in the scheduler, or fixed-time tweens would drift from
// fixed-time timers.
constexpr double kFrameTime = 20;  // game milliseconds counted per scheduler pass

// Reads any of the four number kinds as a double; false leaves `out` untouched. An int64 beyond
// 2^53 may be rounded here.
bool Scalar(const FieldValue& v, double& out) {
  if (auto p = std::get_if<int32_t>(&v)) return out = *p, true;
  if (auto p = std::get_if<int64_t>(&v)) return out = static_cast<double>(*p), true;
  if (auto p = std::get_if<float>(&v)) return out = *p, true;
  if (auto p = std::get_if<double>(&v)) return out = *p, true;
  return false;
}

// Widens the vector to four components, filling the missing ones with 0. A Vec2 target on a Vec3
// member therefore pulls z towards 0.
bool Vector(const FieldValue& v, engine::Vec4& out, int& dims) {
  if (auto p = std::get_if<engine::Vec2>(&v)) return out = engine::Vec4(*p, 0, 0), dims = 2, true;
  if (auto p = std::get_if<engine::Vec3>(&v)) return out = engine::Vec4(*p, 0), dims = 3, true;
  if (auto p = std::get_if<engine::Vec4>(&v)) return out = *p, dims = 4, true;
  return false;
}

// Truncation toward zero that stays defined for values out of the member's range.
template <class I>
I Truncate(double v, I fallback) {
  // Converting NaN to an integer is undefined, so the caller's fallback is returned instead.
  if (std::isnan(v)) return fallback;
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  // For int64 the maximum rounds up to 2^63 as a double, which no longer fits the type; the >=
  // below catches that very value before the cast.
  constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
  if (v <= lo) return std::numeric_limits<I>::min();
  if (v >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(v);
}

// The target is truncated to the member's kind first, then the result is truncated again. From 10
// to 20.9 the aim is 20, and ratio 0.25 gives 12.5, stored as 12.
template <class I>
bool LerpInt(I start, const FieldValue& target, double ratio, FieldValue& out) {
  double t;
  if (!Scalar(target, t)) return false;
  I aim = Truncate<I>(t, start);
  out = Truncate<I>(static_cast<double>(start) + static_cast<double>(aim - start) * ratio, start);
  return true;
}

// Computes in double and narrows only the result. A vector target on a scalar member returns
// false, and Apply then leaves the member alone.
template <class F>
bool LerpReal(F start, const FieldValue& target, double ratio, FieldValue& out) {
  double t;
  if (!Scalar(target, t)) return false;
  F aim = static_cast<F>(t);
  // Ratio 1 must land on the target exactly, whatever the rounding of the difference.
  out = ratio == 1.0 ? aim : static_cast<F>(start + (static_cast<double>(aim) - start) * ratio);
  return true;
}

// Interpolates each component on its own, using as many as the start value has; surplus target
// components are dropped. Scalar targets are refused.
template <class V>
bool LerpVec(const V& start, const FieldValue& target, double ratio, FieldValue& out) {
  engine::Vec4 t4;
  int dims;
  if (!Vector(target, t4, dims)) return false;
  V aim, res;
  for (int i = 0; i < V::length(); ++i) aim[i] = t4[i];
  for (int i = 0; i < V::length(); ++i)
    res[i] = ratio == 1.0 ? aim[i] : static_cast<float>(start[i] + (static_cast<double>(aim[i]) - start[i]) * ratio);
  out = res;
  return true;
}

// The value at `ratio` between start and target, in the start's kind; false for kinds that
// do not tween.
bool Lerp(const FieldValue& start, const FieldValue& target, double ratio, FieldValue& out) {
  // The start's kind picks the arithmetic, so an int member given a float target still steps in
  // whole numbers.
  if (auto p = std::get_if<int32_t>(&start)) return LerpInt(*p, target, ratio, out);
  if (auto p = std::get_if<int64_t>(&start)) return LerpInt(*p, target, ratio, out);
  if (auto p = std::get_if<float>(&start)) return LerpReal(*p, target, ratio, out);
  if (auto p = std::get_if<double>(&start)) return LerpReal(*p, target, ratio, out);
  if (auto p = std::get_if<engine::Vec2>(&start)) return LerpVec(*p, target, ratio, out);
  if (auto p = std::get_if<engine::Vec3>(&start)) return LerpVec(*p, target, ratio, out);
  if (auto p = std::get_if<engine::Vec4>(&start)) return LerpVec(*p, target, ratio, out);
  return false;
}

// Writes one step for every target. Keys that the table does not know, or that have no setter, are
// skipped without stopping the others.
void Apply(const EaseData& e, double ratio) {
  if (!e.table || !e.endDic) return;
  const FieldValue zero = int32_t{0};  // a key without a start value counts as int 0
  for (const auto& [key, target] : *e.endDic) {
    const engine::FieldInfo* f = e.table->Find(key);
    if (!f || !f->set) continue;
    const FieldValue* begin = e.beginDic.Find(key);
    FieldValue value;
    if (Lerp(begin ? *begin : zero, target, ratio, value)) f->set(e.obj, value);
  }
}

// An entry cleared earlier in the same pass still gets its collected call; a stopped tween
// must not act on it.
bool Scheduled(const EaseData& e) { return Timer::scheduler().IsScheduled(e.timerId, e.timerEpoch); }

// Everything the tween touches still exists.
bool Alive(const EaseData& e) {
  // hasBindObj separates a tween that never had a bind object from one whose bind object has since
  // gone; an empty reference alone could mean either.
  if (e.hasBindObj && !e.bindObj) return false;
  // endDic is a plain pointer into the caller's EaseDic, so the token has to be checked before
  // Apply follows it.
  return e.objLife.Alive() && !e.endLife.expired();
}
}  // namespace

// A linear scan; the pointer returned is valid only until the map next grows or is cleared.
const FieldValue* EaseMap::Find(const std::string& key) const {
  for (const Entry& e : items_)
    if (e.first == key) return &e.second;
  return nullptr;
}

void EaseMap::Set(const std::string& key, FieldValue value) {
  for (Entry& e : items_)
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  items_.emplace_back(key, std::move(value));
}

// A tween already running on this dictionary is not stopped: it finds no targets, yet still runs
// its callbacks until its duration ends.
void EaseDic::Clear() {
  dic.Clear();
  float_1 = float_2 = float_3 = float_4 = float_5 = 0;
  int_1 = int_2 = int_3 = int_4 = int_5 = 0;
  double_1 = double_2 = double_3 = double_4 = double_5 = 0;
  Vector2_1 = Vector2_2 = Vector2_3 = Vector2_4 = Vector2_5 = engine::Vec2(0);
  Vector3_1 = Vector3_2 = Vector3_3 = Vector3_4 = Vector3_5 = engine::Vec3(0);
  Vector4_1 = Vector4_2 = Vector4_3 = Vector4_4 = Vector4_5 = engine::Vec4(0);
}

// Tween::To calls this before looking up a table, so the built-in names exist by the first lookup.
// Later calls return at once.
void Tween::RegisterFieldTables() {
  static bool done = false;
  if (done) return;
  done = true;

  engine::FieldTable& d = engine::FieldRegistry::For<EaseDic>();
  auto member = [&d](const std::string& name, auto ptr) {
    // A name already in the table keeps its existing entry.
    if (!d.Find(name)) d.Member(name, ptr);
  };
  member("float_1", &EaseDic::float_1);
  member("float_2", &EaseDic::float_2);
  member("float_3", &EaseDic::float_3);
  member("float_4", &EaseDic::float_4);
  member("float_5", &EaseDic::float_5);
  member("int_1", &EaseDic::int_1);
  member("int_2", &EaseDic::int_2);
  member("int_3", &EaseDic::int_3);
  member("int_4", &EaseDic::int_4);
  member("int_5", &EaseDic::int_5);
  member("double_1", &EaseDic::double_1);
  member("double_2", &EaseDic::double_2);
  member("double_3", &EaseDic::double_3);
  member("double_4", &EaseDic::double_4);
  member("double_5", &EaseDic::double_5);
  member("Vector2_1", &EaseDic::Vector2_1);
  member("Vector2_2", &EaseDic::Vector2_2);
  member("Vector2_3", &EaseDic::Vector2_3);
  member("Vector2_4", &EaseDic::Vector2_4);
  member("Vector2_5", &EaseDic::Vector2_5);
  member("Vector3_1", &EaseDic::Vector3_1);
  member("Vector3_2", &EaseDic::Vector3_2);
  member("Vector3_3", &EaseDic::Vector3_3);
  member("Vector3_4", &EaseDic::Vector3_4);
  member("Vector3_5", &EaseDic::Vector3_5);
  member("Vector4_1", &EaseDic::Vector4_1);
  member("Vector4_2", &EaseDic::Vector4_2);
  member("Vector4_3", &EaseDic::Vector4_3);
  member("Vector4_4", &EaseDic::Vector4_4);
  member("Vector4_5", &EaseDic::Vector4_5);

  using engine::Transform;
  using engine::Vec3;
  // Transform members go through its getters and setters rather than member pointers, so each step
  // has the same effect as calling the setter.
  engine::FieldTable& t = engine::FieldRegistry::For<Transform>();
  auto prop = [&t](const std::string& name, std::function<Vec3(const Transform&)> get,
                   std::function<void(Transform&, Vec3)> set) {
    if (!t.Find(name)) t.Property<Transform, Vec3>(name, std::move(get), std::move(set));
  };
  prop("position", [](const Transform& x) { return x.position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); });
  prop("localPosition", [](const Transform& x) { return x.localPosition(); },
       [](Transform& x, Vec3 v) { x.SetLocalPosition(v); });
  prop("localScale", [](const Transform& x) { return x.localScale(); },
       [](Transform& x, Vec3 v) { x.SetLocalScale(v); });
  prop("localEulerAngles", [](const Transform& x) { return x.localEulerAngles(); },
       [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); });
  prop("eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
       [](Transform& x, Vec3 v) { x.SetEulerAngles(v); });
}

int32_t Tween::Start(engine::GameObject* bindObj, void* obj, const engine::FieldTable* table, TweenLife life,
                     EaseDic& aimDic, int32_t duration, EaseFunction easeFun, Callback completeFun,
                     Callback updateFun, bool isCannotScale, bool isFixedTime) {
  auto e = std::make_shared<EaseData>();
  e->obj = obj;
  e->table = table;
  e->objLife = std::move(life);
  e->bindObj = bindObj;
  e->hasBindObj = bindObj != nullptr;
  // Start values are taken once, here. A key added to the dictionary later has none and begins
  // from zero, while a changed target takes effect on the next step.
  if (table)
    for (const auto& [key, target] : aimDic.dic)
      if (const engine::FieldInfo* f = table->Find(key)) e->beginDic.Set(key, f->get(obj));
  e->endDic = &aimDic.dic;
  e->endLife = aimDic.lifeToken();
  e->easeFun = easeFun ? std::move(easeFun) : EaseFunction(EaseFun::linearNone);
  e->updateFun = std::move(updateFun);
  e->completeFun = std::move(completeFun);
  e->isFixed = isFixedTime;
  e->beginTime = Timer::currentTime();
  e->duration = duration;
  // An interval of one frame makes the entry due on every matching pass. The first step comes with
  // a later pass, not inside this call.
  e->timerId = Timer::FrameLoop(1, bindObj, &Tween::Update, e, isCannotScale);
  // Ids start again at 1 after ClearAll, so the epoch keeps an old tween from taking a newer
  // entry's id for its own.
  e->timerEpoch = Timer::scheduler().epoch();
  return e->timerId;
}

void Tween::Update(const TimerData& data) {
  // Holds the state through the whole step, even after ClearById drops the list's reference to it.
  std::shared_ptr<EaseData> keep = std::static_pointer_cast<EaseData>(data);
  EaseData& e = *keep;
  if (!Scheduled(e)) return;
  if (!Alive(e)) {
    Timer::ClearById(e.timerId);  // its object or bind object is gone: stop quietly
    return;
  }
  e.curTime += kFrameTime;
  // In fixed time, a duration of 100 ends on the fifth pass (20, 40, 60, 80, 100), however long
  // those passes really took.
  double elapsed = e.isFixed ? e.curTime : static_cast<double>(Timer::currentTime() - e.beginTime);
  elapsed = std::max(0.0, elapsed);  // a clock set back does not run the curve backwards
  // A zero duration would divide by zero inside the curve: it simply ends at once.
  double ratio = e.duration > 0 ? e.easeFun(std::min(elapsed, static_cast<double>(e.duration)), 0, 1, e.duration) : 1;
  // The ratio is not clamped, so a curve may overshoot its target. A non-finite one skips this
  // write only; time still advances.
  if (std::isfinite(ratio)) Apply(e, ratio);
  if (e.updateFun) {
    e.updateFun();
    if (!Scheduled(e)) return;  // stopped by its own update callback
    // The callback may also have freed the target, the bind object or the dictionary, so all are
    // checked again before the final write.
    if (!Alive(e)) {
      Timer::ClearById(e.timerId);
      return;
    }
  }
  if (elapsed < e.duration) return;
  // The entry is removed before the last callbacks, so the tween already counts as stopped when
  // they run and they can start another one.
  Timer::ClearById(e.timerId);
  // Lands on the exact targets even if the curve's last value was slightly off or not finite.
  Apply(e, 1.0);
  if (e.updateFun) e.updateFun();
  if (e.completeFun) e.completeFun();
}

}  // namespace pexa
