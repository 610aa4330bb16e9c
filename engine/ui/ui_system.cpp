/*
 * Turns pointer events into callbacks on canvas nodes, hit-testing the shown nodes from the
 * topmost down. A press records the hit node, its ancestors, the nearest button and the nearest
 * scroll view, and the moves and the release that follow look for their handlers in that record.
 * Which node handles an event is decided afresh each time, so handlers added or removed
 * mid-gesture count at once. The record is kept in Ref handles that are read again and tested at
 * each use, because callbacks may destroy nodes.
 */
#include "engine/ui/ui_system.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_pointer.h"

namespace engine {
namespace {

bool Acts(const Component* c) { return c && c->enabled() && !c->IsDestroyed(); }

bool Alive(const UiNode* n) { return n && !n->IsDestroyed() && n->gameObject() && !n->gameObject()->IsDestroyed(); }

// Lists a parent before its children and siblings in order, so later entries lie on top. An
// inactive object drops its whole subtree, while one that merely lacks a UiNode is passed over and
// its children are still visited.
void CollectShown(GameObject* g, std::vector<UiNode*>& out) {
  if (g->IsDestroyed() || !g->activeSelf()) return;
  if (UiNode* n = g->GetComponent<UiNode>()) out.push_back(n);
  for (Transform* ch : g->transform().children()) CollectShown(ch->gameObject(), out);
}

bool IsSelfOrAncestor(const UiNode* ancestor, const UiNode* node) {
  for (const UiNode* n = node; n; n = n->parentNode())
    if (n == ancestor) return true;
  return false;
}

// A component that is disabled, destroyed or refused by `ok` does not end the search, which goes
// on with the next parent.
template <class T>
T* NearestUp(UiNode* node, const std::function<bool(T*)>& ok) {
  for (UiNode* n = node; n; n = n->parentNode())
    if (T* t = n->gameObject()->GetComponent<T>())
      if (Acts(t) && ok(t)) return t;
  return nullptr;
}

void FireOn(UiNode* node, PointerKind kind) {
  // Inactive objects get no callbacks: a press node hidden mid-gesture hears no more.
  if (!Alive(node) || !node->IsShown()) return;
  if (UiPointerHandlers* h = node->gameObject()->GetComponent<UiPointerHandlers>())
    if (Acts(h)) h->Fire(kind);
  // Alive is asked again because the handler just fired may have destroyed the node.
  if (kind == PointerKind::Click && Alive(node))
    if (UiButton* b = node->gameObject()->GetComponent<UiButton>())
      if (Acts(b)) b->Click();
}

bool Handles(UiNode* n, PointerKind kind) {
  if (!Alive(n)) return false;
  GameObject* g = n->gameObject();
  if (UiPointerHandlers* h = g->GetComponent<UiPointerHandlers>())
    if (Acts(h) && h->Has(kind)) return true;
  // A button that is not interactable or has no listeners does not count, so the search for a
  // click handler goes on to its ancestors.
  if (kind == PointerKind::Click)
    if (UiButton* b = g->GetComponent<UiButton>())
      if (Acts(b) && b->interactable && b->HasListeners()) return true;
  return false;
}

// The nearest node of a press's chain with a handler for the kind right now.
UiNode* ChainHandler(const std::vector<Ref<UiNode>>& chain, PointerKind kind) {
  for (const Ref<UiNode>& r : chain)
    if (UiNode* n = r.Get())
      if (Handles(n, kind)) return n;
  return nullptr;
}

}  // namespace

UiNode* FindHandlerNode(UiNode* node, PointerKind kind) {
  for (UiNode* n = node; n; n = n->parentNode())
    if (Handles(n, kind)) return n;
  return nullptr;
}

UiSystem& UiSystem::Instance() {
  static UiSystem instance;
  return instance;
}

void UiSystem::Attach(Engine& engine) {
  // A press begun under another engine is dropped, while attaching the same engine again leaves a
  // press in progress alone.
  if (engine_ != &engine) ResetPress();
  engine_ = &engine;
  engine.AddSystem(this);
}

std::vector<UiNode*> UiSystem::NodesInDrawOrder() {
  std::vector<UiNode*> out;
  Canvas* c = Canvas::main();
  if (!c) return out;
  for (Transform* ch : c->gameObject()->transform().children()) CollectShown(ch->gameObject(), out);
  return out;
}

const std::vector<UiNode*>& UiSystem::CachedDrawOrder() {
  // Hit-testing runs on every pointer move of a drag: walk the tree only when it changed.
  static std::vector<UiNode*> nodes;
  static uint64_t version = 0;
  static const Engine* owner = nullptr;
  uint64_t now = Transform::StructureVersion();
  // The engine is compared as well as the version, so a list built under one engine is not served
  // under another whose version number happens to match.
  if (version != now || owner != Engine::TryGet()) {
    nodes = NodesInDrawOrder();
    version = now;
    owner = Engine::TryGet();
  }
  return nodes;
}

// The walk starts at the parent, so a node's own mask limits its descendants but not the node
// itself.
bool UiSystem::InsideMasks(const UiNode& node, const Vec2& canvasPoint) {
  for (const UiNode* p = node.parentNode(); p; p = p->parentNode())
    if (UiMask* m = p->gameObject()->GetComponent<UiMask>())
      if (Acts(m) && !p->ContainsCanvasPoint(canvasPoint)) return false;
  return true;
}

UiNode* UiSystem::HitTest(const Vec2& canvasPoint) {
  const std::vector<UiNode*>& nodes = CachedDrawOrder();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    UiNode* n = *it;
    UiGraphic* g = n->graphic();
    if (!g || !Acts(g) || !g->hitTest) continue;
    if (n->ContainsCanvasPoint(canvasPoint) && InsideMasks(*n, canvasPoint)) return n;
  }
  return nullptr;
}

