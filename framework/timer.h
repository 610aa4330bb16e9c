#pragma once
// The schedulers of delayed, counted and repeated work. Each physics step advances the
// time-scaled list by one pass; each rendered frame advances the unscaled list, at most once
// per 20 ms of wall time. A pass never runs a callback while it walks the list: due
// callbacks are collected first and run after the walk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pexa {

enum class TimerType : int32_t { frame = 1, time = 2, fixTime = 3 };

// The opaque argument handed to a callback unchanged.
using TimerData = std::shared_ptr<void>;
using TimerFun = std::function<void(const TimerData&)>;

struct TimerCfg {
  int32_t id = 0;
  engine::Ref<engine::GameObject> bindObj;
  bool repeat = false;
  TimerType timerType = TimerType::frame;
  bool isCannotScale = false;
  int64_t beginTime = 0;
  double curTime = 0;
  int32_t curFrame = 0;
  int32_t fullFrame = 0;
  int32_t delay = 0;
  TimerData data;
  std::shared_ptr<TimerFun> actionFun;
};

struct InvokeData {
  std::shared_ptr<TimerFun> fun;
  TimerData data;
};

int64_t CurrentTimeMs();  // the engine's wall clock

// One scheduler's list and id counter. Timer and GlobalTimer each own one.
class Scheduler {
 public:
  int32_t FrameOnce(int32_t frameNum, engine::GameObject* bindObj, TimerFun fun, TimerData data, bool isCannotScale);
  int32_t FrameLoop(int32_t freqFrame, engine::GameObject* bindObj, TimerFun fun, TimerData data, bool isCannotScale);
  int32_t Once(int32_t time, engine::GameObject* bindObj, TimerFun fun, TimerData data, bool isCannotScale,
               bool isFixedTime);
  int32_t Loop(int32_t freqTime, engine::GameObject* bindObj, TimerFun fun, TimerData data, bool isCannotScale,
               bool isFixedTime);
  void Update(bool isCannotScale);
  void ClearById(int32_t id);
  void ClearByObj(const engine::GameObject* bindObj);
  void ClearAll();

  const std::vector<TimerCfg>& timerArr() const { return timerArr_; }
  int32_t curId() const { return curId_; }
  // Whether the entry `id`, handed out while epoch() read `epoch`, is still in the list; in
  // constant time (a tween asks it on every step).
  bool IsScheduled(int32_t id, uint32_t epoch) const {
    return epoch == epoch_ && id > 0 && static_cast<size_t>(id) < live_.size() && live_[static_cast<size_t>(id)];
  }
  // Changes with every ClearAll, after which ids start again at 1.
  uint32_t epoch() const { return epoch_; }
  int64_t lastUpdateNoPauseTime = 0;

 private:
  int32_t Add(TimerCfg cfg);
  int32_t nextId() { return ++curId_; }
  std::vector<TimerCfg> timerArr_;
  void Forget(int32_t id) {
    if (id > 0 && static_cast<size_t>(id) < live_.size()) live_[static_cast<size_t>(id)] = false;
  }
  // An entry leaves the list.
  void Drop(const TimerCfg& e) {
    Forget(e.id);
    if (const uint64_t key = e.bindObj.Identity(); key != 0) Unbind(key);
  }
  void Unbind(uint64_t key);
  // Entries in the list per owner (by its handle's identity), so that clearing an owner with
  // none (a bullet whose one timer has just fired, destroying it) is no walk over the list.
  std::unordered_map<uint64_t, int32_t> bound_;
  std::vector<InvokeData> pass_;
  std::vector<bool> live_;  // by id: the entry is in timerArr_
  uint32_t epoch_ = 0;
  int32_t curId_ = 0;
  bool inPass_ = false;
};

// The static face of one scheduler; Tag tells Timer's list from GlobalTimer's.
template <class Tag>
class SchedulerStatics {
 public:
  static int32_t FrameOnce(int32_t frameNum, engine::GameObject* bindObj, TimerFun actionFun,
                           TimerData data = nullptr, bool isCannotScale = false) {
    return scheduler().FrameOnce(frameNum, bindObj, std::move(actionFun), std::move(data), isCannotScale);
  }
  static int32_t FrameLoop(int32_t freqFrame, engine::GameObject* bindObj, TimerFun actionFun,
                           TimerData data = nullptr, bool isCannotScale = false) {
    return scheduler().FrameLoop(freqFrame, bindObj, std::move(actionFun), std::move(data), isCannotScale);
  }
  static int32_t Once(int32_t time, engine::GameObject* bindObj, TimerFun actionFun, TimerData data = nullptr,
                      bool isCannotScale = false, bool isFixedTime = false) {
    return scheduler().Once(time, bindObj, std::move(actionFun), std::move(data), isCannotScale, isFixedTime);
  }
  static int32_t Loop(int32_t freqTime, engine::GameObject* bindObj, TimerFun actionFun, TimerData data = nullptr,
                      bool isCannotScale = false, bool isFixedTime = false) {
    return scheduler().Loop(freqTime, bindObj, std::move(actionFun), std::move(data), isCannotScale, isFixedTime);
  }
  static void Update(bool isCannotScale) { scheduler().Update(isCannotScale); }
  static void ClearById(int32_t id) { scheduler().ClearById(id); }
  static void ClearByObj(const engine::GameObject* bindObj) { scheduler().ClearByObj(bindObj); }
  static void ClearAll() { scheduler().ClearAll(); }
  // Milliseconds since 1970-01-01 UTC.
  static int64_t currentTime() { return CurrentTimeMs(); }
  static Scheduler& scheduler() {
    static Scheduler s;
    return s;
  }
  // Fresh state for a new game in the same process.
  static void Reset() {
    scheduler().ClearAll();
    scheduler().lastUpdateNoPauseTime = 0;
  }
};

struct TimerTag {};
struct GlobalTimerTag {};

// The scheduler that Stage::ClearStage empties, with the time and date texts.
class Timer : public SchedulerStatics<TimerTag> {
 public:
  static std::string GetDateDir();
  static std::string ConvertToHourMinSec(int64_t convertTime);
  static std::string CountDownGetStr(int64_t aimTime);
  static std::string CountDownMinSecGetStr(int32_t countDownTime, int64_t lastTime);
  // Wall moment of the last unscaled pass; paces the unscaled passes of both schedulers.
  static int64_t& _lastUpdateNoPauseTime() { return scheduler().lastUpdateNoPauseTime; }
};

// The same scheduler for callbacks that must outlive Stage::ClearStage.
class GlobalTimer : public SchedulerStatics<GlobalTimerTag> {};

// The driver: advances both schedulers every physics step and, paced by wall time, from
// every rendered frame.
class InternalSc : public engine::ComponentT<InternalSc> {
 public:
  void FixedUpdate() override;
  void Update() override;
  void FreshNoPauseTimer();
  const char* TypeName() const override { return "InternalSc"; }
};

}  // namespace pexa
