// Continuous collision for fast dynamic bodies. A body that moves further in one step than
// its own thickness could pass through a thin block between two contact tests (a respawn 50
// units up comes down at about three units a step onto blocks two units thick). Its solid
// shapes are swept from where the step began to where it ended, and the body stops where the
// first one meets something; the next step's contact takes over from there. Bullet's own
// swept-sphere option handles only convex bodies, and ours are compounds.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

// Shapes this close at the step's start were in contact for the step: the solver saw them.
constexpr btScalar kTouching = btScalar(0.02);

// The nearest hit of a sweep, skipping the body itself, objects that do not respond, what it
// already touched as the step began, and surfaces the motion does not go into (a body sliding
// along the ground keeps sliding).
struct FirstHit : btCollisionWorld::ClosestConvexResultCallback {
  FirstHit(const btRigidBody* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {
    const btBroadphaseProxy* proxy = self->getBroadphaseHandle();
    m_collisionFilterGroup = proxy ? proxy->m_collisionFilterGroup : 0;
    m_collisionFilterMask = proxy ? proxy->m_collisionFilterMask : 0;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != self_ && ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    if (r.m_hitCollisionObject == self_ || !r.m_hitCollisionObject->hasContactResponse()) return 1;
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(motion_) >= 0 || r.m_hitFraction * motion_.length() < kTouching) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }

  const btRigidBody* self_;
  btVector3 motion_;
};

// Half the smallest extent of a shape.
btScalar Thickness(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 h = (hi - lo) * btScalar(0.5);
  return std::min({h.x(), h.y(), h.z()});
}

}  // namespace

void NoteStepStarts(PhysicsDetail& d) {
  for (auto& up : d.bodies) {
    BodyEntry& b = *up;
    if (b.body && !b.kinematic && !b.children.empty()) b.stepStart = b.body->getWorldTransform();
  }
}

void StopFastBodiesAtFirstHit(PhysicsDetail& d) {
  for (auto& up : d.bodies) {
    BodyEntry& b = *up;
    btRigidBody* body = b.body.get();
    if (!body || b.kinematic || b.children.empty() || !b.compound) continue;
    const btTransform start = b.stepStart;
    const btTransform end = body->getWorldTransform();
    const btVector3 move = end.getOrigin() - start.getOrigin();
    const btScalar length = move.length();
    btScalar first = 1;
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
      const btCollisionShape* shape = b.compound->getChildShape(i);
      if (!shape->isConvex()) continue;
      // A sphere well inside the shape, as Bullet's swept-sphere option does: it never grazes
      // what the shape rests or slides on, and a move shorter than it cannot skip anything.
      const btScalar r = btScalar(0.8) * Thickness(*shape);
      if (r <= 0 || length <= r) continue;
      const btTransform& local = b.compound->getChildTransform(i);
      const btTransform from = start * local, to = end * local;
      btSphereShape sphere(r);
      FirstHit hit(body, from.getOrigin(), to.getOrigin());
      d.world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from.getOrigin()),
                               btTransform(btQuaternion::getIdentity(), to.getOrigin()), hit);
      if (!hit.hasHit()) continue;
      // Back off by how far the shape reaches past the sphere along the move.
      const btVector3 dir = move / length;
      const btVector3 localDir = to.getBasis().transpose() * dir;
      const btScalar reach =
          static_cast<const btConvexShape*>(shape)->localGetSupportingVertex(localDir).dot(localDir);
      const btScalar at = hit.m_closestHitFraction - std::max(reach - r, btScalar(0)) / length;
      first = std::min(first, std::max(at, btScalar(0)));
    }
    if (first >= 1) continue;
    // Where the first shape touches; the velocity stays for the contact to take away.
    btTransform at = end;
    at.setOrigin(start.getOrigin() + move * first);
    body->setWorldTransform(at);
    body->setInterpolationWorldTransform(at);
    if (body->getMotionState()) body->getMotionState()->setWorldTransform(at);
  }
}

}  // namespace engine
