// Capsule against box, worked out exactly. Bullet's general convex test (GJK) loses precision
// when a small capsule stands on a long box: contacts come and go, the body sinks into the
// ground and is thrown up again, and its normals tilt enough to slow a runner. Track blocks
// are tens to hundreds of units long, so the player's capsule gets this pair instead.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

// The signed distance from a point to a box about the origin with half extents h.
btScalar BoxDistance(const btVector3& p, const btVector3& h) {
  btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
  btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
  return out.length() + std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
}

// Within this of a face's plane, a sphere beside an edge meets the face, not the edge: where
// two blocks join level, the next block's front edge must not catch a runner's round foot
// (Bullet's "internal edge" trouble), and a ledge this low is stepped onto.
constexpr btScalar kFaceTolerance = btScalar(0.04);

// The contact of a sphere (centre p, radius r) with the box: the point on the box, the outward
// normal there (box frame) and the separation (negative when they overlap).
btScalar SphereContact(const btVector3& p, const btVector3& h, btScalar r, btVector3& onBox, btVector3& normal) {
  btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
  btVector3 c(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
  int outside = 0, far = 0, overPlanes = 0;
  for (int k = 0; k < 3; ++k) {
    if (q[k] > 0) ++outside;
    if (q[k] > q[far]) far = k;
    if (q[k] >= r - kFaceTolerance) ++overPlanes;
  }
  // Only beside one face: a sphere that is that far out of two faces' planes at once lies off
  // the edge between them (a runner's foot level with the next block, still short of it) and
  // the exact distance below says it does not touch; taking it for a face contact would stop
  // the runner dead at the join.
  if (outside >= 2 && q[far] >= r - kFaceTolerance && overPlanes == 1) {
    onBox = c;
    normal = btVector3(0, 0, 0);
    normal[far] = p[far] < 0 ? btScalar(-1) : btScalar(1);
    return q[far] - r;
  }
  btVector3 d = p - c;
  if (outside > 0 && d.length2() > btScalar(1e-12)) {
    onBox = c;
    normal = d.normalized();
    return d.length() - r;
  }
  // Inside: out through the face nearest to it.
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (q[k] > q[axis]) axis = k;
  btScalar sign = p[axis] < 0 ? btScalar(-1) : btScalar(1);
  onBox = p;
  onBox[axis] = sign * h[axis];
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return q[axis] - r;
}

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  CapsuleBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, bool swapped)
      : btActivatingCollisionAlgorithm(ci, a, b), manifold_(mf), swapped_(swapped) {
    const btCollisionObjectWrapper* cap = swapped ? b : a;
    const btCollisionObjectWrapper* box = swapped ? a : b;
    if (!manifold_ && m_dispatcher->needsCollision(cap->getCollisionObject(), box->getCollisionObject())) {
      manifold_ = m_dispatcher->getNewManifold(cap->getCollisionObject(), box->getCollisionObject());
      own_ = true;
    }
  }
  ~CapsuleBoxAlgorithm() override {
    if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capW = swapped_ ? b : a;
    const btCollisionObjectWrapper* boxW = swapped_ ? a : b;
    const auto* cap = static_cast<const btCapsuleShape*>(capW->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxW->getCollisionShape());
    out->setPersistentManifold(manifold_);
    const btTransform& boxT = boxW->getWorldTransform();
    const btTransform toBox = boxT.inverse() * capW->getWorldTransform();
    btVector3 axis(0, 0, 0);
    axis[cap->getUpAxis()] = cap->getHalfHeight();
    const btVector3 p0 = toBox(-axis), p1 = toBox(axis);
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btScalar r = cap->getRadius();
    auto at = [&](btScalar t) { return p0 + (p1 - p0) * t; };
    // The distance to a convex box along the segment is convex: a golden-section search finds
    // the segment's deepest (or nearest) point.
    const btScalar g = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1;
    btScalar m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    btScalar f1 = BoxDistance(at(m1), h), f2 = BoxDistance(at(m2), h);
    for (int i = 0; i < 40; ++i) {
      if (f1 <= f2) {
        hi = m2;
        m2 = m1;
        f2 = f1;
        m1 = hi - g * (hi - lo);
        f1 = BoxDistance(at(m1), h);
      } else {
        lo = m1;
        m1 = m2;
        f1 = f2;
        m2 = lo + g * (hi - lo);
        f2 = BoxDistance(at(m2), h);
      }
    }
    btScalar best = (lo + hi) / 2;
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    // The ends as well, so a capsule lying on a face rests on two points.
    const btScalar ends[3] = {best, 0, 1};
    for (int i = 0; i < 3; ++i) {
      btScalar t = ends[i];
      if (i > 0 && std::fabs(t - best) < btScalar(0.02)) continue;
      const btVector3 p = at(t);
      btVector3 onBox, n;
      const btScalar dist = SphereContact(p, h, r, onBox, n);
      if (dist > threshold) continue;
      const btVector3 worldN = boxT.getBasis() * n;
      const btVector3 worldOnBox = boxT(onBox);
      // Normal and point belong to the manifold's second body.
      if (manifold_->getBody0() == capW->getCollisionObject())
        out->addContactPoint(worldN, worldOnBox, dist);
      else
        out->addContactPoint(-worldN, worldOnBox + worldN * dist, dist);
    }
    if (own_ && manifold_->getNumContacts()) out->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& list) override {
    if (manifold_ && own_) list.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
      return new (mem) CapsuleBoxAlgorithm(ci.m_manifold, ci, a, b, m_swapped);
    }
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool own_ = false;
  bool swapped_ = false;
};

}  // namespace

void RegisterCapsuleBox(btCollisionDispatcher& dispatcher) {
  static CapsuleBoxAlgorithm::CreateFunc straight;
  static CapsuleBoxAlgorithm::CreateFunc swapped;
  swapped.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &straight);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &swapped);
}

}  // namespace engine
