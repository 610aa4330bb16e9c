/*
 * Drives a state machine with states and triggers that write what happens to them into a shared
 * log, then compares that log line by line, so the order of calls is what gets tested. A test
 * registers classes, maps state and trigger pairs to target states, calls Start with the shared
 * data and then Update; flags in that data decide which triggers are true. Machines are also
 * listed in a static register with running ids, which the fixture resets around each test.
 */
#include "framework/fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using pexa::FSMStateFun;
using pexa::FSMTriggerFun;

namespace {
// Unregistered never gets a class, so it serves as the unknown state.
enum class S { A, B, C, Unregistered };
enum class T { toB, toC, back };
using Machine = pexa::FSM<S, T>;
using Slot = pexa::FSMSlot<S, T>;

// Reached by states and triggers through Data, already in their creation hooks, so Start has to
// hand it over before it calls those.
struct Shared {
  std::vector<std::string> log;
  bool flags[3] = {false, false, false};
  std::function<void()> onUpdate;  // runs inside a state's StateUpdate
  std::function<void()> onEnter;   // runs inside a state's StateEnter, once
};

// The letter is a template argument so that each state is a class of its own, as registration by
// type needs, while sharing one body.
template <char Name>
class LogState : public FSMStateFun {
 public:
  void OnClassCreate() override { Note(std::string("create ") + Name + " #" + std::to_string(id)); }
  void StateEnter(const pexa::FSMData&) override {
    Note(std::string("enter ") + Name);
    // The hook is taken out before it runs, so an enter caused by the callback itself does not run
    // it again.
    if (auto f = std::exchange(Data<Shared>()->onEnter, nullptr)) f();
  }
  void StateUpdate() override {
    Note(std::string("update ") + Name);
    // Held by reference and left in place, so it runs on each update until the test clears it.
    if (auto& f = Data<Shared>()->onUpdate) {
      f();
      Note(std::string("back in ") + Name);  // reads this state's own data after the callback
    }
  }
  void StateExit() override { Note(std::string("exit ") + Name); }

 private:
  void Note(const std::string& s) { Data<Shared>()->log.push_back(s); }
};

template <int Flag>
class FlagTrigger : public FSMTriggerFun {
 public:
  void OnClassCreate() override { Data<Shared>()->log.push_back("create trigger #" + std::to_string(id)); }
  // Reading does not clear the flag: the trigger stays true over later updates until the test
  // resets it.
  bool TriggerExcute() override { return Data<Shared>()->flags[Flag]; }
};

class FsmTest : public ::testing::Test {
 protected:
  // Tests expect ids counted from 1, so nothing may remain from an earlier machine.
  void SetUp() override { Slot::Reset(); }
  void TearDown() override { Slot::Reset(); }
  // The test keeps its own reference, so the log can still be read after the machine is destroyed.
  std::shared_ptr<Shared> data = std::make_shared<Shared>();
  std::vector<std::string>& log() { return data->log; }
  // The order of registration decides the creation ids: A is 1, B is 2, C is 3.
  void AddThreeStates(Machine& m) {
    m.AddStateFunClass<LogState<'A'>>(S::A);
    m.AddStateFunClass<LogState<'B'>>(S::B);
    m.AddStateFunClass<LogState<'C'>>(S::C);
  }
};
using Log = std::vector<std::string>;
}  // namespace

TEST_F(FsmTest, StartCreatesTriggersThenStatesAndEntersTheDefault) {
  Machine m;
  EXPECT_EQ(m.id, 1);
  m.AddStateFunClass<LogState<'A'>>(S::A);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddStateFunClass<LogState<'B'>>(S::B);
  m.AddStateFunClass<LogState<'C'>>(S::B);  // replaces the class, keeps the place
  m.AddMap(S::A, T::toB, S::B);
  m.AddMap(S::C, T::toB, S::A);  // C has no class: nothing to record
  m.Start(S::A, data);
  // The trigger comes first although it was registered between states, and it counts separately
  // from them, so A is also 1. No B is created, since its class was replaced.
  EXPECT_EQ(log(), (Log{"create trigger #1", "create A #1", "create C #2", "enter A"}));
  EXPECT_EQ(Slot::allFsm().count(m.id), 1u);
  EXPECT_EQ(m.currentFun()->fsmData, data);
  Machine second;
  EXPECT_EQ(second.id, 2);
}

TEST_F(FsmTest, StateWithoutTransitionsOnlyGetsUpdates) {
  Machine m;
  AddThreeStates(m);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::B, T::toB, S::C);  // a true trigger, but not one of A's
  data->flags[0] = true;
  m.Start(S::A, data);
  // Drops the lines from creation and the first enter, leaving what Update itself causes.
  log().clear();
  for (int i = 0; i < 3; ++i) m.Update();
  EXPECT_EQ(log(), (Log{"update A", "update A", "update A"}));
}

TEST_F(FsmTest, TwoTrueTriggersSwitchTwiceInOneUpdate) {
  Machine m;
  AddThreeStates(m);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddTriggerFunClass<FlagTrigger<1>>(T::toC);
  m.AddTriggerFunClass<FlagTrigger<2>>(T::back);
  m.AddMap(S::A, T::toB, S::B);
  m.AddMap(S::A, T::toC, S::C);
  m.AddMap(S::B, T::back, S::A);  // B's own triggers are not asked in this Update
  m.Start(S::A, data);
  data->flags[0] = data->flags[1] = data->flags[2] = true;
  log().clear();
  m.Update();
  // Update goes on through the triggers of A, the state it began with: the first switches to B,
  // the second to C. B is entered and left without an update, and C gets the one update of this
  // call.
  EXPECT_EQ(log(), (Log{"exit A", "enter B", "exit B", "enter C", "update C"}));
}

