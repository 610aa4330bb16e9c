/*
 * Holds a polyline's points and converts them to world space when they are kept in the object's
 * frame. The constructor also registers the editable fields by name, once per process, when the
 * first instance is made.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

LineRenderer::LineRenderer() {
  // This stands outside the guard below because each instance has its own material.
  material_.unlit = true;
  static bool registered = false;
  if (!registered) {
    registered = true;
    FieldTable& t = FieldRegistry::For<LineRenderer>();
    t.Member("useWorldSpace", &LineRenderer::useWorldSpace)
        .Member("startWidth", &LineRenderer::startWidth)
        .Member("endWidth", &LineRenderer::endWidth)
        .Member("startColor", &LineRenderer::startColor)
        .Member("endColor", &LineRenderer::endColor);
    t.Property<LineRenderer, Vec4>(
        "color", [](const LineRenderer& l) { return l.material().color(); },
        [](LineRenderer& l, Vec4 c) { l.material().SetColor(c); });
  }
}

// Existing points keep their place when the line grows, shrinking cuts from the end, and a
// negative count empties it.
void LineRenderer::SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n), Vec3(0, 0, 0)); }

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return (index >= 0 && index < positionCount()) ? positions_[index] : Vec3(0, 0, 0);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace || !gameObject()) return positions_;
  Mat4 m = gameObject()->transform().localToWorldMatrix();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  // A w of 1 makes the matrix's translation apply to the point.
  for (const Vec3& p : positions_) out.push_back(Vec3(m * Vec4(p, 1)));
  return out;
}

}  // namespace engine
