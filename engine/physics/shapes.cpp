/*
 * Answers overlap, ray and nearest-point queries for spheres, oriented boxes and capsules already
 * placed in world space. The static makers fill a WorldShape, and the queries switch on its kind
 * and read the fields that kind uses. Overlap reduces a pair to a distance compared with the
 * radii, except for two boxes, which go through separating axes. The box code relies on unit,
 * mutually perpendicular axes and the ray code on a unit direction; neither is checked here.
 * Shapes that just touch count as overlapping.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Against a squared length, as in the segment functions, this makes anything shorter than about
// 0.001 count as a point.
constexpr float kEps = 1e-6f;

Vec3 ClosestPointOnBox(const WorldShape& b, const Vec3& p) {
  Vec3 d = p - b.center;
  Vec3 q = b.center;
  // Measures p along each box axis and clamps to the half extent, so a point inside maps to
  // itself. With half extents of 1 around the origin, (3, 0.5, 0) gives (1, 0.5, 0).
  for (int k = 0; k < 3; ++k) {
    float v = std::clamp(glm::dot(d, b.axis[k]), -b.halfExtents[k], b.halfExtents[k]);
    q += v * b.axis[k];
  }
  return q;
}

float DistSqToBox(const WorldShape& b, const Vec3& p) {
  Vec3 q = ClosestPointOnBox(b, p);
  Vec3 d = p - q;
  return glm::dot(d, d);
}

// Squared distance between a segment and a box. The distance to a convex set along a line
// is convex, so a ternary search over the segment parameter converges on the minimum.
float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const WorldShape& box) {
  float lo = 0, hi = 1;
  // Each round keeps two thirds of the interval, so about 29 rounds bring it under 1e-5 and 40 is
  // only a ceiling.
  for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (DistSqToBox(box, a + (b - a) * m1) < DistSqToBox(box, a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  float best = DistSqToBox(box, a + (b - a) * ((lo + hi) * 0.5f));
  // The search approaches an end of the segment without reaching it, so both ends are also
  // measured exactly.
  return std::min({best, DistSqToBox(box, a), DistSqToBox(box, b)});
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Separating axes: the three faces of each box and the nine edge cross products.
  float r[3][3], absR[3][3];
  Vec3 tw = b.center - a.center;
  // From here on everything is in a's frame: t is the offset between centers, and r[i][j] is the
  // cosine between axis i of a and axis j of b.
  Vec3 t(glm::dot(tw, a.axis[0]), glm::dot(tw, a.axis[1]), glm::dot(tw, a.axis[2]));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // When two edges are nearly parallel their cross product is almost zero, and rounding could
      // then report a false gap. The small addition makes the test lean towards overlap.
      absR[i][j] = std::fabs(r[i][j]) + kEps;
    }
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float ra = ea[i], rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // The boxes are apart if the center distance along the axis exceeds both projected half sizes.
    // Two aligned boxes with half extents of 1 and centers 2.1 apart on x give 2.1 > about 2, so
    // they are separate.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j], rb = eb[j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is a's axis i crossed with b's axis j. It is not normalized, which is harmless
      // because d, ra and rb all scale with its length.
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
  return true;
}

bool RaySphere(const Vec3& c, float rad, const Vec3& o, const Vec3& d, float& t) {
  // Solves |m + d * t| = rad for the nearer root; the quadratic term is 1 because d is a unit
  // vector. From (-3, 0, 0) along +x at a unit sphere on the origin, b = -3, cc = 8, disc = 1 and
  // t = 2. There is no distance limit, so callers apply their own.
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - rad * rad;
  if (cc <= 0) {
    t = 0;
    return true;
  }
  // The origin is outside by now, so a ray heading away from the center cannot hit.
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vec3& c, float r) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = c;
  s.radius = std::fabs(r);
  return s;
}

WorldShape WorldShape::Box(const Vec3& c, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  s.axis[0] = rotation * Vec3(1, 0, 0);
  s.axis[1] = rotation * Vec3(0, 1, 0);
  s.axis[2] = rotation * Vec3(0, 0, 1);
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

WorldShape WorldShape::Capsule(const Vec3& a, const Vec3& b, float r) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.p0 = a;
  s.p1 = b;
  // The trigger pass measures motion from center for each kind of shape, so a capsule must keep it
  // in step with p0 and p1.
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(r);
  return s;
}

Aabb WorldShape::Bounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
      return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Capsule:
      return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
    case ShapeKind::Box: {
      // The reach along a world axis is the sum of what each box axis contributes to it. A box
      // with half extents of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
      Vec3 e = glm::abs(axis[0]) * halfExtents.x + glm::abs(axis[1]) * halfExtents.y + glm::abs(axis[2]) * halfExtents.z;
      return {center - e, center + e};
    }
  }
  return {};
}

WorldShape WorldShape::Translated(const Vec3& d) const {
  WorldShape s = *this;
  s.center += d;
  s.p0 += d;
  s.p1 += d;
  return s;
}

float WorldShape::Thickness() const {
  if (kind == ShapeKind::Box) return 2 * std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  return 2 * radius;
}

Vec3 WorldShape::ClosestPoint(const Vec3& p) const {
  if (kind == ShapeKind::Box) return ClosestPointOnBox(*this, p);
  Vec3 c = kind == ShapeKind::Sphere ? center : ClosestPointOnSegment(p0, p1, p);
  Vec3 d = p - c;
  float len = glm::length(d);
  // Also keeps a zero len away from the division below.
  if (len <= radius) return p;
  return c + d * (radius / len);
}

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 < kEps) return a;
  // Clamping turns positions beyond an end into that end: from (0, 0, 0) to (4, 0, 0), the point
  // (6, 1, 0) gives 24 / 16 = 1.5, hence t = 1.
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    return glm::dot(r, r);
  }
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single best s, so 0 is taken and the steps below settle t and,
      // if t had to be clamped, s again.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped the earlier s is no longer the best one, so it is solved again for that
      // end of the second segment.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(diff, diff);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  // Order the pair so that each combination is written once.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlap(b, a);
  float rr = a.radius + b.radius;
  switch (a.kind) {
    case ShapeKind::Sphere:
      switch (b.kind) {
        case ShapeKind::Sphere: {
          Vec3 d = a.center - b.center;
          return glm::dot(d, d) <= rr * rr;
        }
        case ShapeKind::Box:
          return DistSqToBox(b, a.center) <= a.radius * a.radius;
        case ShapeKind::Capsule: {
          Vec3 d = a.center - ClosestPointOnSegment(b.p0, b.p1, a.center);
          return glm::dot(d, d) <= rr * rr;
        }
      }
      break;
    case ShapeKind::Box:
      if (b.kind == ShapeKind::Box) return BoxBox(a, b);
      return SegmentBoxDistanceSq(b.p0, b.p1, a) <= b.radius * b.radius;
    case ShapeKind::Capsule:
      return SegmentSegmentDistanceSq(a.p0, a.p1, b.p0, b.p1) <= rr * rr;
  }
  return false;
}

bool RayCast(const WorldShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& tOut, Vec3& normal) {
  // tOut and normal are written only on a hit.
  float t = 0;
  switch (s.kind) {
    case ShapeKind::Sphere: {
      if (!RaySphere(s.center, s.radius, o, d, t) || t > maxDistance) return false;
      Vec3 n = o + d * t - s.center;
      normal = t == 0 || glm::length(n) < kEps ? -d : glm::normalize(n);
      break;
    }
    case ShapeKind::Box: {
      // Slabs in the box's own frame.
      Vec3 lo = o - s.center;
      // Starting the interval at 0 and maxDistance rejects boxes behind the origin or out of reach
      // through the same tMin > tMax check.
      float tMin = 0, tMax = maxDistance;
      int hitAxis = -1;
      float hitSign = 0;
      for (int k = 0; k < 3; ++k) {
        float oo = glm::dot(lo, s.axis[k]), dd = glm::dot(d, s.axis[k]), h = s.halfExtents[k];
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // the pair sets no limit.
        if (std::fabs(dd) < kEps) {
          if (oo < -h || oo > h) return false;
          continue;
        }
        float t1 = (-h - oo) / dd, t2 = (h - oo) / dd;
        float sign = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          sign = 1;
        }
        if (t1 > tMin) {
          tMin = t1;
          hitAxis = k;
          hitSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
      }
      t = tMin;
      // No axis was recorded if the ray began inside or on the surface.
      normal = hitAxis < 0 ? -d : s.axis[hitAxis] * hitSign;
      break;
    }
    case ShapeKind::Capsule: {
      Vec3 c = ClosestPointOnSegment(s.p0, s.p1, o);
      if (glm::dot(o - c, o - c) <= s.radius * s.radius) {
        t = 0;
        normal = -d;
        break;
      }
      bool any = false;
      float best = 0;
      auto take = [&](float v) {
        if (!any || v < best) best = v;
        any = true;
      };
      float ts = 0;
      if (RaySphere(s.p0, s.radius, o, d, ts)) take(ts);
      if (RaySphere(s.p1, s.radius, o, d, ts)) take(ts);
      // The cylinder between the end caps.
      Vec3 ab = s.p1 - s.p0;
      float len = glm::length(ab);
      if (len > kEps) {
        Vec3 ax = ab / len;
        Vec3 m = o - s.p0;
        // Removing the part along the axis leaves a circle test in the plane across it. dp is
        // generally shorter than 1, so qa stays in the formula.
        Vec3 dp = d - ax * glm::dot(d, ax), mp = m - ax * glm::dot(m, ax);
        float qa = glm::dot(dp, dp), qb = glm::dot(dp, mp), qc = glm::dot(mp, mp) - s.radius * s.radius;
        float disc = qb * qb - qa * qc;
        // A ray along the axis can enter only through a cap, which the sphere tests cover.
        if (qa > kEps && disc >= 0) {
          float tc = (-qb - std::sqrt(disc)) / qa;
          float along = glm::dot(m + d * tc, ax);
          if (tc >= 0 && along >= 0 && along <= len) take(tc);
        }
      }
      if (!any || best > maxDistance) return false;
      t = best;
      Vec3 p = o + d * t;
      // The nearest point of the segment gives the right normal for both the caps and the side.
      Vec3 n = p - ClosestPointOnSegment(s.p0, s.p1, p);
      normal = glm::length(n) < kEps ? -d : glm::normalize(n);
      break;
    }
  }
  tOut = t;
  return true;
}

}  // namespace engine
