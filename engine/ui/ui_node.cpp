/*
 * Places nodes on the canvas by multiplying local matrices up the chain of parent nodes. Links to
 * the parent, canvas and drawable are cached against the tree's structure version, and matrices
 * against the values they were made from, so callers can write the public geometry fields directly
 * with no call to mark them changed. Corners, bounds and point tests all build on the resulting
 * canvas matrix.
 */
#include "engine/ui/ui_node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vec2 UiApply(const UiMatrix& m, const Vec2& p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return Vec2(r.x, r.y);
}

void UiNode::RefreshLinks() const {
  uint64_t v = Transform::StructureVersion();
  if (cache_.structure == v) return;
  cache_.structure = v;
  cache_.parent = nullptr;
  cache_.canvas = nullptr;
  bool nodeFound = false;
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent()) {
    // Only the nearest node is kept, while the walk goes on to the canvas. The node test comes
    // first, so a node on the canvas object itself still counts as a parent.
    if (!nodeFound)
      if (UiNode* n = g->GetComponent<UiNode>()) {
        cache_.parent = n;
        nodeFound = true;
      }
    if (Canvas* c = g->GetComponent<Canvas>()) {
      cache_.canvas = c;
      break;
    }
  }
  cache_.graphic = gameObject() ? gameObject()->GetComponent<UiGraphic>() : nullptr;
}

UiNode* UiNode::parentNode() const {
  RefreshLinks();
  return cache_.parent;
}

Canvas* UiNode::canvas() const {
  RefreshLinks();
  return cache_.canvas;
}

UiGraphic* UiNode::graphic() const {
  RefreshLinks();
  return cache_.graphic;
}

bool UiNode::IsShown() const {
  GameObject* g = gameObject();
  return g && !g->IsDestroyed() && g->activeInHierarchy() && !IsDestroyed() && canvas() != nullptr;
}

UiRect UiNode::localRect() const {
  UiRect r;
  // A size of 100x40 with pivot (0.5, 0) gives a rectangle from (-50, 0) to (50, 40).
  r.min = -pivot * size;
  r.max = r.min + size;
  return r;
}

UiMatrix UiNode::LocalMatrix() const {
  float rad = rotation * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  // Columns: x axis, y axis, translation.
  UiMatrix m(1.0f);
  // Scale acts before rotation: at 90 degrees with scale (2, 1), the x axis becomes (0, 2).
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  m[2] = glm::vec3(localPosition.x, localPosition.y, 1);
  return m;
}

const UiMatrix& UiNode::CachedLocal() const {
  if (!cache_.haveLocal || cache_.position != localPosition || cache_.scale != scale || cache_.rotation != rotation) {
    cache_.local = LocalMatrix();
    cache_.position = localPosition;
    cache_.scale = scale;
    cache_.rotation = rotation;
    cache_.haveLocal = true;
    cache_.stamp = 0;  // the world matrix is stale
  }
  return cache_.local;
}

// Each recomputed matrix takes a fresh number from one counter shared by all nodes. A child
// remembers the parent number it was built from, so a change anywhere above reaches it on its next
// call. The walk to the root happens every time; only the multiplications are saved.
const UiMatrix& UiNode::CachedWorld() const {
  static uint64_t nextStamp = 0;
  // This has to run before the stamp is tested, because a changed local matrix resets the stamp to
  // 0.
  const UiMatrix& local = CachedLocal();
  UiNode* p = parentNode();
  uint64_t ps = 0;
  const UiMatrix* pm = nullptr;
  if (p) {
    pm = &p->CachedWorld();
    ps = p->cache_.stamp;
  }
  if (cache_.stamp == 0 || cache_.worldParent != p || cache_.parentStamp != ps) {
    cache_.world = pm ? *pm * local : local;
    cache_.worldParent = p;
    cache_.parentStamp = ps;
    cache_.stamp = ++nextStamp;
  }
  return cache_.world;
}

UiMatrix UiNode::CanvasMatrix() const { return CachedWorld(); }

std::array<Vec2, 4> UiNode::CanvasCorners() const {
  UiMatrix m = CanvasMatrix();
  UiRect r = localRect();
  return {UiApply(m, r.min), UiApply(m, Vec2(r.max.x, r.min.y)), UiApply(m, r.max), UiApply(m, Vec2(r.min.x, r.max.y))};
}

UiRect UiNode::CanvasBounds() const {
  auto c = CanvasCorners();
  // Starting from a corner rather than zero keeps the canvas origin out of the box.
  UiRect r{c[0], c[0]};
  for (const Vec2& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

bool UiNode::CanvasToLocal(const Vec2& canvasPoint, Vec2* local) const {
  UiMatrix m = CanvasMatrix();
  float det = glm::determinant(m);
  // A near-zero determinant means the node is squashed flat and has no usable inverse; local is
  // then left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  *local = UiApply(glm::inverse(m), canvasPoint);
  return true;
}

// Testing in the node's own space makes rotated and scaled nodes work with a plain rectangle
// check, edges included.
bool UiNode::ContainsCanvasPoint(const Vec2& canvasPoint) const {
  Vec2 local;
  return CanvasToLocal(canvasPoint, &local) && localRect().Contains(local);
}

Canvas* Canvas::main() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  ComponentList& list = e->lists().Of(TrackedType::Canvas);
  list.Prepare();
  for (Component* item : list.items()) {
    // The list can hold null entries, which are skipped.
    if (!item) continue;
    GameObject* g = item->gameObject();
    if (!g->IsDestroyed() && g->activeInHierarchy()) return static_cast<Canvas*>(item);
  }
  return nullptr;
}

Vec2 Canvas::ScreenToCanvas(const Vec2& screenPx) {
  // On a 1920x1080 screen the bottom-left corner (0, 0) becomes (-960, -540).
  return screenPx - Vec2(Screen::width, Screen::height) * 0.5f;
}

Vec2 Canvas::CanvasToScreen(const Vec2& canvasPx) {
  return canvasPx + Vec2(Screen::width, Screen::height) * 0.5f;
}

void Canvas::Awake() {
  if (Engine* e = Engine::TryGet()) UiSystem::Instance().Attach(*e);
}

}  // namespace engine
