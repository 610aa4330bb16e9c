#include "framework/timer.h"

#include <limits>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/clock.h"

namespace pexa {
namespace {
constexpr int32_t kFrameTime = 20;  // game milliseconds counted per scheduler pass

std::shared_ptr<TimerFun> Wrap(TimerFun fun) { return fun ? std::make_shared<TimerFun>(std::move(fun)) : nullptr; }

std::string Two(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v <= 9 && v >= 0 ? "0%lld" : "%lld", static_cast<long long>(v));
  return buf;
}
}  // namespace

int32_t Scheduler::Add(TimerCfg cfg) {
  cfg.id = nextId();
  int32_t id = cfg.id;
  if (static_cast<size_t>(id) >= live_.size()) live_.resize(static_cast<size_t>(id) + 1, false);
  live_[static_cast<size_t>(id)] = true;
  if (const uint64_t key = cfg.bindObj.Identity(); key != 0) ++bound_[key];
  timerArr_.push_back(std::move(cfg));
  return id;
}

int32_t Scheduler::FrameOnce(int32_t frameNum, engine::GameObject* bindObj, TimerFun fun, TimerData data,
                             bool isCannotScale) {
  TimerCfg c;
  c.bindObj = bindObj;
  c.repeat = false;
  c.timerType = TimerType::frame;
  c.isCannotScale = isCannotScale;
  c.fullFrame = frameNum;
  c.data = std::move(data);
  c.actionFun = Wrap(std::move(fun));
  return Add(std::move(c));
}

int32_t Scheduler::FrameLoop(int32_t freqFrame, engine::GameObject* bindObj, TimerFun fun, TimerData data,
                             bool isCannotScale) {
  int32_t id = FrameOnce(freqFrame, bindObj, std::move(fun), std::move(data), isCannotScale);
  timerArr_.back().repeat = true;
  return id;
}

int32_t Scheduler::Once(int32_t time, engine::GameObject* bindObj, TimerFun fun, TimerData data, bool isCannotScale,
                        bool isFixedTime) {
  TimerCfg c;
  c.bindObj = bindObj;
  c.repeat = false;
  c.timerType = isFixedTime ? TimerType::fixTime : TimerType::time;
  c.isCannotScale = isCannotScale;
  c.beginTime = engine::Clock::Now();
  c.delay = time;
  c.data = std::move(data);
  c.actionFun = Wrap(std::move(fun));
  return Add(std::move(c));
}

int32_t Scheduler::Loop(int32_t freqTime, engine::GameObject* bindObj, TimerFun fun, TimerData data,
                        bool isCannotScale, bool isFixedTime) {
  int32_t id = Once(freqTime, bindObj, std::move(fun), std::move(data), isCannotScale, isFixedTime);
  timerArr_.back().repeat = true;
  return id;
}

void Scheduler::Update(bool isCannotScale) {
  if (inPass_) return;  // a pass never nests
  inPass_ = true;
  // Walk and compact in one sweep: a fired one-shot entry leaves the list at once and the
  // entries behind it move up, exactly as removing it and continuing at the same index.
  size_t write = 0;
  const size_t n = timerArr_.size();
  for (size_t read = 0; read < n; ++read) {
    TimerCfg& e = timerArr_[read];
    bool due = false;
    if (e.isCannotScale == isCannotScale) {
      switch (e.timerType) {
        case TimerType::frame:
          if (++e.curFrame >= e.fullFrame) {
            e.curFrame = 0;
            due = true;
          }
          break;
        case TimerType::time: {
          int64_t now = engine::Clock::Now();
          // A clock set back starts the period again from now, rather than stalling the entry
          // until the clock catches up with its old moment.
          if (now < e.beginTime) e.beginTime = now;
          int64_t diff = std::min<int64_t>(now - e.beginTime, INT32_MAX);
          if (diff >= e.delay) {
            e.beginTime = engine::Clock::Now();
            due = true;
          }
          break;
        }
        case TimerType::fixTime:
          e.curTime += static_cast<double>(kFrameTime);
          if (e.curTime >= e.delay) {
            e.curTime = 0;
            due = true;
          }
          break;
      }
    }
    if (due && e.actionFun) pass_.push_back(InvokeData{e.actionFun, e.data});
    bool keep = !(due && !e.repeat);
    if (keep) {
      if (write != read) timerArr_[write] = std::move(e);
      ++write;
    } else {
      Drop(e);
    }
  }
  timerArr_.erase(timerArr_.begin() + static_cast<std::ptrdiff_t>(write), timerArr_.begin() + static_cast<std::ptrdiff_t>(n));
  inPass_ = false;

  // Callbacks run after the walk, in list order; they may schedule and clear freely.
  std::vector<InvokeData> calls;
  calls.swap(pass_);
  for (size_t i = 0; i < calls.size(); ++i) (*calls[i].fun)(calls[i].data);
  calls.clear();
  if (pass_.empty()) pass_.swap(calls);  // keep the capacity for the next pass
}

