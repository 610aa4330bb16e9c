/*
 * Runs the physics side of an engine: it keeps the registered colliders and bodies, steps Bullet,
 * turns overlaps and contacts into callbacks, and answers ray and sphere queries. Colliders live
 * in parallel arrays sharing one index, and removal moves the last element into the hole. A step
 * goes from pending removals through syncing, simulation and write-back to the trigger and
 * collision passes, whose deliveries are then dispatched. Removals are queued by serial and
 * flushed into exit callbacks outside a running dispatch, because callbacks may themselves remove
 * colliders.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics_internal.h"

namespace engine {

// Null means the body is not registered. Only the index range is checked, so rb must belong to the
// world that owns d.
BodyEntry* PhysicsDetail::BodyOf(const PhysicsDetail& d, const Rigidbody* rb) {
  if (!rb || rb->body_ < 0 || static_cast<size_t>(rb->body_) >= d.bodies.size()) return nullptr;
  return d.bodies[static_cast<size_t>(rb->body_)].get();
}

PhysicsWorld* PhysicsWorld::Find() {
  Engine* eng = Engine::TryGet();
  return eng ? eng->FindSystem<PhysicsWorld>() : nullptr;
}

// Sets engine_ before handing the world over, since AddCollider reads the step count through it; a
// world built directly has no engine and counts as step 0.
PhysicsWorld& PhysicsWorld::Get() {
  if (PhysicsWorld* w = Find()) return *w;
  Engine& eng = Engine::Get();
  auto w = std::make_unique<PhysicsWorld>();
  w->engine_ = &eng;
  return *static_cast<PhysicsWorld*>(eng.AdoptSystem(std::move(w)));
}

PhysicsWorld::PhysicsWorld() : d_(std::make_unique<PhysicsDetail>()) {
  for (uint32_t& m : masks_) m = 0xFFFFFFFFu;
  d_->config = std::make_unique<btDefaultCollisionConfiguration>();
  d_->dispatcher = std::make_unique<btCollisionDispatcher>(d_->config.get());
  RegisterCapsuleBox(*d_->dispatcher);
  d_->broadphase = std::make_unique<btDbvtBroadphase>();
  d_->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // Bullet's world keeps plain pointers to these four parts and owns none of them, so they have to
  // be built before it and outlive it.
  d_->world = std::make_unique<btDiscreteDynamicsWorld>(d_->dispatcher.get(), d_->broadphase.get(), d_->solver.get(),
                                                         d_->config.get());
  d_->world->setGravity(btVector3(0, 0, 0));  // bodies carry their own gravity
  d_->world->getPairCache()->setOverlapFilterCallback(&d_->filter);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered (the scene normally emptied us) lets go of this world.
  for (auto& e : d_->entries) {
    // Bullet must let go of the object before entries.clear() frees it; the same holds for the
    // bodies below.
    if (e->btObject) d_->world->removeCollisionObject(e->btObject.get());
    if (e->collider) {
      e->collider->world_ = nullptr;
      e->collider->entry_ = -1;
    }
  }
  for (auto& b : d_->bodies) {
    if (b->body) d_->world->removeRigidBody(b->body.get());
    if (b->rb) {
      b->rb->world_ = nullptr;
      b->rb->body_ = -1;
    }
  }
  d_->entries.clear();
  d_->bodies.clear();
  // Goes before the solver, broadphase, dispatcher and configuration, which it still uses while
  // being destroyed.
  d_->world.reset();
}

// Writes both directions so the matrix stays symmetric: (3, 5, false) clears bit 5 of masks_[3]
// and bit 3 of masks_[5]. Layers outside 0 to 31 are ignored.
void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (meet) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
  // Goes up on each accepted call, even when no bit changed.
  ++matrixVersion_;
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (masks_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::LayerMask(int layer) const { return layer < 0 || layer > 31 ? 0 : masks_[layer]; }

size_t PhysicsWorld::colliderCount() const { return d_->entries.size(); }
size_t PhysicsWorld::bodyCount() const { return d_->bodies.size(); }
size_t PhysicsWorld::bulletObjectCount() const { return static_cast<size_t>(d_->world->getNumCollisionObjects()); }
size_t PhysicsWorld::triggerOverlapCount() const { return d_->overlaps.size(); }

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (!c || c->world_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = c;
  e->ref = c;
  e->object = c->gameObject();
  // Serials only grow and are not reused, so a pair key cannot be mistaken for that of a later
  // collider, unlike entry_, which changes when others are removed.
  e->serial = nextSerial_++;
  // Added during a step (by FixedUpdate or a callback): join the next one, once started.
  uint64_t step = engine_ ? engine_->fixedStepCount() : 0;
  // With 41 steps counted, a collider added inside a step gets 42, and one added between steps
  // gets 41.
  e->readyStep = engine_ && engine_->inFixedStep() ? step + 1 : step;
  e->layer = e->object->layer();
  c->world_ = this;
  // The index is taken before the pushes below and is the same in entries, hot, motion and links,
  // so all four must grow and shrink together.
  c->entry_ = static_cast<int>(d_->entries.size());
  ColliderHot hot;
  hot.layer = e->layer;
  hot.object = e->object;
  hot.serial = e->serial;
  hot.collider = c;
  d_->hot.push_back(hot);
  d_->motion.emplace_back();
  d_->links.push_back({c, nullptr});
  // Remembers its own place in fresh, so it can be taken out without a search.
  e->freshSlot = static_cast<int>(d_->fresh.size());
  d_->fresh.push_back(e.get());
  d_->entries.push_back(std::move(e));
}

// Takes the collider out of the arrays, Bullet and its body at once, but leaves its pairs to
// FlushRemovals unless silent. A collider that is not registered here is ignored, so a second call
// does no harm.
void PhysicsWorld::RemoveCollider(Collider* c, bool silent) {
  if (!c || c->world_ != this || c->entry_ < 0) return;
  size_t i = static_cast<size_t>(c->entry_);
  std::unique_ptr<ColliderEntry> e = std::move(d_->entries[i]);
  // Fills the hole with the last fresh entry and corrects that entry's slot. When this one is
  // itself the last, it is only written onto itself before the pop.
  if (e->freshSlot >= 0) {
    auto& fresh = d_->fresh;
    fresh[static_cast<size_t>(e->freshSlot)] = fresh.back();
    fresh[static_cast<size_t>(e->freshSlot)]->freshSlot = e->freshSlot;
    fresh.pop_back();
  }
  // With five entries, removing index 1 moves entry 4 there and sets its collider's entry_ to 1.
  // The last entry must skip this: its slot was emptied by the move above, and reading its
  // collider would go through null.
  if (i + 1 != d_->entries.size()) {
    d_->entries[i] = std::move(d_->entries.back());
    d_->entries[i]->collider->entry_ = static_cast<int>(i);
    d_->hot[i] = d_->hot.back();
    d_->motion[i] = d_->motion.back();
    d_->links[i] = d_->links.back();
  }
  d_->entries.pop_back();
  d_->hot.pop_back();
  d_->motion.pop_back();
  d_->links.pop_back();
  c->world_ = nullptr;
  c->entry_ = -1;
  // Has to happen before e goes out of scope and frees the object.
  if (e->btObject) d_->world->removeCollisionObject(e->btObject.get());
  if (BodyEntry* b = e->body) {
    b->members.erase(std::remove(b->members.begin(), b->members.end(), e.get()), b->members.end());
    if (std::find(b->children.begin(), b->children.end(), e.get()) != b->children.end()) {
      b->children.erase(std::remove(b->children.begin(), b->children.end(), e.get()), b->children.end());
      // The shape moves to the body instead of dying with e, so it outlives this call while the
      // body is marked dirty.
      if (e->btShape) b->retired.push_back(std::move(e->btShape));
      b->dirty = true;
    }
  }
  if (silent) {
    // Freed without notice (only at teardown): forget its pairs, nobody is told.
    uint64_t k = e->serial;
    auto& ov = d_->overlaps;
    ov.erase(std::remove_if(ov.begin(), ov.end(), [k](const OverlapPair& p) { return p.keyA == k || p.keyB == k; }),
             ov.end());
    auto& ct = d_->contacts;
    ct.erase(std::remove_if(ct.begin(), ct.end(), [k](const ContactPair& p) { return p.keyA == k || p.keyB == k; }),
             ct.end());
    return;
  }
  // Only the serial is queued: the entry is gone by the time the exits are sent, and pairs are
  // matched by serial.
  d_->removedSerials.push_back(e->serial);
  if (afterRender_)
    FlushRemovals();  // the other side is freed before the next step: tell it now
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (!rb || rb->world_) return;
  auto b = std::make_unique<BodyEntry>();
  b->rb = rb;
  b->ref = rb;
  b->object = rb->gameObject();
  b->layer = b->object->layer();
  rb->world_ = this;
  rb->body_ = static_cast<int>(d_->bodies.size());
  d_->bodies.push_back(std::move(b));
  // Colliders already registered on this object or below it may now belong to the new body, so
  // their attachment is marked for renewal.
  ReattachSubtree(rb->gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  if (!rb || rb->world_ != this || rb->body_ < 0) return;
  size_t i = static_cast<size_t>(rb->body_);
  std::unique_ptr<BodyEntry> b = std::move(d_->bodies[i]);
  // Same hole filling as in RemoveCollider: the last body moves to i and its component learns the
  // new index.
  if (i + 1 != d_->bodies.size()) {
    d_->bodies[i] = std::move(d_->bodies.back());
    d_->bodies[i]->rb->body_ = static_cast<int>(i);
  }
  d_->bodies.pop_back();
  rb->world_ = nullptr;
  rb->body_ = -1;
  if (b->body) d_->world->removeRigidBody(b->body.get());
  // The members point at b, which is freed on return, so each pointer and both copies of the body
  // object handle must be cleared here.
  for (ColliderEntry* m : b->members) {
    m->body = nullptr;
    m->bodyObject.Reset();
    d_->links[static_cast<size_t>(m->collider->entry_)].bodyObject.Reset();
    m->attachDirty = true;
    m->built = false;  // its Bullet side changes with the body gone
  }
}

// Only sets flags, and walks the whole subtree, also past objects that carry a body of their own.
// Colliders registered elsewhere or not at all are skipped.
void PhysicsWorld::ReattachSubtree(GameObject* root) {
  if (!root) return;
  for (auto& c : root->components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->world_ == this)
      d_->entries[static_cast<size_t>(col->entry_)]->attachDirty = true;
  for (Transform* ch : root->transform().children()) ReattachSubtree(ch->gameObject());
}

void PhysicsWorld::OnObjectDestroyed(GameObject& obj) {
  const auto& list = obj.components();
  // Goes by index and reads the size each round, because after OnRender a removal can run
  // callbacks, and one that adds a component could move the list's storage.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (auto* col = dynamic_cast<Collider*>(c)) RemoveCollider(col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c)) RemoveBody(rb);
  }
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) RemoveCollider(col);
  else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) RemoveBody(rb);
}

void PhysicsWorld::OnRender() {
  // From here to OnEndFrame, RemoveCollider flushes at once unless a dispatch is running; the
  // flush below handles what was queued earlier.
  afterRender_ = true;
  RecordSpawnPoses();
  FlushRemovals();
}

void PhysicsWorld::OnEndFrame() { afterRender_ = false; }

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  // Settles earlier removals first, so their pairs have left overlaps before TriggerPass compares
  // against it.
  FlushRemovals();
  SyncColliders();
  SyncBodies();
  NoteStepStarts(*d_);
  // With 0 substeps Bullet advances once by exactly dt, without its own fixed-step splitting or
  // interpolation.
  d_->world->stepSimulation(dt, 0);
  StopFastBodiesAtFirstHit(*d_);
  // Must come before TriggerPass, which sweeps each body's colliders up to the pose written here.
  WriteBack();
  std::vector<Delivery>& deliveries = d_->deliveries;
  deliveries.clear();
  TriggerPass(deliveries);
  CollisionPass(deliveries);
  Dispatch(deliveries);
  deliveries.clear();  // keeps the room, drops the handles
  FlushRemovals();
  RecordSpawnPoses();
}

void PhysicsWorld::FlushRemovals() {
  if (dispatching_) return;  // the running dispatch flushes when it is done
  while (!d_->removedSerials.empty()) {
    std::vector<uint64_t> removed;
    // Takes the batch away first, so removals made by the callbacks collect in an empty list and
    // are handled by another round.
    removed.swap(d_->removedSerials);
    std::sort(removed.begin(), removed.end());
    auto gone = [&](uint64_t k) { return std::binary_search(removed.begin(), removed.end(), k); };
    std::vector<Delivery> exits;
    auto& ov = d_->overlaps;
    // Closes gaps in place and keeps the key order that Dispatch's search and TriggerPass's merge
    // rely on. If the middle one of three pairs is gone, the third moves to place 1 and w ends at
    // 2.
    size_t w = 0;
    for (size_t r = 0; r < ov.size(); ++r) {
      OverlapPair& p = ov[r];
      if (!gone(p.keyA) && !gone(p.keyB)) {
        if (w != r) ov[w] = std::move(p);
        ++w;
        continue;
      }
      Delivery toA, toB;
      toA.kind = toB.kind = Delivery::Exit;
      toA.keyA = toB.keyA = p.keyA;
      toA.keyB = toB.keyB = p.keyB;
      // Each side carries its own entered flag, so a side that never got its Enter gets no Exit
      // either.
      toA.self = p.a, toA.other = p.b, toA.selfBodyObject = p.bodyObjA, toA.entered = p.enteredA;
      toB.self = p.b, toB.other = p.a, toB.selfBodyObject = p.bodyObjB, toB.entered = p.enteredB;
      exits.push_back(std::move(toA));
      exits.push_back(std::move(toB));
    }
    ov.resize(w);
    auto& ct = d_->contacts;
    // Contacts are dropped without a callback, as there is no delivery kind for their end.
    ct.erase(std::remove_if(ct.begin(), ct.end(), [&](const ContactPair& p) { return gone(p.keyA) || gone(p.keyB); }),
             ct.end());
    Dispatch(exits);
  }
}

namespace {

void CallOn(GameObject* g, PhysicsWorld::Delivery::Kind kind, Collider* other, const Collision* col) {
  // Components added by a callback join from the next phase.
  size_t n = g->components().size();
  // The size is checked again because a callback may also remove components; each one is fetched
  // anew since the list may have moved.
  for (size_t k = 0; k < n && k < g->components().size(); ++k) {
    Component* c = g->components()[k].get();
    if (!c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case PhysicsWorld::Delivery::Enter: c->OnTriggerEnter(other); break;
      case PhysicsWorld::Delivery::Stay: c->OnTriggerStay(other); break;
      case PhysicsWorld::Delivery::Exit: c->OnTriggerExit(other); break;
      case PhysicsWorld::Delivery::Collide: c->OnCollisionEnter(*col); break;
    }
    // A callback that destroys or deactivates the object keeps the remaining components from
    // hearing this event.
    if (g->IsDestroyed() || !g->activeInHierarchy()) break;
  }
}

bool Acts(const GameObject* g) { return g && !g->IsDestroyed() && g->activeInHierarchy(); }

}  // namespace

void PhysicsWorld::Dispatch(std::vector<Delivery>& list) {
  // Only the outermost call clears the flag and flushes, so removals made in callbacks wait until
  // the whole list is done.
  bool outer = !dispatching_;
  dispatching_ = true;
  for (size_t i = 0; i < list.size(); ++i) {
    // The receivers lie apart on the heap, each a chain of collider, object, its list of
    // components and the components: the links are asked for ahead, one further each time
    // round, so that each has come by when the next is read.
    if (i + 8 < list.size()) {
      const Delivery& ahead = list[i + 8];
      // Hints are raw addresses used only for prefetching; the callbacks themselves go through the
      // handles.
      if (ahead.hintCollider) {
        for (int line = 0; line < 2; ++line) PrefetchRead(static_cast<const char*>(ahead.hintCollider) + 64 * line);
        for (int line = 0; line < 3; ++line) PrefetchRead(static_cast<const char*>(ahead.hintObject) + 64 * line);
      } else if (const Collider* c = ahead.self.Get()) {
        PrefetchRead(c->gameObject());
      }
    }
    if (i + 3 < list.size())
      if (const Collider* ahead = list[i + 3].self.Get()) PrefetchRead(ahead->gameObject()->components().data());
    if (i + 1 < list.size())
      if (const Collider* ahead = list[i + 1].self.Get())
        for (const auto& c : ahead->gameObject()->components()) PrefetchRead(c.get());
    Delivery& d = list[i];
    Collider* self = d.self.Get();
    Collider* other = d.other.Get();
    // Handles are resolved for each delivery, because an earlier callback may have freed either
    // collider.
    if (!self || !other) continue;
    GameObject* g = self->gameObject();
    if (!Acts(g)) continue;
    if (d.kind == Delivery::Enter) {
      OverlapPair key;
      key.keyA = d.keyA;
      key.keyB = d.keyB;
      // Records on the live pair that this side is getting its Enter; later Stay and Exit depend
      // on it. If the object was inactive at Enter, the flag stays false and this side hears
      // nothing more of the pair. A pair already erased is skipped.
      auto it = std::lower_bound(d_->overlaps.begin(), d_->overlaps.end(), key);
      if (it == d_->overlaps.end() || it->keyA != d.keyA || it->keyB != d.keyB) continue;
      (d.side == 0 ? it->enteredA : it->enteredB) = true;
    } else if (!d.entered) {
      continue;
    }
    Collision col;
    if (d.kind == Delivery::Collide) {
      col.collider = other;
      col.gameObject = other->gameObject();
      col.rigidbody = d.otherBody.Get();
      col.relativeVelocity = d.relativeVelocity;
      col.contacts.reserve(d.contacts.size());
      for (const ContactData& cd : d.contacts) col.contacts.push_back({cd.point, cd.normal, cd.separation, self, other});
    }
    CallOn(g, d.kind, other, &col);
    // The body's object hears the event too, but not twice when it holds the collider itself. The
    // other collider is checked again, since the first call may have destroyed it.
    GameObject* bodyObj = d.selfBodyObject.Get();
    if (bodyObj && bodyObj != g && Acts(bodyObj) && d.other.Get()) CallOn(bodyObj, d.kind, other, &col);
  }
  if (outer) {
    dispatching_ = false;
    FlushRemovals();
  }
}

// ---- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                           RaycastHit& hit) const {
  float len = glm::length(ray.direction);
  // Written as a negation so that a NaN distance is refused as well; a direction this short cannot
  // be normalised reliably.
  if (len < 1e-8f || !(maxDistance >= 0)) return false;
  Vec3 dir = ray.direction / len;
  bool found = false;
  float best = maxDistance;
  for (const auto& e : d_->entries) {
    Collider* c = e->collider;
    if ((!hitTriggers && c->isTrigger) || !((layerMask >> c->gameObject()->layer()) & 1u)) continue;
    float t;
    Vec3 n;
    // Passing best as the limit shrinks the search: after a hit at 4, later shapes are tested only
    // up to 4.
    if (!RayCast(c->worldShape(), ray.origin, dir, best, t, n)) continue;
    // On equal distance the earlier entry wins. hit.distance is read only after a first hit, as
    // until then it holds the caller's value; without a hit, hit stays untouched.
    if (found && t >= hit.distance) continue;
    found = true;
    best = t;
    hit.point = ray.origin + dir * t;
    hit.normal = n;
    hit.distance = t;
    hit.collider = c;
    hit.rigidbody = e->body ? e->body->rb : nullptr;
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) const {
  std::vector<Collider*> out;
  WorldShape s = WorldShape::Sphere(center, radius);
  // Tests every entry, so the cost grows with the collider count. Results follow the order of
  // entries, which removals change.
  for (const auto& e : d_->entries) {
    Collider* c = e->collider;
    if ((!hitTriggers && c->isTrigger) || !((layerMask >> c->gameObject()->layer()) & 1u)) continue;
    if (Overlap(s, c->worldShape())) out.push_back(c);
  }
  return out;
}

}  // namespace engine
