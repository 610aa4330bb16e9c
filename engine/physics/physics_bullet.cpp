// The solid side of the world: Bullet objects for solid colliders and rigidbodies, kept in
// step with the components, and collision enters read from Bullet's contact manifolds.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

// Contacts further apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;

// Bakes the absolute scale into the shape, so a mirrored object gets the same shape as an
// unmirrored one. The collider's centre is not included: the transform of the object or compound
// child that carries the shape supplies it. The caller owns the result, and Bullet only gets a raw
// pointer to it.
std::unique_ptr<btCollisionShape> MakeBtShape(const LocalShape& s, const Vec3& scale) {
  Vec3 sc = glm::abs(scale);
  switch (s.kind) {
    case ShapeKind::Sphere:
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      return std::make_unique<btSphereShape>(std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z}));
    case ShapeKind::Box: {
      // The floor keeps a flat box from having a zero extent: a size of 0 on y still gives a half
      // height of 0.001.
      Vec3 h = glm::max(glm::abs(s.size) * sc * 0.5f, Vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // The margin must stay smaller than the half extents. A box 0.1 thick has a half extent of
      // 0.05 and gets 0.025; from 0.16 thick upwards the cap of 0.04 applies.
      box->setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
      return box;
    }
    case ShapeKind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      // The radius follows the larger scale of the two axes across the length; the scale along the
      // length affects the height alone.
      float across = 0;
      for (int k = 0; k < 3; ++k)
        if (k != axis) across = std::max(across, sc[k]);
      float r = std::max(1e-3f, std::fabs(s.radius) * across);
      // Bullet's capsule height leaves out the caps, ours includes them: height 2 with radius 0.5
      // gives a cylinder of 1. A height below two radii gives 0, which is a sphere.
      float cyl = std::max(0.0f, std::fabs(s.height) * sc[axis] - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
  }
  // Reached only by a kind outside the cases above, so that callers get a shape and not null.
  return std::make_unique<btSphereShape>(0.001f);
}

// The collider's own frame (its centre, unscaled) relative to an ancestor, from local
// transforms only, so that it does not drift while the ancestor moves.
Pose RelativeTo(const Transform& t, const Transform* ancestor, const Vec3& centerScaled) {
  Pose p{centerScaled, Quat(1, 0, 0, 0), Vec3(1)};
  for (const Transform* a = &t; a && a != ancestor; a = a->parent()) {
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    // The walk goes from child to parent, so each parent's rotation is applied on the left. The
    // ancestor's own rotation is left out, as the body carries it.
    p.rotation = a->localRotation() * p.rotation;
  }
  if (&t == ancestor) p.position = centerScaled;
  return p;
}

btTransform ToBtTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(glm::normalize(q)), ToBt(p)); }

// The search starts at the object itself. A Rigidbody component without a record in the world is
// passed over and the walk goes on upwards, so the result can be a body further up, or null.
BodyEntry* RegisteredBodyAbove(const PhysicsDetail& d, GameObject* g) {
  for (; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (BodyEntry* b = PhysicsDetail::BodyOf(d, rb)) return b;
  return nullptr;
}

// Takes the entry out of the solid children only; it remains in the body's members. The body's
// current compound still names the shape until SyncBodies rebuilds it, so the caller must hand the
// shape to `retired` and not free it.
void DetachFromCompound(ColliderEntry& e) {
  BodyEntry* b = e.body;
  if (!b) return;
  auto it = std::find(b->children.begin(), b->children.end(), &e);
  if (it == b->children.end()) return;
  b->children.erase(it);
  b->dirty = true;
}

}  // namespace

