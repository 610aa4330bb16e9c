#include "game/player/beam_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::BeamCycle;

// Records the cycle's calls: "A" aims on the first step of a firing, "a" on later ones, "+"
// and "-" switch the beams on and off. Aims succeed unless `aims` says otherwise, in order.
class BeamLog : public BeamCycle::Beams {
 public:
  std::vector<bool> aims;
  std::string log;
  bool Aim(bool first) override {
    log += first ? "A" : "a";
    return next_ < aims.size() ? aims[next_++] : true;
  }
  void Switch(bool on) override { log += on ? "+" : "-"; }

 private:
  size_t next_ = 0;
};

char StateLetter(BeamCycle::State s) {
  switch (s) {
    case BeamCycle::State::ready:
      return 'R';
    case BeamCycle::State::firing:
      return 'F';
    case BeamCycle::State::cooling:
      return 'C';
  }
  return '?';
}

// Steps the cycle once per character of `enemies` ('e' there are enemies, '.' none) with a
// firing of 3 steps and a cooling of 2; returns the state after each step.
std::string StepCycle(BeamCycle& cycle, BeamLog& beams, const std::string& enemies) {
  std::string states;
  for (char c : enemies) {
    cycle.Step(beams, c == 'e', 3, 2);
    states += StateLetter(cycle.state());
  }
  return states;
}

TEST(BeamCycleTest, WaitsForEnemiesFiresThenCoolsWhateverTheEnemies) {
  BeamCycle cycle;
  BeamLog beams;
  EXPECT_EQ(StepCycle(cycle, beams, "..eeeee.e"), "RRFFFCCRF");
  EXPECT_EQ(beams.log, "A+aaa-A+") << "on once per firing, off when it ends; no aim while cooling";
}

TEST(BeamCycleTest, NothingToAimAtEndsTheFiringAndTheNextOneIsWhole) {
  struct Case {
    const char* name;
    std::vector<bool> aims;
    const char* enemies;
    const char* states;
    const char* log;
  };
  const Case cases[] = {
      {"lost on the first step", {false}, "e", "R", "A-"},
      {"lost while firing", {true, true, false}, "eee", "FFR", "A+aa-"},
      {"a new firing after a loss lasts its whole length", {true, false}, "eeeeeee", "FRFFFCC", "A+a-A+aaa-"},
  };
  for (const Case& c : cases) {
    BeamCycle cycle;
    BeamLog beams;
    beams.aims = c.aims;
    EXPECT_EQ(StepCycle(cycle, beams, c.enemies), c.states) << c.name;
    EXPECT_EQ(beams.log, c.log) << c.name;
  }
}

}  // namespace
