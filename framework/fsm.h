#pragma once
// A finite-state machine over state and trigger identifiers. Behaviour comes as classes: one
// FSMStateFun per state and one FSMTriggerFun per trigger, created when the machine starts and
// sharing one data object. Every Update asks the triggers of the current state whether to
// switch; the caller drives Update itself.
//
// No part of the game uses it yet (the run controller keeps its steps in a plain switch): it is
// offered for growth, for a part whose states outgrow a switch, and kept working by its tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace pexa {

using FSMData = std::shared_ptr<void>;

class FSMStateFun {
 public:
  virtual ~FSMStateFun() = default;
  FSMData fsmData;
  int32_t id = -1;

  virtual void OnClassCreate() = 0;
  virtual void StateEnter(const FSMData& enterData) = 0;
  virtual void StateUpdate() = 0;
  virtual void StateExit() = 0;

  void InitData(FSMData data) { fsmData = std::move(data); }
  // The shared data as the type the caller gave to Start.
  template <class D>
  D* Data() const {
    return static_cast<D*>(fsmData.get());
  }
};

class FSMTriggerFun {
 public:
  virtual ~FSMTriggerFun() = default;
  FSMData fsmData;
  int32_t id = -1;

  virtual void OnClassCreate() = 0;
  virtual bool TriggerExcute() = 0;

  void InitData(FSMData data) { fsmData = std::move(data); }
  template <class D>
  D* Data() const {
    return static_cast<D*>(fsmData.get());
  }
};

template <class TState, class TTrigger>
class FSM;

template <class TState, class TTrigger>
class FSMTrigger {
 public:
  TTrigger triggerID{};
  std::unique_ptr<FSMTriggerFun> funClass;
  bool handleTrigger() { return funClass && funClass->TriggerExcute(); }
  void Destroy() {}
};

template <class TState, class TTrigger>
class FSMState {
 public:
  std::map<TTrigger, TState> map;
  std::vector<FSMTrigger<TState, TTrigger>*> triggers;  // in the order their transitions were added
  std::unique_ptr<FSMStateFun> funclass;
  TState stateID{};
  void Destroy() {
    map.clear();
    triggers.clear();
  }
};

// Counters and the register of started machines, one set per pair of identifier types.
template <class TState, class TTrigger>
class FSMSlot {
 public:
  struct Entry {
    FSM<TState, TTrigger>* machine = nullptr;
    const std::vector<std::unique_ptr<FSMTrigger<TState, TTrigger>>>* triggers = nullptr;
    const std::vector<std::unique_ptr<FSMState<TState, TTrigger>>>* states = nullptr;
  };
  static int32_t nextTriggerID() { return ++state()._triggerID; }
  static int32_t nextStateID() { return ++state()._stateID; }
  static int32_t nextFsmID() { return ++state()._fsmID; }
  static std::map<int32_t, Entry>& allFsm() { return state().allFsm; }
  // Fresh counters for a new game in the same process; live machines are forgotten.
  static void Reset() { state() = Slot{}; }

 private:
  struct Slot {
    int32_t _triggerID = 0, _stateID = 0, _fsmID = 0;
    std::map<int32_t, Entry> allFsm;
  };
  static Slot& state() {
    static Slot s;
    return s;
  }
};

template <class TState, class TTrigger>
class FSM {
 public:
  using Trigger = FSMTrigger<TState, TTrigger>;
  using State = FSMState<TState, TTrigger>;
  using Slot = FSMSlot<TState, TTrigger>;

  struct Transition {
    TState begin;
    TTrigger trigger;
    TState next;
  };

  FSM() : id(Slot::nextFsmID()) {}
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;
  // Leaves the register quietly; call Destroy first for the exit of the current state.
  ~FSM() { Slot::allFsm().erase(id); }

  State* currentState = nullptr;
  std::vector<std::pair<TTrigger, std::function<std::unique_ptr<FSMTriggerFun>()>>> _triggerClassMap;
  std::vector<std::pair<TState, std::function<std::unique_ptr<FSMStateFun>()>>> _stateClassMap;
  std::vector<Transition> _fsmMapList;
  std::vector<std::unique_ptr<State>> _statesMap;
  bool _isStart = false;
  int32_t id = 0;

  template <class T>
  void AddTriggerFunClass(TTrigger inTriggerID) {
    static_assert(std::is_base_of_v<FSMTriggerFun, T>);
    if (_isStart) return;
    Register(_triggerClassMap, inTriggerID, [] { return std::unique_ptr<FSMTriggerFun>(new T()); });
  }
  template <class T>
  void AddStateFunClass(TState inStateID) {
    static_assert(std::is_base_of_v<FSMStateFun, T>);
    if (_isStart) return;
    Register(_stateClassMap, inStateID, [] { return std::unique_ptr<FSMStateFun>(new T()); });
  }
  void AddMap(TState inBeginStateID, TTrigger inTriggerID, TState inNextStateID) {
    if (_isStart) return;
    _fsmMapList.push_back(Transition{inBeginStateID, inTriggerID, inNextStateID});
  }

