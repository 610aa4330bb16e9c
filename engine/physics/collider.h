#pragma once
// Colliders: a box, sphere or capsule in the frame of its object, scaled by the object's
// lossy scale. A collider takes part in physics while it is enabled on an active object;
// the rigidbody that moves it, if any, sits on the same object or an ancestor.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/shapes.h"
#include "engine/render/ray.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A transform's world pose with the scale kept apart (scale is taken per axis, as lossy scale).
struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};
Pose WorldPose(const Transform& t);

// A collider's parameters in its object's frame; compared every step to see changes.
struct LocalShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};  // box: full size
  float radius = 0.5f;
  float height = 2.0f;  // capsule: end to end, caps included
  int direction = 1;    // capsule: 0 x, 1 y, 2 z
  bool operator==(const LocalShape&) const = default;
};
WorldShape PlaceShape(const LocalShape& s, const Pose& pose);

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center), friction(o.friction) {}
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0, 0, 0};
  // Sliding friction of a solid collider; a contact uses the product of both sides', so 0 on
  // either makes it slippery. Bullet keeps one value per body: a rigidbody's solid colliders
  // act with the lowest of theirs.
  float friction = 0.5f;

  virtual LocalShape Describe() const = 0;
  // The shape where the transform puts it now.
  WorldShape worldShape() const;
  Aabb bounds() const { return worldShape().Bounds(); }
  // The point of the collider nearest to `point`; the point itself when it is inside.
  Vec3 ClosestPoint(const Vec3& point) const;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // The body on this object or the nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;
  const char* TypeName() const override { return "Collider"; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int entry_ = -1;
};

class BoxCollider : public ComponentT<BoxCollider, Collider> {
 public:
  Vec3 size{1, 1, 1};
  LocalShape Describe() const override;
  const char* TypeName() const override { return "BoxCollider"; }
};

class SphereCollider : public ComponentT<SphereCollider, Collider> {
 public:
  float radius = 0.5f;
  LocalShape Describe() const override;
  const char* TypeName() const override { return "SphereCollider"; }
};

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // the axis of its length: 0 x, 1 y, 2 z
  LocalShape Describe() const override;
  const char* TypeName() const override { return "CapsuleCollider"; }
};

}  // namespace engine