// Compares each component with what its entry saw last and updates Bullet where they differ.
// Colliders without a body get a static object here; those with one only change the body's
// children and dirty flag, which SyncBodies turns into a new compound. It therefore has to run
// before SyncBodies in a step.
void PhysicsWorld::SyncColliders() {
  PhysicsDetail& d = *d_;
  uint64_t step = engine_ ? engine_->fixedStepCount() : 0;
  const size_t count = d.entries.size();
  for (size_t k = 0; k < count; ++k) {
    // Entries, colliders and objects lie apart on the heap: ask for those a few ahead.
    if (k + 16 < count) PrefetchRead(d.entries[k + 16].get());
    // This look-ahead reads through the entry itself, which is why it is shorter than the one
    // above: the entry was asked for eight rounds ago.
    if (k + 8 < count) {
      const ColliderEntry& ahead = *d.entries[k + 8];
      PrefetchRead(ahead.collider);
      PrefetchRead(&ahead.collider->isTrigger);  // the shape's fields lie on the next line
      PrefetchRead(&ahead.object->transform());
    }
    ColliderEntry& e = *d.entries[k];
    // An entry that is still waiting is left untouched, so it is neither placed nor marked live.
    if (!e.ready) {
      if (step < e.readyStep) continue;
      e.ready = true;
    }
    ColliderHot& hot = d.hot[k];
    ColliderMotion& motion = d.motion[k];
    Collider* c = e.collider;
    Transform& tr = e.object->transform();
    // Only the direct parent is compared. A change further up, or a body added or removed above,
    // is noticed only when attachDirty is set.
    if (e.attachDirty || tr.parent() != e.parentSeen) {
      e.attachDirty = false;
      e.parentSeen = tr.parent();
      BodyEntry* nb = RegisteredBodyAbove(d, e.object);
      if (nb != e.body) {
        if (e.body) {
          DetachFromCompound(e);
          // The old compound may still point at this shape, so the body keeps it until its
          // compound has been replaced.
          if (e.btShape) e.body->retired.push_back(std::move(e.btShape));
          auto& m = e.body->members;
          m.erase(std::remove(m.begin(), m.end(), &e), m.end());
        }
        e.body = nb;
        e.bodyObject = nb && nb->object != e.object ? nb->object : nullptr;
        d.links[k].bodyObject = e.bodyObject;
        if (nb) nb->members.push_back(&e);
        // Forces the shape branch below, which removes a static object left from before the
        // collider had a body and makes a new shape for the new owner.
        e.built = false;
      }
    }
    LocalShape ls = c->Describe();
    bool trig = c->isTrigger;
    int layer = e.object->layer();
    Pose pose = WorldPose(tr);
    // A trigger that was one at the last step and that no body carries has nothing in Bullet,
    // and its shape is placed afresh below: what it was is not compared, nor kept (a crowd of
    // bullets reads one line of its entry).
    const bool looseTrigger = trig && e.trigger && e.built && !e.body;
    // Scale counts as a shape change because it is baked into the Bullet shape; position and
    // rotation can change without a rebuild.
    bool shapeChanged =
        !looseTrigger && (!e.built || !(ls == e.local) || trig != e.trigger || pose.scale != e.pose.scale);
    bool filterChanged = layer != e.layer || e.filterVersion != matrixVersion_;
    bool moved = !looseTrigger && (pose.position != e.pose.position || pose.rotation != e.pose.rotation);
    // Where the step's sweep starts: where it appeared, or where the last step left it.
    Aabb prevBounds;
    // On the first pass there is no earlier shape to sweep from, so the spawn pose stands in, and
    // movement between being added and this step is still covered.
    if (hot.firstPass) {
      const WorldShape spawn = PlaceShape(ls, e.hasSpawnPose ? e.spawnPose : pose);
      motion.prevCenter = spawn.center;
      prevBounds = spawn.Bounds();
    } else {
      motion.prevCenter = motion.shape.center;
      prevBounds = motion.bounds;
    }
    bool solid = !trig;
    if (shapeChanged) {
      // The object leaves the world before it is destroyed, and goes before the shape it points
      // to.
      if (e.btObject) {
        d.world->removeCollisionObject(e.btObject.get());
        e.btObject.reset();
      }
      DetachFromCompound(e);
      if (e.btShape && e.body) e.body->retired.push_back(std::move(e.btShape));
      e.btShape.reset();
      // A collider that became a trigger gets no new shape, and so has no solid presence in Bullet
      // from here on.
      if (solid) e.btShape = MakeBtShape(ls, pose.scale);
    }
    Vec3 centerScaled = ls.center * pose.scale;
    if (solid && !e.body) {
      if (!e.btObject) {
        e.btObject = std::make_unique<btCollisionObject>();
        e.btObject->setCollisionShape(e.btShape.get());
        e.btObject->setUserPointer(&e);
        // The index tells Resolve which type the user pointer has; the two must be set together.
        e.btObject->setUserIndex(static_cast<int>(BtOwnerKind::Collider));
        e.btObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        e.btObject->setFriction(c->friction);
        e.btObject->setWorldTransform(ToBtTransform(pose.position + pose.rotation * centerScaled, pose.rotation));
        // The group is the layer's single bit, so layer 3 gives 8, and the mask is that layer's
        // row of the matrix.
        d.world->addCollisionObject(e.btObject.get(), static_cast<int>(1u << layer), static_cast<int>(masks_[layer]));
      } else {
        if (filterChanged) {
          // Bullet takes the group and mask when an object is added, so a change of filter means
          // removing it and adding it again.
          d.world->removeCollisionObject(e.btObject.get());
          d.world->addCollisionObject(e.btObject.get(), static_cast<int>(1u << layer), static_cast<int>(masks_[layer]));
        }
        if (moved) e.btObject->setWorldTransform(ToBtTransform(pose.position + pose.rotation * centerScaled, pose.rotation));
        // e.friction still holds the last step's value here; it is overwritten further down.
        if (c->friction != e.friction) e.btObject->setFriction(c->friction);
      }
    } else if (solid && e.body) {
      // Because the relative pose ignores the body's own movement, the exact comparison below
      // fires only when something between collider and body was moved, and a body in flight does
      // not rebuild its compound.
      Pose rel = RelativeTo(tr, &e.body->object->transform(), centerScaled);
      if (std::find(e.body->children.begin(), e.body->children.end(), &e) == e.body->children.end()) {
        e.body->children.push_back(&e);
        e.body->dirty = true;
      } else if (rel.position != e.relPose.position || rel.rotation != e.relPose.rotation) {
        e.body->dirty = true;
      }
      e.relPose = rel;
    }
    if (!looseTrigger) {
      e.local = ls;
      e.pose = pose;
    }
    e.trigger = trig;
    e.friction = c->friction;
    e.layer = layer;
    e.filterVersion = matrixVersion_;
    motion.shape = PlaceShape(ls, pose);
    e.built = true;
    hot.live = true;
    hot.trigger = trig;
    hot.layer = layer;
    hot.body = e.body;
    // While the entry is at hand; a body's colliders wait for its move to be written back,
    // keeping where they started in the swept bounds until then.
    if (!e.body)
      RefreshSweep(hot, motion, prevBounds);
    else
      hot.swept = prevBounds;
  }
}

