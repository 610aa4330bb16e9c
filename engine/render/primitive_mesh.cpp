#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kShapeSteps = 20;  // torus tube proportions are quantised to 1/20
// KeyFor takes a logarithm to this base and BuildPrimitive raises it again, so both must use the
// same value.
constexpr float kCapsuleStep = 1.15f;

// A surface of revolution around y from a profile of (radius, y) points, bottom to top.
void Lathe(PrimitiveMesh& m, const std::vector<Vec2>& profile, int segments) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const Vec2& p : profile)
    for (int s = 0; s < segments; ++s) {
      float a = 2 * kPi * s / segments;
      m.positions.push_back(Vec3(p.x * std::cos(a), p.y, p.x * std::sin(a)));
    }
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(r * segments + s);
      uint32_t b = base + static_cast<uint32_t>(r * segments + (s + 1) % segments);
      uint32_t c = a + segments, d = b + segments;
      // Skip the degenerate half of quads that meet at a pole.
      if (profile[r].x > 1e-6f) m.indices.insert(m.indices.end(), {a, d, b});
      if (profile[r + 1].x > 1e-6f) m.indices.insert(m.indices.end(), {a, c, d});
    }
}

// A flat disc closing a lathe at height y, facing up or down.
void Cap(PrimitiveMesh& m, float radius, float y, int segments, bool up) {
  uint32_t centre = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back(Vec3(0, y, 0));
  for (int s = 0; s < segments; ++s) {
    float a = 2 * kPi * s / segments;
    m.positions.push_back(Vec3(radius * std::cos(a), y, radius * std::sin(a)));
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = centre + 1 + s, b = centre + 1 + (s + 1) % segments;
    if (up)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

// Makes the last corner of every triangle a vertex that ends no other triangle (turning the
// triangle's corners round, which keeps its winding, or else adding a copy of a corner) and
// gives it the face's normal.
void GiveEachFaceItsCorner(PrimitiveMesh& m) {
  std::vector<bool> taken(m.positions.size(), false);
  m.normals.assign(m.positions.size(), Vec3(0));
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t* tri = &m.indices[t];
    Vec3 a = m.positions[tri[0]], b = m.positions[tri[1]], c = m.positions[tri[2]];
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    n = len > 0 ? n / len : Vec3(0);
    if (taken[tri[2]]) {
      if (!taken[tri[0]]) {
        std::rotate(tri, tri + 1, tri + 3);  // (a, b, c) -> (b, c, a)
      } else if (!taken[tri[1]]) {
        std::rotate(tri, tri + 2, tri + 3);  // (a, b, c) -> (c, a, b)
      } else {
        m.positions.push_back(m.positions[tri[2]]);
        m.normals.push_back(Vec3(0));
        taken.push_back(false);
        tri[2] = static_cast<uint32_t>(m.positions.size() - 1);
      }
    }
    taken[tri[2]] = true;
    m.normals[tri[2]] = n;
  }
}

void Box(PrimitiveMesh& m) {
  static const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& f : n) {
    // u must not be parallel to the normal f, or the cross product below would be zero. With this
    // choice u x v equals f, so the corners run counter-clockwise seen from outside.
    Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 v = glm::cross(f, u);
    uint32_t b = static_cast<uint32_t>(m.positions.size());
    for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
      m.positions.push_back((f + u * c.x + v * c.y) * 0.5f);
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
}
}  // namespace

PrimitiveKey KeyFor(const MeshRenderer& r) {
  PrimitiveKey k;
  k.type = r.primitive;
  k.segments = std::clamp(r.segments, 3, 48);
  // The floor keeps the divisions below finite when x and z are both zero.
  float d = std::max(1e-4f, std::max(r.size.x, r.size.z));
  if (r.primitive == PrimitiveType::Capsule) {
    // Proportions in steps of 15 %: caps stay round within a few percent, and capsules of
    // similar shape share one mesh (one draw call).
    float ratio = std::clamp(r.size.y / d, 1.0f, 10.0f);
    // A capsule 1 wide and 2 high has ratio 2, and log 2 / log 1.15 is about 4.96, so shape is 5.
    // BuildPrimitive gets back 1.15^5, about 2.01.
    k.shape = static_cast<int>(std::lround(std::log(ratio) / std::log(kCapsuleStep)));
  } else if (r.primitive == PrimitiveType::Torus) {
    // A tubeRadius of 0.15 on a diameter of 1 gives 0.15 * 20 * 2 = 6, which BuildPrimitive turns
    // back into 6 / 20 * 0.5 = 0.15.
    k.shape = std::clamp(static_cast<int>(std::lround(r.tubeRadius / d * kShapeSteps * 2)), 1, kShapeSteps - 1);
  } else {
    k.shape = 0;
  }
  // These two ignore the segment count, so a fixed value lets them share a mesh whatever the
  // renderer asks for.
  if (r.primitive == PrimitiveType::Box || r.primitive == PrimitiveType::Plane) k.segments = 4;
  return k;
}

