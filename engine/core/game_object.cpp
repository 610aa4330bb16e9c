/*
 * Creates scene objects, switches them on and off, copies them and marks them for destruction,
 * while their Scene owns the memory. CreateIn links an object into the tree; Attach and SetActive
 * then run its components' Awake and enable callbacks, but only in a scene that acts. Instantiate
 * holds those callbacks back through gSuspendAwake, builds and remaps the whole copy, then wakes
 * it from the root. Destroy only marks and queues, leaving OnDestroy and freeing to
 * Scene::FlushDestroyed. Cached activity answers depend on activityVersion_ moving whenever an
 * active flag or a parent changes.
 */
#include "engine/core/game_object.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// While a hierarchy is being copied its components wait for Awake until the copy is whole.
int gSuspendAwake = 0;

void AwakeTree(GameObject* g) {
  if (!g->activeInHierarchy() || g->IsDestroyed()) return;
  // SetActive(true) on an already active object wakes components that have not woken yet.
  g->SetActive(true);
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  if (parent) return CreateIn(*parent->scene_, name, parent);
  return CreateIn(Engine::Get().scene(), name, nullptr);
}

GameObject* GameObject::CreateIn(Scene& scene, const std::string& name, GameObject* parent) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<GameObject> g(new GameObject(&scene, name));
  GameObject* raw = g.get();
  scene.Add(std::move(g));
  if (parent && parent->scene_ == &scene) Transform::StructureChanged(parent);
  // A parent from another scene is ignored and the object becomes a root of `scene`.
  if (parent && parent->scene_ == &scene) {
    raw->transform_.parent_ = &parent->transform_;
    // Comes after the parent link, so an answer worked out while the object had no parent cannot
    // be reused.
    ActivityChanged();
    parent->transform_.children_.push_back(&raw->transform_);
  } else {
    scene.AddRoot(raw);
  }
  if (parent && parent->scene_ == &scene && parent->destroyed_) Destroy(raw);  // born into a dying tree
  return raw;
}

bool GameObject::InCanvasTree() const {
  for (const GameObject* g = this; g; g = g->parent())
    for (const auto& c : g->components_)
      if (c->tracked_ == TrackedType::Canvas) return true;
  return false;
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
}

// The version starts at 1 and a new object's activeKeptAt_ at 0, so the first call computes. Later
// calls return the kept value until ActivityChanged moves the version on.
bool GameObject::activeInHierarchy() const {
  if (activeKeptAt_ != activityVersion_) {
    // Through the parent's kept answer: after a change each ancestor is worked out once.
    const GameObject* p = parent();
    activeKept_ = active_ && (!p || p->activeInHierarchy());
    activeKeptAt_ = activityVersion_;
  }
  return activeKept_;
}

void GameObject::SetActive(bool active) {
  bool before = activeInHierarchy();
  if (active_ != active) {
    Transform::StructureChanged(this);
    // The version moves before the flag is written, which works because nothing asks for activity
    // between here and the assignment; the next call then recomputes with the new flag.
    ActivityChanged();
  }
  active_ = active;
  bool after = activeInHierarchy();
  // The flag is already stored here, so a copy or an asset keeps its inactive state even though no
  // callback runs.
  if (!scene_ || !scene_->acts() || destroyed_ || gSuspendAwake > 0) return;
  Engine* eng = Engine::TryGet();
  // Walk the sub-tree whose acting state changed (or, when nothing changed but the object is
  // active, wake components that have not woken yet).
  if (after || before) WalkActiveChange(this, true, after, eng);
  if (before != after && eng) eng->NotifyActiveChanged(*this);
}

void GameObject::WalkActiveChange(GameObject* g, bool isRoot, bool after, Engine* eng) {
  // A child whose own flag is off was inactive before and stays so, hence its branch is skipped.
  // The root is exempt because when it is being switched off its own flag is already false.
  if ((!isRoot && !g->active_) || g->destroyed_) return;
  // Indexed, since a callback may attach components and reallocate the vector.
  for (size_t i = 0; i < g->components_.size(); ++i) {
    // A callback may have destroyed, deactivated or reactivated the object meanwhile.
    if (g->destroyed_ || g->activeInHierarchy() != after) return;
    Component* c = g->components_[i].get();
    if (c->destroyed_ || !c->enabled_) continue;
    if (after) {
      if (!c->awoken_) {
        // Set before the call, so a SetActive(true) made inside Awake does not wake the component
        // a second time.
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || g->destroyed_ || !g->activeInHierarchy()) continue;
      }
      c->DeliverEnable();
      if (!c->started_ && eng) eng->QueueStart(c);
    } else {
      c->DeliverDisable();
    }
  }
  for (size_t i = 0; i < g->transform_.children_.size(); ++i)
    WalkActiveChange(g->transform_.children_[i]->owner_, false, after, eng);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Stored before Awake runs, so the component can already be found through GetComponent there.
  components_.push_back(std::move(c));
  static uint64_t attachCounter = 0;
  raw->attachOrder_ = ++attachCounter;
  if (scene_ && scene_->acts() && !destroyed_)
    if (Engine* eng = Engine::TryGet()) {
      raw->phases_ = raw->UsedPhases();
      raw->tracked_ = raw->Tracked();
      eng->lists().File(raw);
    }
  Transform::StructureChanged(this);  // after the filing: a canvas being attached counts
  // A component left unwoken here, or below because it is disabled or inactive, keeps awoken_
  // false; a later SetActive walk wakes it once it is enabled and active.
  if (gSuspendAwake > 0 || !scene_ || !scene_->acts() || destroyed_) return raw;
  if (activeInHierarchy() && raw->enabled_) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have destroyed, disabled or deactivated what it woke on.
    if (!raw->destroyed_ && !destroyed_ && raw->enabled_ && activeInHierarchy()) {
      raw->DeliverEnable();
      if (Engine* eng = Engine::TryGet()) {
        eng->QueueStart(raw);
        eng->NotifyActiveChanged(*this);
      }
    }
  }
  return raw;
}