// Rebuilds the Bullet side of bodies marked dirty, then passes on the settings that may change in
// any step. A kinematic body follows its transform; a dynamic one keeps Bullet's state except
// where code changed the pose, the velocity or the settings.
void PhysicsWorld::SyncBodies() {
  PhysicsDetail& d = *d_;
  for (auto& up : d.bodies) {
    BodyEntry& b = *up;
    Rigidbody* rb = b.rb;
    bool kin = rb->isKinematic;
    if (kin != b.kinematic) {
      b.kinematic = kin;
      b.dirty = true;
    }
    int layer = b.object->layer();
    bool refilter = layer != b.layer || b.filterVersion != matrixVersion_;
    b.layer = layer;
    b.filterVersion = matrixVersion_;
    bool hasSolids = !b.children.empty();
    // Bullet treats zero mass as immovable, which suits a kinematic body; the floor keeps a
    // dynamic one from becoming so.
    float mass = kin ? 0.0f : std::max(rb->mass, 1e-4f);
    // With a mask of 0 LayerFilter refuses all pairs, so a body that has only triggers moves but
    // hits nothing.
    int group = static_cast<int>(1u << layer), mask = hasSolids ? static_cast<int>(masks_[layer]) : 0;
    Pose pose = WorldPose(b.object->transform());
    if (b.dirty) {
      b.dirty = false;
      if (b.body) d.world->removeRigidBody(b.body.get());
      if (kin && !hasSolids) {
        // A kinematic body with only triggers needs nothing from Bullet.
        b.body.reset();
        // The body went first because it points at the compound, which in turn points at the
        // retired shapes.
        b.compound.reset();
        b.retired.clear();
        continue;
      }
      // Children are added in the order of b.children, so Bullet's child index is also an index
      // into that list. Resolve relies on this.
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
      for (ColliderEntry* ch : b.children)
        compound->addChildShape(ToBtTransform(ch->relPose.position, ch->relPose.rotation), ch->btShape.get());
      btCollisionShape* shape = compound.get();
      if (!hasSolids) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
      }
      btVector3 inertia(0, 0, 0);
      // Without solids there is no shape to derive inertia from, so 0.4 times the mass is used,
      // that of a solid sphere of radius 1: mass 5 gives 2 on each axis.
      if (!kin) {
        if (hasSolids)
          compound->calculateLocalInertia(mass, inertia);
        else
          inertia = btVector3(mass, mass, mass) * 0.4f;
      }
      if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(static_cast<int>(BtOwnerKind::Body));
        b.body->setWorldTransform(ToBtTransform(pose.position, pose.rotation));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        // Recorded so that the comparison further down does not take the starting pose for a move
        // made by code.
        b.writtenPosition = pose.position;
        b.writtenRotation = pose.rotation;
      } else {
        // The same body is kept through a rebuild, and with it its position and velocity.
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
      }
      // Both flags are cleared first, since the body may have stopped being kinematic or gained
      // its first solid since the last build.
      int flags = b.body->getCollisionFlags() &
                  ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      if (!hasSolids) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      b.body->setCollisionFlags(flags);
      // Otherwise addRigidBody would give the body the world's gravity; it is set per body below.
      b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b.body->setActivationState(DISABLE_DEACTIVATION);
      b.body->updateInertiaTensor();
      d.world->addRigidBody(b.body.get(), group, mask);
      // The old compound is freed only now that the body points at the new one, and the retired
      // shapes after it.
      b.compound = std::move(compound);
      b.retired.clear();
    } else if (refilter && b.body) {
      d.world->removeRigidBody(b.body.get());
      d.world->addRigidBody(b.body.get(), group, mask);
    }
    btRigidBody* body = b.body.get();
    if (!body) continue;
    if (kin) {
      // Moved by its transform; the velocity of that move lets it push dynamic bodies.
      const btTransform& was = body->getWorldTransform();
      // `was` refers to the body's own transform, so the velocity has to be worked out before that
      // transform is overwritten.
      btTransform now = ToBtTransform(pose.position, pose.rotation);
      btVector3 lin, ang;
      btTransformUtil::calculateVelocity(was, now, Engine::kFixedDeltaTime, lin, ang);
      body->setLinearVelocity(lin);
      body->setAngularVelocity(ang);
      body->setWorldTransform(now);
      body->setInterpolationWorldTransform(body->getWorldTransform());
      continue;
    }
    // Code moved the object since the last write-back: the body goes there.
    if (pose.position != b.writtenPosition || pose.rotation != b.writtenRotation) {
      body->setWorldTransform(ToBtTransform(pose.position, pose.rotation));
      body->setInterpolationWorldTransform(body->getWorldTransform());
    }
    // Catches a mass changed by code without a rebuild. Bullet stores the inverse, computed the
    // same way, so an unchanged mass compares equal.
    if (body->getInvMass() != 1.0f / mass) {
      btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);
      if (hasSolids) b.compound->calculateLocalInertia(mass, inertia);
      body->setMassProps(mass, inertia);
      body->updateInertiaTensor();
    }
    // Drag as a per-step factor (1 - drag * dt); Bullet damps by (1 - d)^dt.
    float keep = std::clamp(1.0f - rb->drag * Engine::kFixedDeltaTime, 0.0f, 1.0f);
    // The exponent undoes Bullet's own: with a step of 0.02 and drag 1, keep is 0.98 and damping
    // about 0.636, and 0.364^0.02 is 0.98 again.
    float damping = 1.0f - std::pow(keep, 1.0f / Engine::kFixedDeltaTime);
    body->setDamping(std::clamp(damping, 0.0f, 1.0f), 0.05f);
    // Must follow the mass update, because Bullet stores gravity as a force computed from the
    // current mass.
    body->setGravity(rb->useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    body->setAngularFactor(rb->freezeRotation ? 0.0f : 1.0f);
    // A friction change does not mark the body dirty, so the lowest value is looked up afresh each
    // step.
    if (hasSolids) {
      float friction = b.children.front()->friction;
      for (const ColliderEntry* ch : b.children) friction = std::min(friction, ch->friction);
      if (body->getFriction() != friction) body->setFriction(friction);
    }
    if (rb->velocityDirty_) {
      body->setLinearVelocity(ToBt(rb->velocity_));
      body->setAngularVelocity(rb->freezeRotation ? btVector3(0, 0, 0) : ToBt(rb->angularVelocity_));
      rb->velocityDirty_ = false;
    }
    if (rb->pendingAcceleration_ != Vec3(0)) {
      // Multiplying by the mass makes the effect independent of it: acceleration 10 on mass 2 is a
      // force of 20. It is cleared afterwards, so it acts for one step.
      body->applyCentralForce(ToBt(rb->pendingAcceleration_ * mass));
      rb->pendingAcceleration_ = Vec3(0);
    }
  }
}

