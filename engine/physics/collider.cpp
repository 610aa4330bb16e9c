/*
 * Turns a collider's parameters and its chain of transforms into a shape in world space, and
 * answers point and ray queries against that shape. Each concrete collider fills a LocalShape in
 * Describe; WorldPose folds the transforms up to the root into one pose, and PlaceShape combines
 * the two. The placed shape is not kept here, so a query works from the transforms as they are at
 * the call. OnEnable and OnDisable enter the collider in the PhysicsWorld and take it out, with
 * world_ telling whether it is registered.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Pose WorldPose(const Transform& t) {
  // Compose upwards; cheaper than matrices and exact for the uniform scales the game uses.
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  // Goes from the object outwards, so each ancestor acts on a result already expressed in its own
  // frame.
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  p.rotation = glm::normalize(p.rotation);
  return p;
}

WorldShape PlaceShape(const LocalShape& s, const Pose& pose) {
  Vec3 sc = glm::abs(pose.scale);
  // The centre takes the signed scale, so mirroring moves it to the other side; the sizes below
  // use the absolute scale.
  Vec3 c = pose.position + pose.rotation * (s.center * pose.scale);
  switch (s.kind) {
    case ShapeKind::Sphere:
      return WorldShape::Sphere(c, std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z}));
    case ShapeKind::Box:
      return WorldShape::Box(c, pose.rotation, glm::abs(s.size) * sc * 0.5f);
    case ShapeKind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float across = 0;
      for (int k = 0; k < 3; ++k)
        if (k != axis) across = std::max(across, sc[k]);
      float r = std::fabs(s.radius) * across;
      // Height 2 and radius 0.5 at scale 1 leave 0.5 each way. A capsule shorter than its two caps
      // becomes a sphere.
      float half = std::max(0.0f, std::fabs(s.height) * sc[axis] * 0.5f - r);
      Vec3 dir(0);
      dir[axis] = 1;
      Vec3 d = pose.rotation * dir * half;
      return WorldShape::Capsule(c - d, c + d, r);
    }
  }
  return WorldShape::Sphere(c, 0);
}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(this, true);
}

WorldShape Collider::worldShape() const {
  if (!gameObject()) return WorldShape::Sphere(Vec3(0), 0);
  return PlaceShape(Describe(), WorldPose(transform()));
}

Vec3 Collider::ClosestPoint(const Vec3& point) const { return worldShape().ClosestPoint(point); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  float len = glm::length(ray.direction);
  if (len < 1e-8f || maxDistance < 0) return false;
  // Unit length makes t a distance in world units, however long the caller's direction is.
  Vec3 dir = ray.direction / len;
  float t;
  Vec3 n;
  if (!RayCast(worldShape(), ray.origin, dir, maxDistance, t, n)) return false;
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled or inactive body is passed over and the search goes on upwards.
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (world_ || !gameObject() || gameObject()->IsDestroyed()) return;
  if (!Engine::TryGet()) return;
  PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

LocalShape BoxCollider::Describe() const {
  LocalShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

LocalShape SphereCollider::Describe() const {
  LocalShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

LocalShape CapsuleCollider::Describe() const {
  LocalShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace engine
