#pragma once
// Triangle meshes of the primitives, in a unit box centred on the origin (the renderer
// scales them by MeshRenderer::size). Positions only: the shader shades each face flat from
// the screen-space derivatives, so faces need no normals of their own.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct PrimitiveMesh {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;  // triangles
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
