#pragma once
// Triangle meshes of the primitives, in a unit box centred on the origin (the renderer
// scales them by MeshRenderer::size). Every triangle winds counter-clockwise seen from
// outside, so the closed ones can drop their back faces. Each face is shaded flat: the last
// corner of every triangle is a vertex of its own that carries the face's normal, which the
// vertex stage lights once for the whole face (the other corners may be shared).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct PrimitiveMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // per vertex: the unit normal of the face it ends (else 0)
  std::vector<uint32_t> indices;  // triangles
  bool closed = false;            // a solid's surface: no back face is ever seen from outside
};

// Which generated mesh a renderer needs: capsules keep round caps and tori their tube
// thickness whatever the size, so those shapes depend on the proportions too.
struct PrimitiveKey {
  PrimitiveType type = PrimitiveType::Box;
  int segments = 12;
  int shape = 0;  // quantised proportion (capsule height/diameter, torus tube/diameter)
  bool operator==(const PrimitiveKey& o) const { return type == o.type && segments == o.segments && shape == o.shape; }
};

PrimitiveKey KeyFor(const MeshRenderer& r);
PrimitiveMesh BuildPrimitive(const PrimitiveKey& key);
// The scale that takes the unit mesh of KeyFor(r) to the renderer's size.
Vec3 PrimitiveScale(const MeshRenderer& r);

}  // namespace engine