void Scheduler::Unbind(uint64_t key) {
  auto it = bound_.find(key);
  if (it != bound_.end() && --it->second <= 0) bound_.erase(it);
}

void Scheduler::ClearById(int32_t id) {
  timerArr_.erase(std::remove_if(timerArr_.begin(), timerArr_.end(),
                                 [&](const TimerCfg& c) {
                                   if (c.id != id) return false;
                                   Drop(c);
                                   return true;
                                 }),
                  timerArr_.end());
  Forget(id);
}

void Scheduler::ClearByObj(const engine::GameObject* bindObj) {
  // Only a live owner matches; entries whose owner is gone stay (they keep firing).
  if (!bindObj) return;
  engine::Ref<engine::GameObject> key(bindObj);
  if (!key) return;
  if (!bound_.contains(key.Identity())) return;  // it owns no entry
  timerArr_.erase(std::remove_if(timerArr_.begin(), timerArr_.end(),
                                 [&](const TimerCfg& c) {
                                   bool match = c.bindObj == key && c.bindObj.Get() != nullptr;
                                   if (match) Drop(c);
                                   return match;
                                 }),
                  timerArr_.end());
}

void Scheduler::ClearAll() {
  timerArr_.clear();
  live_.clear();
  bound_.clear();
  ++epoch_;
  curId_ = 0;
}

// ---- Timer ----

int64_t CurrentTimeMs() { return engine::Clock::Now(); }

std::string Timer::GetDateDir() {
  std::string d = engine::Clock::LocalDate();
  std::replace(d.begin(), d.end(), '-', '/');
  return d;
}

std::string Timer::ConvertToHourMinSec(int64_t t) {
  int64_t hours = t / 3600000;
  int64_t minutes = (t / 1000 - hours * 3600) / 60;
  int64_t seconds = t / 1000 - minutes * 60 - hours * 3600;
  return Two(hours) + ":" + Two(minutes) + ":" + Two(seconds);
}

std::string Timer::CountDownGetStr(int64_t aimTime) {
  // A moment already past shows zero, never a negative part; a span past 64 bits the longest.
  int64_t left = 0;
  if (__builtin_sub_overflow(aimTime, currentTime(), &left))
    left = aimTime > 0 ? std::numeric_limits<int64_t>::max() : 0;
  return ConvertToHourMinSec(std::max<int64_t>(0, left));
}

std::string Timer::CountDownMinSecGetStr(int32_t countDownTime, int64_t lastTime) {
  int64_t elapsed = (currentTime() - lastTime) / 1000;
  if (elapsed >= countDownTime) return "00:00";
  int64_t remaining = countDownTime - elapsed;
  int64_t minutes = remaining / 60;
  int64_t seconds = remaining - minutes * 60;
  return Two(minutes) + ":" + Two(seconds);
}

// ---- InternalSc ----

void InternalSc::FixedUpdate() {
  Timer::Update(false);
  GlobalTimer::Update(false);
}

void InternalSc::Update() { FreshNoPauseTimer(); }

void InternalSc::FreshNoPauseTimer() {
  int64_t now = Timer::currentTime();
  // A clock set back behind the last pass becomes the new reference: the list goes on at its
  // pace instead of standing still until the clock catches up.
  if (now < Timer::_lastUpdateNoPauseTime()) Timer::_lastUpdateNoPauseTime() = now;
  if (now - Timer::_lastUpdateNoPauseTime() >= kFrameTime) {
    Timer::_lastUpdateNoPauseTime() = now;
    Timer::Update(true);
    GlobalTimer::Update(true);
  }
}

}  // namespace pexa
