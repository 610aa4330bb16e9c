/*
 * Makes a mesh component's shape and material settings readable and writable by field name. Both
 * constructors call the registration, which fills the shared table on the first call and returns
 * at once on later ones. Shape fields bind straight to public members, while material fields go
 * through lambdas, because the material is private and reached by `material()`. One name table
 * serves both directions of the primitive's conversion.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/fields.h"

namespace engine {
namespace {
struct PrimitiveName {
  PrimitiveType type;
  const char* name;
};
// A type without a row here would be refused by name and reported as "box".
constexpr PrimitiveName kPrimitiveNames[] = {
    {PrimitiveType::Box, "box"},         {PrimitiveType::Sphere, "sphere"}, {PrimitiveType::Cylinder, "cylinder"},
    {PrimitiveType::Capsule, "capsule"}, {PrimitiveType::Cone, "cone"},     {PrimitiveType::Torus, "torus"},
    {PrimitiveType::Plane, "plane"},
};

// Tweens step these every frame: by property id, not by name.
void MaterialColor(FieldTable& t, const std::string& field, const std::string& prop) {
  // Looked up once and captured by value: the lambdas outlive this call, so they must not hold
  // `prop`, a reference.
  int id = Material::PropertyToID(prop);
  t.Property<MeshRenderer, Vec4>(
      field, [id](const MeshRenderer& r) { return r.material().GetColor(id); },
      [id](MeshRenderer& r, Vec4 v) { r.material().SetColor(id, v); });
}
void MaterialFloat(FieldTable& t, const std::string& field, const std::string& prop) {
  int id = Material::PropertyToID(prop);
  t.Property<MeshRenderer, float>(
      field, [id](const MeshRenderer& r) { return r.material().GetFloat(id); },
      [id](MeshRenderer& r, float v) { r.material().SetFloat(id, v); });
}
void MaterialFlag(FieldTable& t, const std::string& field, bool Material::*flag) {
  t.Property<MeshRenderer, bool>(
      field, [flag](const MeshRenderer& r) { return r.material().*flag; },
      [flag](MeshRenderer& r, bool v) { r.material().*flag = v; });
}
}  // namespace

// Matches exactly, case included. On failure `*out` keeps its value, which the "mesh" setter
// relies on.
bool ParsePrimitiveType(const std::string& name, PrimitiveType* out) {
  for (const PrimitiveName& p : kPrimitiveNames)
    if (name == p.name) {
      *out = p.type;
      return true;
    }
  return false;
}

const char* PrimitiveTypeName(PrimitiveType type) {
  for (const PrimitiveName& p : kPrimitiveNames)
    if (p.type == type) return p.name;
  // The fallback keeps the result non-null, as the "mesh" getter builds a std::string from it.
  return "box";
}

MeshRenderer::MeshRenderer() { RegisterRenderFields(); }

MeshRenderer::MeshRenderer(PrimitiveType type, const Vec3& s, const Vec4& color)
    : primitive(type), size(s), material_(color) {
  RegisterRenderFields();
}

void RegisterRenderFields() {
  static bool done = false;
  if (done) return;
  done = true;
  FieldTable& t = FieldRegistry::For<MeshRenderer>();
  // The setter drops the parse result: writing "cube" to a sphere leaves it a sphere.
  t.Property<MeshRenderer, std::string>(
      "mesh", [](const MeshRenderer& r) { return std::string(PrimitiveTypeName(r.primitive)); },
      [](MeshRenderer& r, std::string v) { ParsePrimitiveType(v, &r.primitive); });
  t.Member("size", &MeshRenderer::size);
  t.Member("center", &MeshRenderer::center);
  t.Member("tubeRadius", &MeshRenderer::tubeRadius);
  t.Member("segments", &MeshRenderer::segments);
  MaterialColor(t, "color", "_Color");
  MaterialColor(t, "mainColor", "_MainColor");
  MaterialFloat(t, "cutoff", "_Cutoff");
  MaterialFloat(t, "brightness", "_Brightness");
  MaterialFlag(t, "transparent", &Material::transparent);
  MaterialFlag(t, "unlit", &Material::unlit);
  MaterialFlag(t, "doubleSided", &Material::doubleSided);
  MaterialFlag(t, "seeThrough", &Material::seeThrough);
}

}  // namespace engine
