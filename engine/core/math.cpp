/*
 * Builds, converts and compares rotations on top of glm, taking and returning angles in degrees.
 * Euler and ToEuler rely on the same order of axes, so a change to one needs the same change in
 * the other. LookRotation falls back on FromToRotation when its two inputs are parallel, and the
 * interpolations limit their factor to 0..1.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) {
  // The axis may have any length except zero, which cannot be normalised.
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(const Vec3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

namespace {
float WrapSigned(float deg) {  // to (-180, 180]
  // fmod keeps the sign and stays within (-360, 360), so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  float r = std::fmod(deg, 360.0f);
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}
float WrapPositive(float deg) {  // to [0, 360)
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
  // Matrix of R = Ry * Rx * Rz; m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // Row 1, column 2 of R is -sin(x).
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin would give NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Both atan2 calls below share a factor cos(x) in their arguments. It cancels out until x comes
  // within about 0.8 degrees of 90 or -90, where it is too close to zero to trust.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything in y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(WrapSigned(x * kRad2Deg), WrapPositive(y * kRad2Deg), WrapSigned(z * kRad2Deg));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 f = glm::normalize(from), t = glm::normalize(to);
  float d = glm::dot(f, t);
  if (d >= 1.0f - 1e-6f) return QuatIdentity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions have no unique axis, so take one perpendicular to f; kUp steps in when f
    // lies along kRight.
    Vec3 axis = glm::cross(kRight, f);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(kUp, f);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vec3 axis = glm::cross(f, t);
  // For an angle a between f and t, s is 2cos(a/2), so s / 2 is the quaternion's w and axis / s
  // has length sin(a/2). At 90 degrees s is 1.414 and w 0.707.
  float s = std::sqrt((1 + d) * 2);
  return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return QuatIdentity();
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) return FromToRotation(kForward, f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: images of right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped and the result stays within 0..180.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-8f || lb < 1e-8f) return 0;
  float d = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float MoveTowards(float current, float target, float maxDelta) {
  // Prevents overshoot: from 9 towards 10 with a step of 3 returns 10, not 12.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
bool NearlyEqual(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

}  // namespace engine
