#pragma once
// Collider shapes placed in the world, and the exact tests the trigger pass, ray casts and
// ClosestPoint run on them. Kept apart from Bullet: triggers never enter Bullet's world.
#include "engine/core/math.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// A shape in world space. Sphere: center, radius. Box: center, axes, halfExtents.
// Capsule: the segment p0-p1 (center is its middle) and radius.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 halfExtents{0, 0, 0};
  float radius = 0;
  Vec3 p0{0, 0, 0}, p1{0, 0, 0};

  static WorldShape Sphere(const Vec3& c, float r);
  static WorldShape Box(const Vec3& c, const Quat& rotation, const Vec3& halfExtents);
  static WorldShape Capsule(const Vec3& a, const Vec3& b, float r);

  Aabb Bounds() const;
  WorldShape Translated(const Vec3& d) const;
  // The smallest extent across the shape: a move shorter than half of it cannot skip it.
  float Thickness() const;
  // The point of the shape nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
};

bool Overlap(const WorldShape& a, const WorldShape& b);

// First hit of the ray origin + t * dir (dir unit length) with t in [0, maxDistance]. A ray
// that starts inside the shape hits at distance 0 with the normal opposing dir.
bool RayCast(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& t, Vec3& normal);

// Helpers shared with tests.
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);

}  // namespace engine
