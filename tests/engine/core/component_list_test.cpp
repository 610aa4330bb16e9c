// The engine calls each phase only on components whose type has it, and keeps the phases'
// order (objects in creation order, components in attachment order) whatever order the
// components were attached in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ComponentT;
using engine::GameObject;

std::vector<std::string>* gLog = nullptr;

class Quiet : public ComponentT<Quiet> {};
// Derives from a ComponentT of another type without naming itself: its phases still run.
class LoudSubclass : public Quiet {
 public:
  void Update() override { gLog->push_back("sub.Update"); }
};
class Named : public ComponentT<Named> {
 public:
  std::string name;
  void FixedUpdate() override { gLog->push_back(name + ".Fixed"); }
  void Update() override { gLog->push_back(name + ".Update"); }
  void LateUpdate() override { gLog->push_back(name + ".Late"); }
};
class Hidden : public ComponentT<Hidden> {
 private:
  void Update() override { gLog->push_back("hidden.Update"); }  // not nameable from outside
};
class OnlyLate : public ComponentT<OnlyLate> {
 public:
  void LateUpdate() override { gLog->push_back("late.Late"); }
};

class ComponentListTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gLog = &log_;
  }
  void TearDown() override {
    gLog = nullptr;
    EngineFixture::TearDown();
  }
  std::vector<std::string> log_;
};

TEST_F(ComponentListTest, PhasesFollowTheTypeAndSubclassesAreNotSkipped) {
  EXPECT_EQ(Quiet().UsedPhases(), 0);
  EXPECT_EQ(OnlyLate().UsedPhases(), engine::kPhaseLateUpdate);
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Quiet>();
  g->AddComponent<LoudSubclass>();
  g->AddComponent<Hidden>();
  g->AddComponent<OnlyLate>();
  Frames(1, 10);  // no fixed step
  EXPECT_EQ(log_, (std::vector<std::string>{"sub.Update", "hidden.Update", "late.Late"}));
}

TEST_F(ComponentListTest, LateAttachedComponentsRunInCreationOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Named>()->name = "b1";
  a->AddComponent<Named>()->name = "a1";  // attached later, to the older object
  b->AddComponent<Named>()->name = "b2";
  Frames(1, 20);
  EXPECT_EQ(log_, (std::vector<std::string>{"a1.Fixed", "b1.Fixed", "b2.Fixed", "a1.Update", "b1.Update",
                                            "b2.Update", "a1.Late", "b1.Late", "b2.Late"}));
  // Destroyed and disabled ones drop out; the rest keep their order.
  log_.clear();
  engine::Destroy(b->GetComponents<Named>()[0]);
  a->GetComponent<Named>()->SetEnabled(false);
  Frames(1, 10);
  EXPECT_EQ(log_, (std::vector<std::string>{"b2.Update", "b2.Late"}));
}

}  // namespace