void UiSystem::OnInput(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) HandleEvent(e);
}

void UiSystem::HandleEvent(const InputEvent& e) {
  Vec2 p = Canvas::ScreenToCanvas(e.position);
  switch (e.type) {
    case InputEventType::PointerDown: Press(p); break;
    case InputEventType::PointerMove: Move(p); break;
    case InputEventType::PointerUp: Release(p); break;
    case InputEventType::Wheel: Wheel(p, e.wheel); break;
    default: break;
  }
}

void UiSystem::Wheel(const Vec2& p, float notches) {
  if (notches == 0) return;
  UiNode* hit = HitTest(p);
  if (!hit) return;
  // The wheel needs no press: it goes to the nearest active scroll view at or above the node under
  // the pointer.
  UiScrollView* s = NearestUp<UiScrollView>(hit, [](UiScrollView*) { return true; });
  // Turning the wheel away shows what lies above: the content moves down.
  if (s && Acts(s)) s->ScrollBy(-notches * UiScrollView::kWheelStepPx);
}

// The button loses its pressed state before its handle is cleared; in the other order nothing
// would be left to untint it by.
void UiSystem::ResetPress() {
  if (UiButton* b = button_.Get()) b->SetPressed(false);
  pressed_ = false;
  pressNode_.Reset();
  pressChain_.clear();
  button_.Reset();
  scroll_.Reset();
  clickCancelled_ = false;
  outside_ = false;
}

