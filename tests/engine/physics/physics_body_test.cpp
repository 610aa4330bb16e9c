#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

Rigidbody* Body(GameObject* g, float mass, bool gravity) {
  auto* rb = g->AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->useGravity = gravity;
  return rb;
}

TEST_F(PhysicsTest, DragSlowsEveryStepBeforeTheMove) {
  GameObject* g = Make("player", Vec3(0));
  Rigidbody* rb = Body(g, 1, false);
  rb->drag = 0.35f;
  rb->SetVelocity(Vec3(50, 0, 0));
  Step();
  EXPECT_NEAR(g->transform().position().x, 50.0f / 50.35247f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 50.0f * (1 - 0.35f * 0.02f), 1e-3f);
  Step();
  EXPECT_NEAR(g->transform().position().x, 50.0f / 50.35247f * (1 + (1 - 0.35f * 0.02f)), 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    Vec3 push;
    float mass;
    float dvy;        // after one step
    float dvyAtOnce;  // read right after the call
  };
  const Case cases[] = {
      {ForceMode::Impulse, Vec3(0, 155, 0), 2.5f, 155 / 2.5f, 155 / 2.5f},
      {ForceMode::VelocityChange, Vec3(0, 7, 0), 3, 7, 7},
      {ForceMode::Force, Vec3(0, 100, 0), 2, 100 / 2.0f * 0.02f, 0},
      {ForceMode::Acceleration, Vec3(0, 100, 0), 2, 100 * 0.02f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* g = Make("b", Vec3(0));
    Rigidbody* rb = Body(g, c.mass, false);
    Step();
    rb->AddForce(c.push, c.mode);
    EXPECT_NEAR(rb->velocity().y, c.dvyAtOnce, 1e-4f);
    Step();
    EXPECT_NEAR(rb->velocity().y, c.dvy, 1e-3f);
    Step();
    EXPECT_NEAR(rb->velocity().y, c.dvy, 1e-3f) << "forces last one step only";
    Destroy(g);
  }
}

TEST_F(PhysicsTest, GravityActsOnlyWhenSwitchedOnAndNeverOnKinematicBodies) {
  GameObject* on = Make("on", Vec3(0));
  GameObject* off = Make("off", Vec3(5, 0, 0));
  GameObject* kin = Make("kin", Vec3(10, 0, 0));
  Body(on, 1, true);
  Body(off, 1, false);
  Body(kin, 1, true)->isKinematic = true;
  kin->AddComponent<BoxCollider>();
  Step(10);
  EXPECT_NEAR(on->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.2f, 1e-3f);
  EXPECT_LT(on->transform().position().y, -0.1f);
  EXPECT_EQ(off->transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(kin->transform().position(), Vec3(10, 0, 0));
}

TEST_F(PhysicsTest, TransformAndBodyFollowEachOther) {
  GameObject* g = Make("b", Vec3(0));
  g->AddComponent<SphereCollider>();
  Rigidbody* rb = Body(g, 1, false);
  rb->SetVelocity(Vec3(1, 0, 0));
  Step();
  EXPECT_NEAR(g->transform().position().x, 0.02f, 1e-5f);
  g->transform().SetPosition(Vec3(10, 3, 0));  // code moves a dynamic body
  Step();
  EXPECT_NEAR(g->transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(g->transform().position().y, 3, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

  // A kinematic body pushes a dynamic one from where its transform puts it.
  GameObject* wall = Make("wall", Vec3(12, 3, 0));
  wall->AddComponent<BoxCollider>()->size = Vec3(1, 4, 4);
  Body(wall, 1, false)->isKinematic = true;
  for (int i = 0; i < 40; ++i) {
    wall->transform().SetPosition(wall->transform().position() - Vec3(0.1f, 0, 0));
    Step();
  }
  EXPECT_LT(g->transform().position().x, wall->transform().position().x - 0.5f) << "pushed, not passed through";
}

TEST_F(PhysicsTest, LandingOnTopGivesUpwardNormalAndSideGivesHorizontal) {
  struct Case {
    const char* name;
    Vec3 start, velocity;
    bool gravity;
    Vec3 expected;  // normal seen by the moving body
  };
  const Case cases[] = {
      {"top", Vec3(0, 1.5f, 0), Vec3(0), true, Vec3(0, 1, 0)},
      {"side", Vec3(-2, 0, 0), Vec3(5, 0, 0), false, Vec3(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* ground = Box("ground", Vec3(0), Vec3(2, 1, 2), false);
    GameObject* ball = Make("ball", c.start);
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    Rigidbody* rb = Body(ball, 1, c.gravity);
    rb->SetVelocity(c.velocity);
    Step(60);
    Recorder* br = ball->GetComponent<Recorder>();
    Recorder* gr = ground->gameObject()->GetComponent<Recorder>();
    ASSERT_EQ(br->collisions.size(), 1u);
    ASSERT_EQ(gr->collisions.size(), 1u);
    const Collision& hit = br->collisions[0];
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_GE(glm::dot(hit.contacts[0].normal, c.expected), 0.99f);
    EXPECT_GE(glm::dot(gr->collisions[0].contacts[0].normal, -c.expected), 0.99f);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(gr->collisions[0].rigidbody, rb);
    Destroy(ground->gameObject());
    Destroy(ball);
    Step();
  }
}

// Contact friction is the product of both sides' friction (Bullet's rule); either side at 0
// lets a body pressed onto the ground slide on at its speed.
TEST_F(PhysicsTest, FrictionOfEitherSideSlowsASlidingBodyAndZeroLetsItSlide) {
  struct Case {
    float body, ground;
    bool keepsSpeed;
  };
  const Case cases[] = {{0.5f, 0.5f, false}, {0, 0.5f, true}, {0.5f, 0, true}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.body << " on " << c.ground);
    BoxCollider* ground = Box("ground", Vec3(0, -1, 0), Vec3(400, 2, 10), false);
    ground->friction = c.ground;
    EXPECT_EQ(BoxCollider().friction, 0.5f) << "Bullet's default";
    GameObject* g = Make("slider", Vec3(-150, 0.6f, 0));
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->center = Vec3(0, 1.05f, 0);
    cap->radius = 0.45f;
    cap->height = 2.1f;
    cap->friction = c.body;
    Rigidbody* rb = Body(g, 2.3f, true);
    rb->freezeRotation = true;
    Step(20);  // settled on the ground
    float x = g->transform().position().x;
    for (int i = 0; i < 50; ++i) {
      rb->SetVelocity(Vec3(50, rb->velocity().y, 0));  // kept up every step, as a runner does
      rb->AddForce(Vec3(0, -200, 0), ForceMode::Acceleration);
      Step();
    }
    const float perStep = (g->transform().position().x - x) / 50;
    if (c.keepsSpeed)
      EXPECT_NEAR(perStep, 1.0f, 1e-4f);
    else
      EXPECT_LT(perStep, 0.99f);
    EXPECT_NEAR(g->transform().position().y, 0, 0.05f) << "on the ground all along";
    Destroy(ground->gameObject());
    Destroy(g);
    Step();
  }
}

// A small capsule on a long box: contacts must hold every step (no sinking, no throw-up, no
// tilted normal slowing it), as for the player on a track block hundreds of units long; over
// blocks laid end to end the next block's front edge must not catch it. A capsule lying on its
// side rests on both ends.
TEST_F(PhysicsTest, CapsuleRunsLevelOverLongBoxesAndRestsOnItsSide) {
  struct Case {
    float length;
    int pieces;
    int direction;
    float speed;
  };
  const Case cases[] = {{40, 1, 1, 0}, {400, 1, 1, 50}, {2000, 1, 1, 50}, {40, 10, 1, 50}, {2000, 1, 0, 0}, {60, 1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pieces << " x " << c.length << " long, capsule axis " << c.direction);
    std::vector<GameObject*> ground;
    for (int k = 0; k < c.pieces; ++k)
      ground.push_back(Box("ground", Vec3(c.length * (k + 0.5f) - 20, -1, 0), Vec3(c.length, 2, 24), false)->gameObject());
    GameObject* g = Make("runner", Vec3(0, 0.05f, 0));
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->direction = c.direction;
    cap->radius = 0.45f;
    cap->height = 2.1f;
    const float bottom = c.direction == 1 ? 1.05f : 0.45f;
    cap->center = Vec3(0, bottom, 0);
    cap->friction = 0;
    Rigidbody* rb = Body(g, 2.3f, true);
    rb->drag = 0.35f;
    rb->freezeRotation = c.direction == 1;
    float low = 0, high = 0, slow = 1, fast = 0;
    for (int i = 0; i < 300; ++i) {
      const float x = g->transform().position().x;
      rb->SetVelocity(Vec3(c.speed, rb->velocity().y, 0));
      rb->AddForce(Vec3(0, -200, 0), ForceMode::Acceleration);
      Step();
      if (i < 5) continue;  // settling
      low = std::min(low, g->transform().position().y);
      high = std::max(high, g->transform().position().y);
      const float adv = (g->transform().position().x - x) / (c.speed > 0 ? c.speed * 0.02f * (1 - 0.35f * 0.02f) : 1);
      slow = std::min(slow, adv);
      fast = std::max(fast, adv);
    }
    EXPECT_GT(low, -0.02f);
    EXPECT_LT(high, 0.02f);
    if (c.speed > 0) {
      EXPECT_GT(slow, 0.9995f);
      EXPECT_LT(fast, 1.0005f);
    }
    for (GameObject* b : ground) Destroy(b);
    Destroy(g);
    Step();
  }
}

// Two level blocks meet; a runner whose round foot has stopped a hair short of the
// seam (beside the next block's front face, level with its top) must carry on over it at
// full speed, not stand at that block's front edge.
TEST_F(PhysicsTest, CapsuleCrossesTheSeamOfLevelBlocksFromAnyStart) {
  const float gaps[] = {0, 0.0002f, 0.001f, 0.004f, 0.02f, 0.2f};
  const float seam = 9070;  // far out, where a float's step is about a thousandth
  for (float gap : gaps) {
    SCOPED_TRACE(testing::Message() << "foot " << gap << " short of the seam");
    // Laid out as the track blocks are: the box off its object's origin.
    BoxCollider* first = Box("ground", Vec3(seam - 40, 0, 0), Vec3(40, 2, 24), false);
    BoxCollider* next = Box("ground", Vec3(seam, 0, 0), Vec3(40, 2, 24), false);
    first->center = next->center = Vec3(20, -1, 0);
    GameObject* a = first->gameObject();
    GameObject* b = next->gameObject();
    GameObject* g = Make("runner", Vec3(seam - 0.45f - gap, 0, 0));
    g->transform().SetEulerAngles(Vec3(0, 110, 0));  // turned while steering
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->radius = 0.45f;
    cap->height = 2.1f;
    cap->center = Vec3(0, 1.05f, 0);
    cap->friction = 0;
    Rigidbody* rb = Body(g, 2.3f, true);
    rb->freezeRotation = true;
    for (int i = 0; i < 20; ++i) {
      rb->SetVelocity(Vec3(50, rb->velocity().y, 0));
      rb->AddForce(Vec3(0, -200, 0), ForceMode::Acceleration);
      Step();
    }
    EXPECT_GT(g->transform().position().x, seam + 18.5f) << "a unit a step";
    EXPECT_NEAR(g->transform().position().y, 0, 0.05f);
    Destroy(a);
    Destroy(b);
    Destroy(g);
    Step();
  }
}

// A body falling many times its own size in one step still stops on what it meets: dropped
// from 50 units with the player's extra fall acceleration, it comes down at about three units
// a step onto a block two units thick.
TEST_F(PhysicsTest, FastFallingBodiesLandOnThinBlocks) {
  struct Case {
    const char* shape;
    float extraFall;
  };
  const Case cases[] = {{"sphere", 200}, {"capsule", 200}, {"box", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " with extra fall " << c.extraFall);
    BoxCollider* block = Box("block", Vec3(0, -1, 0), Vec3(40, 2, 24), false);
    GameObject* g = Make("faller", Vec3(0, 50, 0));
    float bottom = 0;
    if (std::string(c.shape) == "sphere") {
      g->AddComponent<SphereCollider>()->radius = 0.25f;
      bottom = 0.25f;
    } else if (std::string(c.shape) == "capsule") {
      auto* cap = g->AddComponent<CapsuleCollider>();
      cap->radius = 0.45f;
      cap->height = 2.1f;
      cap->center = Vec3(0, 1.05f, 0);
    } else {
      g->AddComponent<BoxCollider>()->size = Vec3(0.5f);
      bottom = 0.25f;
    }
    Rigidbody* rb = Body(g, 2.3f, true);
    rb->drag = 0.35f;
    rb->freezeRotation = true;
    float fastest = 0, lowest = 50;
    for (int i = 0; i < 400; ++i) {
      const float y = g->transform().position().y;
      if (c.extraFall > 0) rb->AddForce(Vec3(0, -c.extraFall, 0), ForceMode::Acceleration);
      Step();
      fastest = std::max(fastest, y - g->transform().position().y);
      lowest = std::min(lowest, g->transform().position().y);
    }
    EXPECT_GT(fastest, 1.0f) << "fell faster than a unit a step";
    EXPECT_GT(lowest, bottom - 0.1f) << "no visible sinking on landing";
    EXPECT_NEAR(g->transform().position().y, bottom, 0.05f) << "resting on the block";
    EXPECT_EQ(g->GetComponent<Recorder>()->collisions.size(), 1u);
    Destroy(block->gameObject());
    Destroy(g);
    Step();
  }
}

// A trigger keeps nothing of its shape between steps; made solid, it must stand where it is
// now, at its size now, not where it was when it became a trigger.
TEST_F(PhysicsTest, TriggerMadeSolidStandsWhereAndAsLargeAsItIsNow) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider*)> change;  // while a trigger
    Vec3 drop;  // where a ball falls that only the changed block is under
  };
  const Case cases[] = {
      {"moved", [](BoxCollider* b) { b->transform().SetPosition(Vec3(10, 0, 0)); }, Vec3(10, 1.2f, 0)},
      {"grown", [](BoxCollider* b) { b->size = Vec3(4, 1, 4); }, Vec3(1.5f, 1.2f, 0)},
      {"scaled", [](BoxCollider* b) { b->transform().SetLocalScale(Vec3(4, 1, 4)); }, Vec3(1.5f, 1.2f, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* block = Box("block", Vec3(0), Vec3(1), true);
    Step(2);
    c.change(block);
    Step(2);
    block->isTrigger = false;
    Step();
    GameObject* ball = Sphere("ball", c.drop, 0.5f, false)->gameObject();
    Body(ball, 1, true);
    Step(20);
    const auto& hits = ball->GetComponent<Recorder>()->collisions;
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider, block);
    ASSERT_FALSE(hits.front().contacts.empty());
    EXPECT_NEAR(hits.front().contacts.front().point.y, 0.5f, 0.1f) << "on the top of the block";
    EXPECT_GT(ball->transform().position().y, 0.7f) << "resting on it";
    Destroy(block->gameObject());
    Destroy(ball);
    Step();
    Take();
  }
}

TEST_F(PhysicsTest, SolidsWithoutDynamicBodyDoNotCollide) {
  Box("a", Vec3(0), Vec3(1), false);
  GameObject* b = Box("b", Vec3(0.5f, 0, 0), Vec3(1), false)->gameObject();
  Body(b, 1, false)->isKinematic = true;
  Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, WorldGoesWithItsEngine) {
  Box("a", Vec3(0), Vec3(1), false);
  Body(Make("b", Vec3(0, 3, 0)), 1, true);
  Step();
  EXPECT_EQ(PhysicsWorld::Get().bulletObjectCount(), 2u);
  engine_.reset();  // destroys the scene, then the world; ASan checks the rest
  engine_ = std::make_unique<Engine>();
  EXPECT_EQ(PhysicsWorld::Find(), nullptr);
}

}  // namespace
}  // namespace physics_test