  void Start(TState defaultStateID, FSMData fsmData) {
    if (_isStart) return;
    // A restart after Pause builds the machine again from its registrations.
    DropInstances();
    for (auto& [tid, make] : _triggerClassMap) {
      auto fun = make();
      fun->InitData(fsmData);
      fun->id = Slot::nextTriggerID();
      fun->OnClassCreate();
      auto t = std::make_unique<Trigger>();
      t->triggerID = tid;
      t->funClass = std::move(fun);
      triggers_.push_back(std::move(t));
    }
    for (auto& [sid, make] : _stateClassMap) {
      auto fun = make();
      fun->InitData(fsmData);
      fun->id = Slot::nextStateID();
      fun->OnClassCreate();
      auto s = std::make_unique<State>();
      s->stateID = sid;
      s->funclass = std::move(fun);
      _statesMap.push_back(std::move(s));
    }
    // Transitions whose begin state or trigger has no class have nothing to act on.
    for (const Transition& m : _fsmMapList) {
      State* s = FindState(m.begin);
      Trigger* t = FindTrigger(m.trigger);
      if (!s || !t) continue;
      if (s->map.find(m.trigger) == s->map.end()) s->triggers.push_back(t);
      s->map[m.trigger] = m.next;  // a second transition on the same trigger replaces the first
    }
    // The default state is entered before the machine is registered and counts as started,
    // so an Update from inside that StateEnter asks no trigger.
    destroyed_ = false;
    currentState = FindState(defaultStateID);
    uint64_t epoch = epoch_;
    {
      Depth guard(*this);
      if (currentState) currentState->funclass->StateEnter(nullptr);
    }
    if (epoch != epoch_ || destroyed_) return;  // torn down or restarted by that StateEnter
    Slot::allFsm()[id] = typename Slot::Entry{this, &triggers_, &_statesMap};
    _isStart = true;
    everStarted_ = true;
  }

  void Update() {
    if (!_isStart || !currentState) return;
    Depth guard(*this);
    State* begin = currentState;
    uint64_t epoch = epoch_;
    // A copy: the list belongs to the state and the callbacks may tear the machine down.
    std::vector<Trigger*> asked = begin->triggers;
    for (Trigger* t : asked) {
      bool fire = t->handleTrigger();
      if (epoch != epoch_) return;
      if (!fire) continue;
      auto it = begin->map.find(t->triggerID);
      if (it == begin->map.end()) continue;
      ChangeActiveState(it->second);
      if (epoch != epoch_) return;
    }
    if (currentState) currentState->funclass->StateUpdate();
  }

  // Exits the current state and enters the named one; an unknown state changes nothing.
  void ChangeActiveState(TState stateID) {
    State* next = FindState(stateID);
    if (!next) return;
    Depth guard(*this);
    uint64_t epoch = epoch_;
    if (currentState) currentState->funclass->StateExit();
    if (epoch != epoch_) return;  // torn down by the exit
    currentState = next;
    next->funclass->StateEnter(nullptr);
  }

  void Pause() { _isStart = false; }
  void Resume() {
    if (everStarted_ && !destroyed_) _isStart = true;
  }

  void Destroy() {
    if (tearingDown_) return;
    tearingDown_ = true;
    {
      Depth guard(*this);
      if (currentState) currentState->funclass->StateExit();
    }
    _triggerClassMap.clear();
    _stateClassMap.clear();
    _fsmMapList.clear();
    DropInstances();
    Slot::allFsm().erase(id);
    _isStart = false;
    destroyed_ = true;
    tearingDown_ = false;
  }

  const std::vector<std::unique_ptr<Trigger>>& triggers() const { return triggers_; }
  // The behaviour of the current state, or null.
  FSMStateFun* currentFun() const { return currentState ? currentState->funclass.get() : nullptr; }

 private:
  template <class Id, class Make>
  static void Register(std::vector<std::pair<Id, Make>>& list, const Id& key, std::type_identity_t<Make> make) {
    for (auto& entry : list)
      if (entry.first == key) {
        entry.second = std::move(make);
        return;
      }
    list.emplace_back(key, std::move(make));
  }
  State* FindState(const TState& sid) const {
    for (auto& s : _statesMap)
      if (s->stateID == sid) return s.get();
    return nullptr;
  }
  Trigger* FindTrigger(const TTrigger& tid) const {
    for (auto& t : triggers_)
      if (t->triggerID == tid) return t.get();
    return nullptr;
  }
  // Counts the machine's own calls into behaviour code: instances dropped meanwhile (Destroy
  // from inside a callback) are kept until the outermost call has returned.
  struct Depth {
    explicit Depth(FSM& f) : fsm(f) { ++fsm.depth_; }
    ~Depth() {
      if (--fsm.depth_ == 0) {
        fsm.deadStates_.clear();
        fsm.deadTriggers_.clear();
      }
    }
    FSM& fsm;
  };

  // Drops the instances; anything iterating them compares epochs and stops.
  void DropInstances() {
    ++epoch_;
    currentState = nullptr;
    for (auto& s : _statesMap) s->Destroy();
    for (auto& t : triggers_) t->Destroy();
    if (depth_ > 0) {
      for (auto& s : _statesMap) deadStates_.push_back(std::move(s));
      for (auto& t : triggers_) deadTriggers_.push_back(std::move(t));
    }
    _statesMap.clear();
    triggers_.clear();
  }

  std::vector<std::unique_ptr<Trigger>> triggers_;
  std::vector<std::unique_ptr<State>> deadStates_;
  std::vector<std::unique_ptr<Trigger>> deadTriggers_;
  int depth_ = 0;
  uint64_t epoch_ = 0;
  bool everStarted_ = false;
  bool destroyed_ = false;
  bool tearingDown_ = false;
};

}  // namespace pexa
