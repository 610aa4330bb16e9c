/*
 * Checks physics queries against geometry worked out by hand: raycasts, a sphere overlap count,
 * closest points and overlap between pairs of shapes. The PhysicsTest cases place colliders and
 * query them with no Step in between, so a query has to see sizes and transforms as they were just
 * set. The last test needs no scene and passes WorldShape values straight to Overlap.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOfEachShape) {
  Sphere("sphere", Vec3(0, 0, 10), 1, false);
  Box("box", Vec3(3, 0, 10), Vec3(2, 2, 2), false);
  auto* cap = Make("capsule", Vec3(6, 0, 10))->AddComponent<CapsuleCollider>();
  // Height and axis keep their defaults; the downward ray from y 5 expects to hit after 4, so the
  // top must lie at y 1.
  cap->radius = 0.5f;
  struct Case {
    Vec3 origin, dir;
    const char* name;
    float distance;
    Vec3 normal;
  };
  // Distances run from the origin to the near surface: the box centred at z 10 with half depth 1
  // is hit at 9, the capsule of radius 0.5 at 9.5. The second ray has a direction of length 2 and
  // still expects 9, so distance is in world units and not in multiples of dir.
  const Case cases[] = {
      {Vec3(0, 0, 0), Vec3(0, 0, 1), "sphere", 9, Vec3(0, 0, -1)},
      {Vec3(3, 0.5f, 0), Vec3(0, 0, 2), "box", 9, Vec3(0, 0, -1)},
      {Vec3(3, 5, 10), Vec3(0, -1, 0), "box", 4, Vec3(0, 1, 0)},
      {Vec3(6, 0.3f, 0), Vec3(0, 0, 1), "capsule", 9.5f, Vec3(0, 0, -1)},
      {Vec3(6, 5, 10), Vec3(0, -1, 0), "capsule", 4, Vec3(0, 1, 0)},
      {Vec3(-9, 0, 10), Vec3(1, 0, 0), "sphere", 8, Vec3(-1, 0, 0)},  // first of three in a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.distance));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
    // The hit point must agree with the distance along the normalised direction.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0, 1e-3f);
  }
  RaycastHit hit;
  // The sphere's near side is at 9, just past the limit of 8.5.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 8.5f)) << "beyond the range";
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 1, 0), hit)) << "nothing above";
}

TEST_F(PhysicsTest, RaycastHonoursLayerMaskAndTriggers) {
  // Three spheres in line on layers 3, 4 and 5, so each raycast below shows by the name it returns
  // which ones were passed over.
  Sphere("trigger", Vec3(0, 0, 5), 1, true, 3);
  Sphere("near", Vec3(0, 0, 10), 1, false, 4);
  Sphere("far", Vec3(0, 0, 15), 1, false, 5);
  RaycastHit hit;
  // With default arguments triggers count as hits, so the nearest sphere wins although it is a
  // trigger.
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "trigger");
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, Physics::kInfinity, Physics::kAllLayers, false));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  // Only the bit of layer 5 is set, so both nearer spheres are skipped.
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, Physics::kInfinity, 1u << 5));
  EXPECT_EQ(hit.collider->gameObject()->name(), "far");
  // The query covers z 5.5 to 9.5. It meets the trigger (4 to 6) and the near sphere (9 to 11) but
  // not the far one, which starts at 14.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 7.5f), 2, Physics::kAllLayers).size(), 2u);
}

TEST_F(PhysicsTest, ClosestPointFollowsShapeRotationAndScale) {
  GameObject* g = Make("box", Vec3(10, 0, 0));
  auto* box = g->AddComponent<BoxCollider>();
  box->size = Vec3(2, 2, 2);
  box->center = Vec3(0, 1, 0);
  g->transform().SetLocalScale(Vec3(2, 1, 1));
  // Scale makes the half extents 2, 1, 1, and the quarter turn about y then swaps x and z. In the
  // world the box spans x 9 to 11, y 0 to 2 and z -2 to 2.
  g->transform().SetEulerAngles(Vec3(0, 90, 0));
  auto* cap = Make("capsule", Vec3(0))->AddComponent<CapsuleCollider>();
  cap->direction = 0;
  // Height includes both round ends: 4 less two radii of 1 leaves a core from x -1 to 1, with the
  // tips at x -2 and 2.
  cap->height = 4;
  cap->radius = 1;
  struct Case {
    Collider* c;
    Vec3 p, expected;
  };
  const Case cases[] = {
      {box, Vec3(10, 1, 0), Vec3(10, 1, 0)},   // inside: the point itself
      {box, Vec3(10, 5, 0), Vec3(10, 2, 0)},   // above the raised centre
      {box, Vec3(10, 1, 5), Vec3(10, 1, 2)},   // local x (scaled 2) now lies along world z
      {box, Vec3(15, 1, 0), Vec3(11, 1, 0)},
      {cap, Vec3(0, 5, 0), Vec3(0, 1, 0)},
      {cap, Vec3(5, 0, 0), Vec3(2, 0, 0)},     // the rounded end
      {cap, Vec3(1, 3, 0), Vec3(1, 1, 0)},  // over the end of the cylinder part
  };
  for (const Case& c : cases) {
    Vec3 got = c.c->ClosestPoint(c.p);
    EXPECT_NEAR(glm::length(got - c.expected), 0, 1e-4f) << got.x << "," << got.y << "," << got.z;
  }
}

TEST(PhysicsShapes, OverlapTestsAgreeWithGeometry) {
  Quat turned = Euler(0, 45, 0);
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // Near misses and near hits on either side of the limit; exact touching counts as overlap. A box
  // with half extent 1 turned by 45 degrees reaches 1.414 along x, past the other box's face at
  // 1.3. The sphere at 1.5, 1.5 is 0.707 from the corner, within its radius of 0.8, while at 1.7,
  // 1.7 it is 0.99 away.
  const Case cases[] = {
      {"spheres touching", WorldShape::Sphere(Vec3(0), 1), WorldShape::Sphere(Vec3(2, 0, 0), 1), true},
      {"spheres apart", WorldShape::Sphere(Vec3(0), 1), WorldShape::Sphere(Vec3(2.01f, 0, 0), 1), false},
      {"sphere by box corner", WorldShape::Sphere(Vec3(1.5f, 1.5f, 0), 0.8f), WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)), true},
      {"sphere off box corner", WorldShape::Sphere(Vec3(1.7f, 1.7f, 0), 0.8f), WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)), false},
      {"turned box reaches further", WorldShape::Box(Vec3(0), turned, Vec3(1)), WorldShape::Box(Vec3(2.3f, 0, 0), Quat(1, 0, 0, 0), Vec3(1)), true},
      {"turned boxes edge gap", WorldShape::Box(Vec3(0), turned, Vec3(1)), WorldShape::Box(Vec3(2.4f, 0, 2.4f), turned, Vec3(1)), false},
      {"capsule across box", WorldShape::Capsule(Vec3(-5, 1.4f, 0), Vec3(5, 1.4f, 0), 0.5f), WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)), true},
      {"capsule over box", WorldShape::Capsule(Vec3(-5, 1.6f, 0), Vec3(5, 1.6f, 0), 0.5f), WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)), false},
      {"crossed capsules", WorldShape::Capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.3f), WorldShape::Capsule(Vec3(0, 0.5f, -1), Vec3(0, 0.5f, 1), 0.3f), true},
      {"parallel capsules", WorldShape::Capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.3f), WorldShape::Capsule(Vec3(-1, 0.7f, 0), Vec3(1, 0.7f, 0), 0.3f), false},
      {"sphere by capsule end", WorldShape::Sphere(Vec3(1.5f, 0, 0), 0.3f), WorldShape::Capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.3f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on the order of the arguments, which matters most for pairs of
    // different shapes.
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

}  // namespace
}  // namespace physics_test