// Copies the result of Bullet's step to the components. Kinematic bodies are skipped, as their
// transform is the source and not the result.
void PhysicsWorld::WriteBack() {
  PhysicsDetail& d = *d_;
  for (auto& up : d.bodies) {
    BodyEntry& b = *up;
    if (!b.body || b.kinematic) continue;
    Rigidbody* rb = b.rb;
    const btTransform& t = b.body->getWorldTransform();
    Transform& tr = b.object->transform();
    tr.SetPosition(FromBt(t.getOrigin()));
    if (!rb->freezeRotation) tr.SetRotation(FromBt(t.getRotation()));
    // Read back through the transform and not taken from Bullet: the conversion can round, and
    // SyncBodies compares exactly, so a rounding difference would look like a move made by code.
    Pose p = WorldPose(tr);
    b.writtenPosition = p.position;
    b.writtenRotation = p.rotation;
    rb->velocity_ = FromBt(b.body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
    // Triggers are included, since they ride on the body too. Storing the new pose also keeps the
    // next SyncColliders from seeing this movement as a change.
    for (ColliderEntry* m : b.members) {
      if (!m->built) continue;
      m->pose = WorldPose(m->object->transform());
      d.motion[static_cast<size_t>(m->collider->entry_)].shape = PlaceShape(m->local, m->pose);
    }
  }
}

namespace {

// Leads from a Bullet object back to the collider that was hit. Without a usable child index the
// answer is clear only if the body has a single solid; otherwise it is null and the contact is
// dropped.
ColliderEntry* Resolve(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == static_cast<int>(BtOwnerKind::Collider)) return static_cast<ColliderEntry*>(o->getUserPointer());
  if (o->getUserIndex() != static_cast<int>(BtOwnerKind::Body)) return nullptr;
  auto* b = static_cast<BodyEntry*>(o->getUserPointer());
  if (b->children.empty()) return nullptr;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size())
    return b->children[static_cast<size_t>(childIndex)];
  return b->children.size() == 1 ? b->children[0] : nullptr;
}