Vec3 PrimitiveScale(const MeshRenderer& r) {
  if (r.primitive == PrimitiveType::Torus) {
    // The ring lies flat; its height follows the tube, so it scales with the diameter.
    float d = std::max(r.size.x, r.size.z);
    // size.y plays no part for a torus. With diameter 2 and tubeRadius 0.15 the unit tube is
    // 0.075, and scaling y by 2 restores 0.15.
    return Vec3(r.size.x, d, r.size.z);
  }
  return r.size;
}

PrimitiveMesh BuildPrimitive(const PrimitiveKey& key) {
  PrimitiveMesh m;
  int seg = key.segments;
  switch (key.type) {
    case PrimitiveType::Box:
      Box(m);
      break;
    case PrimitiveType::Plane:
      m.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
      m.indices = {0, 2, 1, 0, 3, 2};
      break;
    case PrimitiveType::Sphere: {
      std::vector<Vec2> prof;
      int rings = std::max(2, seg / 2);
      for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * i / rings;
        prof.push_back(Vec2(0.5f * std::cos(a), 0.5f * std::sin(a)));
      }
      prof.front().x = prof.back().x = 0;
      Lathe(m, prof, seg);
      break;
    }
    case PrimitiveType::Cylinder:
      Lathe(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, seg);
      Cap(m, 0.5f, -0.5f, seg, false);
      Cap(m, 0.5f, 0.5f, seg, true);
      break;
    case PrimitiveType::Cone:
      Lathe(m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, seg);
      Cap(m, 0.5f, -0.5f, seg, false);
      break;
    case PrimitiveType::Capsule: {
      // In the unit box: total height 1, so the caps' radius is half of 1 / (height / diameter).
      float ratio = std::pow(kCapsuleStep, static_cast<float>(key.shape));
      float r = 0.5f / ratio;
      float half = 0.5f - r;
      std::vector<Vec2> prof;
      int rings = std::max(2, seg / 4);
      for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi / 2 * i / rings;
        prof.push_back(Vec2(0.5f * std::cos(a), -half + r * std::sin(a)));
      }
      for (int i = 0; i <= rings; ++i) {
        float a = kPi / 2 * i / rings;
        prof.push_back(Vec2(0.5f * std::cos(a), half + r * std::sin(a)));
      }
      prof.front().x = prof.back().x = 0;
      Lathe(m, prof, seg);
      break;
    }
    case PrimitiveType::Torus: {
      float tube = static_cast<float>(key.shape) / kShapeSteps * 0.5f;  // radius in the unit box
      tube = std::min(tube, 0.45f);
      float ringR = 0.5f - tube;
      int tubeSeg = std::max(3, seg / 2);
      uint32_t base = static_cast<uint32_t>(m.positions.size());
      for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * i / seg;
        for (int j = 0; j < tubeSeg; ++j) {
          float b = 2 * kPi * j / tubeSeg;
          float rr = ringR + tube * std::cos(b);
          m.positions.push_back(Vec3(rr * std::cos(a), tube * std::sin(b), rr * std::sin(a)));
        }
      }
      for (int i = 0; i < seg; ++i)
        for (int j = 0; j < tubeSeg; ++j) {
          uint32_t a = base + i * tubeSeg + j, b = base + ((i + 1) % seg) * tubeSeg + j;
          uint32_t c = base + i * tubeSeg + (j + 1) % tubeSeg, d = base + ((i + 1) % seg) * tubeSeg + (j + 1) % tubeSeg;
          m.indices.insert(m.indices.end(), {a, d, b, a, c, d});
        }
      break;
    }
  }
  m.closed = key.type != PrimitiveType::Plane;
  GiveEachFaceItsCorner(m);
  return m;
}

}  // namespace engine