TEST_F(FsmTest, TriggerSharedByStatesIsOneInstance) {
  Machine m;
  AddThreeStates(m);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::A, T::toB, S::B);
  m.AddMap(S::C, T::toB, S::B);
  m.Start(S::C, data);
  // Two states map the same trigger, yet one object serves both.
  EXPECT_EQ(m.triggers().size(), 1u);
  data->flags[0] = true;
  log().clear();
  m.Update();
  EXPECT_EQ(log(), (Log{"exit C", "enter B", "update B"}));
}

TEST_F(FsmTest, RegistrationsAfterStartWaitUntilPausedAndRestarted) {
  Machine m;
  m.AddStateFunClass<LogState<'A'>>(S::A);
  m.Start(S::A, data);
  m.AddStateFunClass<LogState<'B'>>(S::B);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::A, T::toB, S::B);
  // Stays true to the end of the test, so the switch to B happens in the first update that knows
  // the mapping.
  data->flags[0] = true;
  log().clear();
  m.Update();
  EXPECT_EQ(log(), (Log{"update A"}));

  m.Pause();
  m.Update();  // paused: nothing
  m.Resume();  // resumes the machine as it was built
  m.Update();
  EXPECT_EQ(log(), (Log{"update A", "update A"}));

  m.Pause();
  m.AddStateFunClass<LogState<'B'>>(S::B);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::A, T::toB, S::B);
  // Start on the paused machine builds from the new registrations, which Resume did not do.
  m.Start(S::A, data);
  log().clear();
  m.Update();
  EXPECT_EQ(log(), (Log{"exit A", "enter B", "update B"}));
}

TEST_F(FsmTest, ResumeNeedsAnEarlierStartAndUnknownStatesChangeNothing) {
  Machine m;
  AddThreeStates(m);
  m.Resume();
  m.Update();
  EXPECT_TRUE(log().empty());
  m.Start(S::A, data);
  log().clear();
  // The request is dropped without leaving A, so no exit is logged.
  m.ChangeActiveState(S::Unregistered);
  m.Update();
  EXPECT_EQ(log(), (Log{"update A"}));
}

TEST_F(FsmTest, DestroyExitsAndForgetsTheMachine) {
  Machine m;
  AddThreeStates(m);
  m.Start(S::B, data);
  log().clear();
  m.Destroy();
  EXPECT_EQ(log(), (Log{"exit B"}));
  EXPECT_EQ(Slot::allFsm().count(m.id), 0u);
  // A destroyed machine ignores further calls: no update follows, Resume does not revive it, and
  // the second Destroy does not log another exit.
  m.Update();
  m.Resume();
  m.Update();
  m.Destroy();
  EXPECT_EQ(log(), (Log{"exit B"}));
}

// The state whose StateUpdate tears the machine down is still running when it does.
TEST_F(FsmTest, DestroyFromInsideAStateIsSafe) {
  Machine m;
  AddThreeStates(m);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::A, T::toB, S::B);
  m.Start(S::A, data);
  data->onUpdate = [&] { m.Destroy(); };
  m.Update();
  data->onUpdate = nullptr;
  // Makes the second update telling: a machine still alive would switch to B and log it.
  data->flags[0] = true;
  m.Update();
  // The exit is logged inside the running update, before the state's last line. That last line
  // needs both the state object and its data to survive Destroy until StateUpdate returns.
  EXPECT_EQ(log(), (Log{"create trigger #1", "create A #1", "create B #2", "create C #3", "enter A", "update A",
                        "exit A", "back in A"}));
}

TEST_F(FsmTest, MachineFreedWithoutDestroyLeavesTheRegister) {
  int id = 0;
  {
    Machine m;
    AddThreeStates(m);
    m.Start(S::A, data);
    // Copied because the machine is gone by the time the register is checked.
    id = m.id;
    ASSERT_EQ(Slot::allFsm().count(id), 1u);
  }
  EXPECT_EQ(Slot::allFsm().count(id), 0u);
}

TEST_F(FsmTest, TheDefaultStateIsEnteredBeforeTheMachineCountsAsStarted) {
  Machine m;
  AddThreeStates(m);
  m.AddTriggerFunClass<FlagTrigger<0>>(T::toB);
  m.AddMap(S::A, T::toB, S::B);
  data->flags[0] = true;
  // Starts as true so that the check below also fails if the hook never runs.
  bool registeredDuringEnter = true;
  data->onEnter = [&] {
    registeredDuringEnter = Slot::allFsm().count(m.id) > 0;
    m.Update();  // not started yet: no trigger is asked, nothing switches
  };
  m.Start(S::A, data);
  EXPECT_FALSE(registeredDuringEnter);
  EXPECT_TRUE(m._isStart);
  EXPECT_EQ(Slot::allFsm().count(m.id), 1u);
  // The nested update left no line behind, not even one for A.
  EXPECT_EQ(log().back(), "enter A");
  // The same call now switches, because Start has finished and the flag is still set.
  m.Update();
  EXPECT_EQ(m.currentState->stateID, S::B);
}

TEST_F(FsmTest, DestroyInsideTheDefaultStatesEnterLeavesItUnstarted) {
  Machine m;
  AddThreeStates(m);
  data->onEnter = [&] { m.Destroy(); };
  m.Start(S::A, data);
  // Start has to notice that the machine was destroyed during the enter, and must neither mark it
  // as started nor register it afterwards.
  EXPECT_FALSE(m._isStart);
  EXPECT_EQ(Slot::allFsm().count(m.id), 0u);
  m.Resume();
  EXPECT_FALSE(m._isStart);
}