bool IsDynamic(const ColliderEntry* e) { return e->body && e->body->body && !e->body->kinematic; }

// Linear velocity of the body only, without the part its spin adds at the contact point; zero for
// a collider without a body.
Vec3 VelocityOf(const ColliderEntry* e) {
  if (!e->body || !e->body->body) return Vec3(0);
  return FromBt(e->body->body->getLinearVelocity());
}

}  // namespace

// Gathers the touching points from Bullet's manifolds into one record per pair, sorts the records,
// and queues a Collide delivery to both sides of each pair that was not touching in the last step.
void PhysicsWorld::CollisionPass(std::vector<Delivery>& out) {
  PhysicsDetail& d = *d_;
  // Scratch kept across steps, contact lists included, so a steady step allocates nothing.
  auto& found = d.foundContacts;
  // Records past the count are leftovers, kept for the capacity of their contact lists; nothing
  // may read them as current.
  size_t& count = d.foundCount;
  count = 0;
  int n = d.dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.dispatcher->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& cp = m->getContactPoint(j);
      // Bullet keeps points for shapes that are merely close: a gap of 0.015 is skipped, while an
      // overlap, -0.002 say, counts.
      if (cp.getDistance() > kContactOffset) continue;
      ColliderEntry* ea = Resolve(m->getBody0(), cp.m_index0);
      ColliderEntry* eb = Resolve(m->getBody1(), cp.m_index1);
      if (!ea || !eb || ea == eb || (!IsDynamic(ea) && !IsDynamic(eb))) continue;
      Vec3 normal = FromBt(cp.m_normalWorldOnB);  // from b towards a
      // Ordering by serial gives a pair the same key whichever body Bullet lists first; the normal
      // is flipped with it so that it still points towards a.
      if (ea->serial > eb->serial) {
        std::swap(ea, eb);
        normal = -normal;
      }
      ContactPair key{ea->serial, eb->serial};
      Vec3 point = (FromBt(cp.getPositionWorldOnA()) + FromBt(cp.getPositionWorldOnB())) * 0.5f;
      auto end = found.begin() + static_cast<std::ptrdiff_t>(count);
      auto it = std::find_if(found.begin(), end, [&](const FoundContact& f) { return f.key == key; });
      if (it == end) {
        if (count == found.size()) found.emplace_back();
        // Taken afresh from the count because emplace_back may have moved the storage.
        it = found.begin() + static_cast<std::ptrdiff_t>(count++);
        it->key = key;
        it->a = ea;
        it->b = eb;
        it->contacts.clear();
      }
      it->contacts.push_back({point, normal, cp.getDistance()});
    }
  }
  auto end = found.begin() + static_cast<std::ptrdiff_t>(count);
  // Makes the event order independent of Bullet's manifold order, and leaves the key list sorted
  // for the next step's binary search.
  std::sort(found.begin(), end, [](const FoundContact& x, const FoundContact& y) { return x.key < y.key; });
  std::vector<ContactPair>& now = d.nextContacts;
  now.clear();
  for (auto fi = found.begin(); fi != end; ++fi) {
    FoundContact& f = *fi;
    // Recorded before the check, so that a lasting contact is remembered too; otherwise it would
    // be reported again every second step.
    now.push_back(f.key);
    if (std::binary_search(d.contacts.begin(), d.contacts.end(), f.key)) continue;
    for (int side = 0; side < 2; ++side) {
      ColliderEntry* self = side == 0 ? f.a : f.b;
      ColliderEntry* other = side == 0 ? f.b : f.a;
      Delivery dl;
      dl.kind = Delivery::Collide;
      dl.keyA = f.key.keyA;
      dl.keyB = f.key.keyB;
      dl.self = self->collider;
      dl.other = other->collider;
      dl.selfBodyObject = self->bodyObject;
      dl.otherBody = other->body ? other->body->rb : nullptr;
      // A body moving at 5 along x into a wall receives -5, and the wall's side receives 5.
      dl.relativeVelocity = VelocityOf(other) - VelocityOf(self);
      dl.contacts = f.contacts;
      if (side == 1)
        for (ContactData& c : dl.contacts) c.normal = -c.normal;
      out.push_back(std::move(dl));
    }
  }
  // Pairs that came apart drop out here, so touching again counts as a new collision.
  d.contacts.swap(now);
}

}  // namespace engine