// With children A and X, where A holds another X, the one under A is returned, because each branch
// is searched before the next sibling.
GameObject* GameObject::FindInChildren(const std::string& name) const {
  for (Transform* ch : transform_.children()) {
    if (ch->gameObject()->name_ == name) return ch->gameObject();
    if (GameObject* g = ch->gameObject()->FindInChildren(name)) return g;
  }
  return nullptr;
}

GameObject* GameObject::FindChild(const std::string& path) const {
  Transform* t = transform_.Find(path);
  return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::GetChild(int i) const {
  Transform* t = transform_.GetChild(i);
  return t ? t->gameObject() : nullptr;
}

void Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  Transform::StructureChanged(obj);
  Scene* scene = obj->scene_;
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    // A sub-tree destroyed earlier has its own queue entry, so the walk stops there.
    if (g->destroyed_) return;
    g->destroyed_ = true;
    for (auto& c : g->components_)
      if (c->filedIn_) c->filedIn_->Unfile(c.get());
    if (Engine* eng = Engine::TryGet(); eng && scene && scene->acts()) eng->NotifyDestroyed(*g);
    for (Transform* ch : g->transform_.children_) mark(ch->owner_);
  };
  mark(obj);
  // Only the top is queued; the flush gathers the descendants from it.
  if (scene) scene->pendingDestroy_.push_back(obj);
}

void Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  Transform::StructureChanged(c->gameObject_);
  // From here GetComponent passes over it, though it stays in the object's list until the flush.
  c->destroyed_ = true;
  if (c->filedIn_) c->filedIn_->Unfile(c);
  GameObject* g = c->gameObject_;
  if (Engine* eng = Engine::TryGet(); eng && g && g->scene() && g->scene()->acts()) eng->NotifyComponentDestroyed(*c);
  if (g && g->scene()) g->scene()->pendingComponentDestroy_.push_back(c);
}

namespace {
// Fills `map` with source and copy pairs for objects and components, and `copies` with the new
// components, for the caller to remap. Expects gSuspendAwake to be raised, or components would
// wake half built.
GameObject* CopyTree(const GameObject* src, Scene& scene, GameObject* parent, CloneMap& map,
                     std::vector<Component*>& copies) {
  GameObject* g = GameObject::CreateIn(scene, src->name(), parent);
  map.Add(src, g);
  g->SetLayer(src->layer());
  g->SetTag(src->tag());
  if (!src->activeSelf()) g->SetActive(false);
  Transform& t = g->transform();
  t.SetLocalPosition(src->transform().localPosition());
  t.SetLocalRotation(src->transform().localRotation());
  t.SetLocalScale(src->transform().localScale());
  for (auto& c : src->components()) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      LogDebug(std::string("Instantiate: component ") + c->TypeName() + " cannot be copied");
      continue;
    }
    // Both raw pointers are recorded before the move below empties `copy`.
    map.Add(c.get(), copy.get());
    copies.push_back(copy.get());
    g->AddComponentInstance(std::move(copy));
  }
  for (Transform* ch : src->transform().children())
    if (!ch->gameObject()->IsDestroyed()) CopyTree(ch->gameObject(), scene, g, map, copies);
  return g;
}
}  // namespace

namespace {
// Copies the hierarchy, optionally places it, then lets its components wake.
GameObject* InstantiateImpl(const GameObject* original, GameObject* parent, const Vec3* position,
                            const Quat* rotation) {
  if (!original) return nullptr;
  Engine& eng = Engine::Get();
  Scene& scene = parent ? *parent->scene() : eng.scene();
  CloneMap map;
  std::vector<Component*> copies;
  // A counter rather than a flag: a copy started during another one leaves waking suspended until
  // the outermost finishes.
  ++gSuspendAwake;
  GameObject* root = CopyTree(original, scene, parent, map, copies);
  // Placed before Awake, as if it had been created there.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Waits for the whole tree, as a component may refer to an object copied after it.
  for (Component* c : copies) c->RemapReferences(map);
  --gSuspendAwake;
  if (scene.acts()) AwakeTree(root);
  return root;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, GameObject* parent) {
  return InstantiateImpl(original, parent, &position, &rotation);
}

}  // namespace engine
