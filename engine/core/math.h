#pragma once
// Vector maths on glm with the game's conventions: y up, +x the run direction, z lateral.
// Euler angles (x, y, z) in degrees compose as Ry * Rx * Rz: z first, then x, then y.
// Forward is (0, 0, 1), right (1, 0, 0), up (0, 1, 0) in an object's own frame.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};

Quat QuatIdentity();
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation from Euler degrees, applied z first, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler degrees of a rotation: x and z in (-180, 180], y in [0, 360).
Vec3 ToEuler(const Quat& q);
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);      // degrees between two rotations
float Angle(const Vec3& a, const Vec3& b);      // degrees between two directions
Vec3 Rotate(const Quat& q, const Vec3& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
bool NearlyEqual(float a, float b, float eps = 1e-4f);

}  // namespace engine
