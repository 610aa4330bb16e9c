#pragma once
// A body that physics moves: gravity, velocity, forces and drag, with the pose written back
// to its transform after every step. Kinematic bodies follow their transform instead.
// Drag acts as velocity * (1 - drag * 0.02) per step, before the position is integrated.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass * distance / time², spread over the next step
  Acceleration,    // distance / time², regardless of mass, over the next step
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, regardless of mass
};

class Rigidbody : public ComponentT<Rigidbody> {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vec3 velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w);
  void AddForce(const Vec3& v, ForceMode mode = ForceMode::Force);
  // Dynamic, enabled and on an active object.
  bool IsSimulated() const { return world_ != nullptr && !isKinematic; }

  void OnEnable() final;
  void OnDisable() final;
  const char* TypeName() const override { return "Rigidbody"; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsDetail;
  PhysicsWorld* world_ = nullptr;
  int body_ = -1;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 pendingAcceleration_{0, 0, 0};  // forces and accelerations for the next step
  bool velocityDirty_ = false;         // set by code since the last step
};

}  // namespace engine