void UiSystem::Press(const Vec2& p) {
  if (pressed_) Release(p);  // a lost release: finish the old press first
  ResetPress();
  pressed_ = true;
  pressPoint_ = p;
  UiNode* hit = HitTest(p);
  // A press on empty canvas still sets pressed_, but with no press node and an empty chain Move
  // returns early and Release finds no handler.
  if (!hit) return;
  pressNode_ = hit;
  // Recorded before any handler runs, so reparenting done by a handler does not change the route
  // of this gesture.
  for (UiNode* n = hit; n; n = n->parentNode()) pressChain_.emplace_back(n);
  // The button is tinted even if it has no listeners; the click may then go to another node of the
  // chain.
  button_ = NearestUp<UiButton>(hit, [](UiButton* b) { return b->interactable; });
  scroll_ = NearestUp<UiScrollView>(hit, [](UiScrollView*) { return true; });
  if (UiButton* b = button_.Get()) b->SetPressed(true);
  // Enter is sent only here, ahead of Down; a pointer that leaves and comes back during the press
  // causes no second Enter.
  if (UiNode* n = FindHandlerNode(hit, PointerKind::Enter)) FireOn(n, PointerKind::Enter);
  if (UiNode* n = FindHandlerNode(hit, PointerKind::Down)) FireOn(n, PointerKind::Down);
}

void UiSystem::Move(const Vec2& p) {
  if (!pressed_ || pressNode_.Empty()) return;
  if (UiScrollView* s = scroll_.Get()) {
    // The distance is taken from the press point, not from the last move, so many small moves add
    // up to the threshold. Once the view is dragging, this block is not entered again.
    if (Acts(s) && !s->dragging() && glm::length(p - pressPoint_) > UiScrollView::kDragThresholdPx) {
      // The list takes the gesture: the content's buttons no longer click.
      clickCancelled_ = true;
      if (UiButton* b = button_.Get()) b->SetPressed(false);
      s->BeginDrag(pressPoint_);
    }
    if (Acts(s) && s->dragging()) s->Drag(p);
  }
  if (UiNode* n = ChainHandler(pressChain_, PointerKind::Move)) FireOn(n, PointerKind::Move);

  // Fetched after the Move handler has run, since that handler may have destroyed the press node.
  UiNode* press = pressNode_.Get();
  if (!Alive(press)) return;
  UiNode* hit = HitTest(p);
  // A hit on a descendant counts as inside, such as an icon within a pressed button. An unrelated
  // node lying on top counts as outside, even within the press node's bounds.
  bool inside = hit && IsSelfOrAncestor(press, hit);
  if (!inside && !outside_) {
    outside_ = true;
    if (UiButton* b = button_.Get()) b->SetPressed(false);
    if (UiNode* n = ChainHandler(pressChain_, PointerKind::Exit)) FireOn(n, PointerKind::Exit);
  } else if (inside && outside_) {
    // The tint comes back on return unless a scroll has taken the gesture, because the release
    // will then send no click.
    outside_ = false;
    if (UiButton* b = button_.Get())
      if (!clickCancelled_) b->SetPressed(true);
  }
}

void UiSystem::Release(const Vec2& p) {
  if (!pressed_) return;
  pressed_ = false;
  if (UiScrollView* s = scroll_.Get())
    if (s->dragging()) s->EndDrag();
  if (UiButton* b = button_.Get()) b->SetPressed(false);
  // A copy: the handlers may start a new press or destroy these nodes.
  std::vector<Ref<UiNode>> chain = std::move(pressChain_);
  // Read before ResetPress, which puts the flag back to false.
  bool cancelled = clickCancelled_;
  // All press state is cleared before the first handler runs, so a press that a handler starts is
  // not wiped afterwards.
  ResetPress();
  if (UiNode* n = ChainHandler(chain, PointerKind::Up)) FireOn(n, PointerKind::Up);
  if (cancelled) return;
  // The click goes to the chain's click handler as it is after the release handler ran.
  UiNode* click = ChainHandler(chain, PointerKind::Click);
  if (!click) return;
  // The node under the release point must lead up to the same click handler. Pressing a button's
  // label and letting go on its icon still clicks; letting go over another button does not.
  UiNode* hit = HitTest(p);
  if (hit && FindHandlerNode(hit, PointerKind::Click) == click) FireOn(click, PointerKind::Click);
}

}  // namespace engine
