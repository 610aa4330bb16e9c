/*
 * Pins down the rotation conventions other code depends on: the direction of positive yaw, the
 * order of Euler axes and the ranges angles read back in. Rotations are mostly compared by the
 * vectors they produce, within a tolerance, because different quaternions can stand for the same
 * turn.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace engine;

namespace {
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, YawOfNinetyTurnsForwardToRunDirection) {
  Quat q = Euler(0, 90, 0);
  ExpectVec(q * Vec3(0, 0, 1), Vec3(1, 0, 0));
  // A yaw of +90 maps (x, y, z) to (z, y, -x), so x = -0.1 comes out as z = 0.1.
  ExpectVec(q * Vec3(-0.1f, 10.18f, -19.12f), Vec3(-19.12f, 10.18f, 0.1f));
}

TEST(Math, EulerComposesZThenXThenY) {
  Vec3 e(30, 45, 60);
  // The rightmost factor acts on the vector first, hence z, x, y.
  Quat expected = AngleAxis(45, kUp) * AngleAxis(30, kRight) * AngleAxis(60, kForward);
  Vec3 v(0.3f, -0.7f, 2.0f);
  ExpectVec(Euler(e) * v, expected * v);
}

TEST(Math, EulerReadsBackInCanonicalRanges) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}},  {{10, 370, -20}, {10, 10, -20}},
      {{-30, 200, 170}, {-30, 200, 170}}, {{45, 0, 180}, {45, 0, 180}},
  };
  for (const Case& c : cases) {
    Vec3 back = ToEuler(Euler(c.in));
    ExpectVec(Euler(back) * Vec3(0.2f, 0.5f, 1.0f), Euler(c.in) * Vec3(0.2f, 0.5f, 1.0f));
    ExpectVec(back, c.out, 0.05f);
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
}

TEST(Math, LookAndFromToRotations) {
  ExpectVec(LookRotation(Vec3(1, 0, 0)) * kForward, Vec3(1, 0, 0));
  ExpectVec(LookRotation(Vec3(0, 0, -1)) * kUp, Vec3(0, 1, 0));
  ExpectVec(FromToRotation(Vec3(0, 1, 0), Vec3(1, 0, 0)) * Vec3(0, 1, 0), Vec3(1, 0, 0));
  // Opposite vectors have a zero cross product, so the rotation axis must be chosen another way.
  ExpectVec(FromToRotation(Vec3(0, 0, 1), Vec3(0, 0, -1)) * Vec3(0, 0, 1), Vec3(0, 0, -1));
  EXPECT_NEAR(Angle(QuatIdentity(), Euler(0, 90, 0)), 90.0f, 1e-2f);
  EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-3f);
  Quat half = Slerp(QuatIdentity(), Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(ToEuler(half).y, 45.0f, 1e-2f);
}
