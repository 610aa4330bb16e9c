/*
 * Builds small scenes of colliders and checks which trigger callbacks each step delivers, to whom
 * and in what order. Recorder components write lines such as a:enter:b, meaning that a was told it
 * entered b, into a log shared through the fixture. Step runs the physics, and Take hands over the
 * log and empties it, so a check sees just the events since the previous Take. Where order is part
 * of the rule the whole list is compared; elsewhere Count looks for single lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Matches whole lines, not parts of them. The cast to int lets callers compare with plain integer
// literals without mixing signed and unsigned.
int Count(const Strings& log, const std::string& s) { return static_cast<int>(std::count(log.begin(), log.end(), s)); }

TEST_F(PhysicsTest, TriggerEnterStayExitArriveInOrderOnBothObjects) {
  Sphere("a", Vec3(0), 0.5f, true);
  SphereCollider* b = Sphere("b", Vec3(5, 0, 0), 0.5f, false);  // a solid, no rigidbody anywhere
  Step();
  EXPECT_TRUE(Take().empty());
  // The radii add up to 1.0, so centres 0.8 apart overlap, while the 5 before and the 3 later
  // leave a gap.
  b->transform().SetPosition(Vec3(0.8f, 0, 0));
  Step();
  EXPECT_EQ(Take(), (Strings{"a:enter:b", "b:enter:a"}));
  // Two steps give two rounds of stay. The step that reported the enter gave no stay of its own.
  Step(2);
  EXPECT_EQ(Take(), (Strings{"a:stay:b", "b:stay:a", "a:stay:b", "b:stay:a"}));
  b->transform().SetPosition(Vec3(3, 0, 0));
  Step();
  EXPECT_EQ(Take(), (Strings{"a:exit:b", "b:exit:a"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

// Every way an overlap can end reports one exit, and no stay afterwards.
TEST_F(PhysicsTest, EveryEndOfAnOverlapReportsOneExit) {
  // The expected list differs by case because b can be told of the exit only while its object is
  // still there and active. Switching off or destroying just the collider leaves b's Recorder able
  // to hear it.
  struct Case {
    const char* name;
    std::function<void(SphereCollider*)> end;
    Strings expected;  // after the end
  };
  const Case cases[] = {
      {"switched off", [](SphereCollider* c) { c->SetEnabled(false); }, {"a:exit:b", "b:exit:a"}},
      {"object deactivated", [](SphereCollider* c) { c->gameObject()->SetActive(false); }, {"a:exit:b"}},
      {"object destroyed", [](SphereCollider* c) { Destroy(c->gameObject()); }, {"a:exit:b"}},
      {"collider destroyed", [](SphereCollider* c) { Destroy(c); }, {"a:exit:b", "b:exit:a"}},
      {"moved away", [](SphereCollider* c) { c->transform().SetPosition(Vec3(30, 0, 0)); }, {"a:exit:b", "b:exit:a"}},
      {"made solid on the solid side", [](SphereCollider* c) { c->isTrigger = false; }, {"a:exit:b", "b:exit:a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a solid, b is the one trigger in the pair, so clearing b's isTrigger leaves two solids
    // and ends the trigger overlap.
    SphereCollider* a = Sphere("a", Vec3(0), 0.5f, false);
    SphereCollider* b = Sphere("b", Vec3(0.5f, 0, 0), 0.5f, true);
    Step();
    ASSERT_EQ(Take(), (Strings{"a:enter:b", "b:enter:a"}));
    // Taken before the end runs, because two of the cases destroy the collider and b must not be
    // followed afterwards.
    Ref<GameObject> bObject = b->gameObject();
    c.end(b);
    // Steps past the one that reports the exit, so a repeated exit or a late stay would show up in
    // the log.
    Step(3);
    EXPECT_EQ(Take(), c.expected);
    Destroy(a->gameObject());
    Destroy(bObject.Get());  // null once freed, which Destroy ignores
    // Lets the clean-up play out, and the Take below drops its events, so the next case starts
    // with an empty log.
    Step();
    Take();
  }
}

TEST_F(PhysicsTest, SwitchedBackOnEntersAgain) {
  Sphere("a", Vec3(0), 0.5f, true);
  SphereCollider* b = Sphere("b", Vec3(0.5f, 0, 0), 0.5f, true);
  Step();
  Take();
  // Both switches fall between two steps, so no step ever sees the collider off. The old overlap
  // must still end and a new one begin, with the exits ahead of the enters.
  b->SetEnabled(false);
  b->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Strings{"a:exit:b", "b:exit:a", "a:enter:b", "b:enter:a"}));
}

TEST_F(PhysicsTest, LayerMatrixKeepsApartLayersThatDoNotMeet) {
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the matrix is symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Sphere("bullet", Vec3(0), 0.5f, true, 8);
  // The friend also overlaps the enemy, 0.4 apart with radii adding up to 1.0, but both are solid,
  // so that pair has no trigger and logs nothing.
  Sphere("friend", Vec3(0.2f, 0, 0), 0.5f, false, 9);
  Sphere("enemy", Vec3(-0.2f, 0, 0), 0.5f, false, 10);
  Step();
  EXPECT_EQ(Take(), (Strings{"bullet:enter:enemy", "enemy:enter:bullet"}));
  // Layers that stop meeting during an overlap end it.
  Physics::IgnoreLayerCollision(8, 10);
  Step();
  EXPECT_EQ(Take(), (Strings{"bullet:exit:enemy", "enemy:exit:bullet"}));
}

TEST_F(PhysicsTest, ChildColliderReportsToItsBodyObjectToo) {
  GameObject* player = Make("player", Vec3(0));
  auto* rb = player->AddComponent<Rigidbody>();
  rb->useGravity = false;
  // Made without a Recorder, so feet logs nothing itself. The player's line shows the event
  // reaching the body's object, while the coin is told of feet, the object that holds the
  // collider.
  GameObject* feet = GameObject::Create("feet", player);
  feet->AddComponent<SphereCollider>()->isTrigger = true;
  Sphere("coin", Vec3(0.3f, 0, 0), 0.3f, true);
  Step();
  Strings got = Take();
  EXPECT_EQ(Count(got, "player:enter:coin"), 1);
  EXPECT_EQ(Count(got, "coin:enter:feet"), 1);
  // Rules out extra lines that the two counts above would miss, such as a second report to the
  // player.
  EXPECT_EQ(got.size(), 2u);
}

// The child's solid box overlaps the parent's trigger sphere, which would count as a trigger pair
// if the two did not share the Rigidbody on g.
TEST_F(PhysicsTest, CollidersOnOneBodyDoNotTriggerEachOther) {
  GameObject* g = Make("g", Vec3(0));
  g->AddComponent<Rigidbody>()->useGravity = false;
  g->AddComponent<SphereCollider>()->isTrigger = true;
  GameObject* child = GameObject::Create("child", g);
  child->AddComponent<BoxCollider>();
  Step(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, DestroyingItselfInsideItsCallbackIsSafe) {
  SphereCollider* bullet = Sphere("bullet", Vec3(0), 0.2f, true);
  bullet->gameObject()->GetComponent<Recorder>()->onEnter = [](Recorder& r, Collider*) {
    Destroy(r.gameObject());
    Destroy(r.gameObject());  // twice is harmless
  };
  // Enemy and wall each reach the bullet (0.5 against radii of 0.6, and 0.3 against 0.4) but not
  // each other (0.8 against 0.6), so every event here involves the bullet.
  Sphere("enemy", Vec3(0.5f, 0, 0), 0.4f, true);
  Sphere("wall", Vec3(-0.3f, 0, 0), 0.2f, false);
  Step();
  Strings got = Take();
  // The bullet hears of its first target only; both targets still get their enter, then exit.
  EXPECT_EQ(Count(got, "enemy:enter:bullet"), 1);
  EXPECT_EQ(Count(got, "wall:enter:bullet"), 1);
  EXPECT_EQ(Count(got, "enemy:exit:bullet"), 1);
  EXPECT_EQ(Count(got, "wall:exit:bullet"), 1);
  // The sum leaves open which target comes first, but requires that the bullet hears of exactly
  // one.
  EXPECT_EQ(Count(got, "bullet:enter:enemy") + Count(got, "bullet:enter:wall"), 1);
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2u);
}

TEST_F(PhysicsTest, CallbacksMayDestroyOthersAndAddColliders) {
  SphereCollider* enemy = Sphere("enemy", Vec3(0), 0.5f, true);
  enemy->gameObject()->GetComponent<Recorder>()->onEnter = [this](Recorder& r, Collider* other) {
    // The spark's own enter calls this again in the next step. Without the name check the spark
    // would be destroyed and replaced by another.
    if (other->gameObject()->name() != "bullet") return;
    Destroy(other->gameObject());
    Sphere("spark", r.transform().position(), 0.5f, true);  // joins at the next step
  };
  Sphere("bullet", Vec3(0.2f, 0, 0), 0.2f, true);
  Step();
  // The bullet is gone before its own enter is delivered, so just the enemy's two lines appear,
  // both within the same step.
  EXPECT_EQ(Take(), (Strings{"enemy:enter:bullet", "enemy:exit:bullet"}));
  Step();
  EXPECT_EQ(Take(), (Strings{"enemy:enter:spark", "spark:enter:enemy"}));
}

TEST_F(PhysicsTest, FastProjectileCannotSkipItsTarget) {
  // 3 units per step against a 1-unit box: no two step poses touch it.
  struct Case {
    const char* name;
    bool spawnedInStep;
  };
  for (const Case& c : {Case{"placed before", false}, Case{"spawned in FixedUpdate", true}}) {
    SCOPED_TRACE(c.name);
    BoxCollider* target = Box("target", Vec3(0), Vec3(1), false);
    GameObject* bullet = nullptr;
    if (!c.spawnedInStep) {
      // The bullet goes from -4.2 to -1.2 to 1.8. The box with the bullet's radius added spans
      // -0.6 to 0.6, so contact happens only between the last two poses.
      bullet = Sphere("bullet", Vec3(-4.2f, 0, 0), 0.1f, true)->gameObject();
      bullet->AddComponent<Mover>()->perStep = Vec3(3, 0, 0);
    } else {
      // A gun that fires on its first step; the bullet moves in later steps.
      struct Gun : ComponentT<Gun> {
        PhysicsTest* t;
        bool fired = false;
        void FixedUpdate() override {
          // Step runs this again on later steps. Without the flag each one would add a bullet and
          // the counts of 1 would fail.
          if (fired) return;
          fired = true;
          GameObject* b = GameObject::Create("bullet");
          // One move takes it from -1.2 to 1.8, so the place of its creation has to serve as the
          // start of its first sweep.
          b->transform().SetPosition(Vec3(-1.2f, 0, 0));
          b->AddComponent<Recorder>()->log = &t->log;
          b->AddComponent<SphereCollider>()->radius = 0.1f;
          b->GetComponent<SphereCollider>()->isTrigger = true;
          b->AddComponent<Mover>()->perStep = Vec3(3, 0, 0);
        }
      };
      // The pointer must be set before the next Step, since FixedUpdate reads the test's log
      // through it.
      GameObject::Create("gun")->AddComponent<Gun>()->t = this;
    }
    Step(4);
    Strings got = Take();
    EXPECT_EQ(Count(got, "target:enter:bullet"), 1);
    EXPECT_EQ(Count(got, "bullet:enter:target"), 1);
    EXPECT_EQ(Count(got, "target:exit:bullet"), 1);
    Destroy(target->gameObject());
    if (GameObject* b = eng().scene().Find("bullet")) Destroy(b);
    // There is a gun in just one of the cases, hence the null check.
    if (GameObject* g = eng().scene().Find("gun")) Destroy(g);
    Step();
    Take();
    (void)bullet;
  }
}

TEST_F(PhysicsTest, CollidersGoneBeforeTheirFirstStepLeaveTheOthersSweepsWhole) {
  // Every step a gun fires bullets that cross the target within their first step, among decoys
  // of which some are destroyed before they ever step: the bullets still sweep from where they
  // appeared, and the world keeps no trace of the decoys.
  struct Gun : ComponentT<Gun> {
    PhysicsTest* t;
    int shots = 0;
    GameObject* Spawn(const char* name, const Vec3& at, bool moves) {
      GameObject* b = GameObject::Create(name);
      b->transform().SetPosition(at);
      b->AddComponent<Recorder>()->log = &t->log;
      auto* s = b->AddComponent<SphereCollider>();
      s->radius = 0.1f;
      s->isTrigger = true;
      if (moves) b->AddComponent<Mover>()->perStep = Vec3(3, 0, 0);
      return b;
    }
    void FixedUpdate() override {
      // Values 0 to 4 fire, which makes five shots. The three remaining steps of the eight give
      // the last bullet time to cross and leave.
      if (shots++ >= 5) return;
      GameObject* early = Spawn("decoy", Vec3(0, 50, 0), false);
      Spawn("bullet", Vec3(-1.2f, 0, 0), true);
      GameObject* late = Spawn("decoy", Vec3(0, 60, 0), false);
      Spawn("decoy", Vec3(0, 70, 0), false);
      // The counter has already gone up, so shots 1, 3 and 5 drop the decoy made before the bullet
      // and shots 2 and 4 one made after it. Removal is thus tried on both sides of the bullet.
      Destroy(shots % 2 ? early : late);
    }
  };
  Box("target", Vec3(0), Vec3(1), false);
  PhysicsWorld& world = PhysicsWorld::Get();
  // Read once the target exists, so the final sum covers just what the gun adds: four colliders a
  // shot less the one destroyed.
  const size_t before = world.colliderCount();
  GameObject::Create("gun")->AddComponent<Gun>()->t = this;
  Step(8);
  Strings got = Take();
  EXPECT_EQ(Count(got, "target:enter:bullet"), 5);
  EXPECT_EQ(Count(got, "target:exit:bullet"), 5);
  EXPECT_EQ(Count(got, "target:enter:decoy"), 0);
  EXPECT_EQ(world.colliderCount(), before + 5 * 3) << "five bullets and two decoys a shot are left";
}

TEST_F(PhysicsTest, TeleportIsNotASweep) {
  Sphere("coin", Vec3(20, 0, 0), 0.5f, true);
  SphereCollider* p = Sphere("player", Vec3(0), 0.5f, false);
  Step();
  // The straight line from 0 to 40 runs through the coin at 20, so treating this jump as movement
  // would log an enter.
  p->transform().SetPosition(Vec3(40, 0, 0));  // a respawn far away
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, InactiveObjectsTakeNoPartUntilActivated) {
  SphereCollider* a = Sphere("a", Vec3(0), 0.5f, true);
  a->gameObject()->SetActive(false);
  Sphere("b", Vec3(0.1f, 0, 0), 0.5f, true);
  Step();
  EXPECT_TRUE(Take().empty());
  a->gameObject()->SetActive(true);
  Step();
  // Although a was created first, b is told first: the order follows when colliders join, not when
  // they are made.
  EXPECT_EQ(Take(), (Strings{"b:enter:a", "a:enter:b"}));  // a joined after b
}

}  // namespace
}  // namespace physics_test
