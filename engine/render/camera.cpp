#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace engine {
namespace {
[[maybe_unused]] bool gRegistered = [] {
  FieldRegistry::For<Camera>()
      .Member("fieldOfView", &Camera::fieldOfView)
      .Member("nearClipPlane", &Camera::nearClipPlane)
      .Member("farClipPlane", &Camera::farClipPlane)
      .Member("depth", &Camera::depth);
  return true;
}();

float Aspect() { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }
}  // namespace

Camera* Camera::main() {
  // The engine keeps the cameras in their own list: hit-point bars call this for every enemy.
  Engine* eng = Engine::TryGet();
  if (!eng) return nullptr;
  ComponentList& list = eng->lists().Of(TrackedType::Camera);
  list.Prepare();
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Component* item : list.items()) {
    if (!item) continue;
    auto* c = static_cast<Camera*>(item);
    GameObject* g = c->gameObject();
    if (!c->enabled() || g->IsDestroyed() || !g->activeInHierarchy()) continue;
    bool tagged = g->tag() == "MainCamera";
    // Depth decides first: an untagged camera at depth 0 beats a tagged one at 1. On a full tie
    // the earlier camera stays.
    if (!best || c->depth < best->depth || (c->depth == best->depth && tagged && !bestTagged)) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

Mat4 Camera::ViewMatrix() const {
  if (!gameObject()) return Mat4(1.0f);
  const Transform& t = transform();
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our world is left-handed with the camera looking along +z; GL looks along -z.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  float n = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
  float f = farClipPlane > n ? farClipPlane : n + 1.0f;
  Mat4 p = glm::perspective(fieldOfView * kDeg2Rad, aspect, n, f);
  // An off-centre frustum: ndc x and y lose the shift (w is minus the view-space z).
  p[2][0] += lensShift.x;
  p[2][1] += lensShift.y;
  return p;
}

Mat4 Camera::ViewProjection() const { return ProjectionMatrix(Aspect()) * ViewMatrix(); }

Mat4 Camera::DrawViewMatrix() const {
  // Moving the eye by +d in its own axes moves the picture by -d: in GL's view space the
  // forward axis is -z.
  return glm::translate(Mat4(1.0f), -Vec3(drawOffset.x, drawOffset.y, -drawOffset.z)) * ViewMatrix();
}

Mat4 Camera::DrawViewProjection() const { return ProjectionMatrix(Aspect()) * DrawViewMatrix(); }

Ray Camera::ScreenPointToRay(const Vec3& sp) const {
  Mat4 inv = glm::inverse(ViewProjection());
  float nx = sp.x / Screen::width * 2.0f - 1.0f;
  float ny = sp.y / Screen::height * 2.0f - 1.0f;
  // Unprojects the pixel on the near (-1) and far (1) planes; the ray starts on the near plane.
  Vec4 a = inv * Vec4(nx, ny, -1, 1);
  Vec4 b = inv * Vec4(nx, ny, 1, 1);
  Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
  Ray r;
  r.origin = pa;
  r.direction = glm::normalize(pb - pa);
  return r;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 v = ViewMatrix() * Vec4(world, 1);
  Vec4 c = ProjectionMatrix(Aspect()) * v;
  float depth = -v.z;
  float w = c.w;
  if (std::abs(w) < 1e-6f) w = 1e-6f;
  float nx = c.x / w, ny = c.y / w;
  return Vec3((nx + 1) * 0.5f * Screen::width, (ny + 1) * 0.5f * Screen::height, depth);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& sp) const {
  Ray r = ScreenPointToRay(sp);
  Vec3 pos = gameObject() ? transform().position() : Vec3(0);
  Vec3 fwd = gameObject() ? transform().forward() : kForward;
  // Depth is measured along forward, not along the ray: with z = 10 and along = 0.8 the point lies
  // 12.5 units away.
  float along = glm::dot(r.direction, fwd);
  if (std::abs(along) < 1e-6f) return pos;
  return pos + r.direction * (sp.z / along);
}

}  // namespace engine
