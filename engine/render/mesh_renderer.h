#pragma once
// A low-poly mesh built from a primitive, drawn flat-shaded with its own material. Data only:
// the GL renderer reads it each frame, so this header works headless.
//
// Dimensions (`size`, in the object's frame, centred on `center`):
//   box       edge lengths x, y, z
//   sphere    diameters x, y, z (an ellipsoid when they differ)
//   cylinder, capsule, cone   diameters x and z, height y (the cone's tip points +y)
//   torus     outer diameters x and z; `tubeRadius` is the ring's thickness; it lies flat (y up)
//   plane     x and z extents, facing +y
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Torus, Plane };

// "box", "sphere", ... (lower case); false for an unknown name.
bool ParsePrimitiveType(const std::string& name, PrimitiveType* out);
const char* PrimitiveTypeName(PrimitiveType type);

// What the GL renderer worked out from a MeshRenderer for its last frame, kept with the
// component and used again while the transform's world stamp, the material's stamp, the
// renderer and the shape fields it was made from still hold: a scene that stands still costs
// a check and a copy per mesh. Only renderer.cpp reads it.
struct MeshDrawCache {
  uint64_t renderer = 0;  // which Renderer made it (its indices are its own)
  const void* transform = nullptr;  // a copied component starts again
  uint64_t worldStamp = 0, materialStamp = 0;
  PrimitiveType primitive{};
  Vec3 size{0}, center{0};
  float tubeRadius = 0;
  int segments = 0;
  bool transparent = false, unlit = false, seeThrough = false;
  // Results.
  bool shown = false;    // not wholly see-through
  bool blended = false;  // drawn in the transparent pass
  int mesh = -1, kind = -1;
  int openKind = -1;        // the kind with back faces drawn (the same as kind where none are dropped)
  float instance[24] = {};  // model matrix (centre and size applied), colour, params
  Vec4 sphere{0};           // world-space bounding sphere: centre and radius
};

class MeshRenderer : public ComponentT<MeshRenderer> {
 public:
  MeshRenderer();
  explicit MeshRenderer(PrimitiveType type, const Vec3& size = Vec3(1, 1, 1), const Vec4& color = Vec4(1, 1, 1, 1));

  PrimitiveType primitive = PrimitiveType::Box;
  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};
  float tubeRadius = 0.15f;  // torus only
  int segments = 12;         // around the axis; low poly by design

  // This renderer's own material (copied on Instantiate with the rest of the component).
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetMaterial(const Material& m) { material_ = m; }

  // Bounding box in the object's frame.
  Vec3 LocalBoundsMin() const { return center - size * 0.5f; }
  Vec3 LocalBoundsMax() const { return center + size * 0.5f; }

  MeshDrawCache& drawCache() const { return drawCache_; }

  const char* TypeName() const override { return "MeshRenderer"; }
  TrackedType Tracked() const override { return TrackedType::MeshRenderer; }

 private:
  Material material_;
  mutable MeshDrawCache drawCache_;
};

// Named fields for prefabs and tweens: "mesh" (primitive name), "size", "center", "tubeRadius",
// "segments", and the material's "color" (`_Color`), "mainColor" (`_MainColor`), "cutoff",
// "brightness", "transparent", "unlit", "doubleSided", "seeThrough". Idempotent.
void RegisterRenderFields();

}  // namespace engine
