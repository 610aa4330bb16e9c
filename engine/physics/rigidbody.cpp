/*
 * Keeps a body's settings, velocities and pending acceleration, and registers it with the physics
 * world while enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The copy takes settings and velocities but not the world link, record index or pending
// acceleration, so it has to register itself. Its velocity is marked as newly set.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentT<Rigidbody>(o),
      mass(o.mass),
      drag(o.drag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      freezeRotation(o.freezeRotation),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      velocityDirty_(true) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  velocityDirty_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  velocityDirty_ = true;
}

void Rigidbody::AddForce(const Vec3& v, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps a zero or negative mass from dividing badly. With mass 2, a Force of 10 adds 5
  // to the pending acceleration, while an Impulse of 10 changes velocity by 5 at once.
  float m = mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += v / m;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += v;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity_ + v / m);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity_ + v);
      break;
  }
}

void Rigidbody::OnEnable() {
  if (world_ || !gameObject() || gameObject()->IsDestroyed() || !Engine::TryGet()) return;
  PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

}  // namespace engine
