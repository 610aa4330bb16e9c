#pragma once
// What contact callbacks and ray casts report. The pointers are valid during the call that
// receives them only; keep Ref<Collider> to hold on to a collider.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points towards the object that receives the callback
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other side
  Rigidbody* rigidbody = nullptr;  // the other side's body, if any
  GameObject* gameObject = nullptr;
  Vec3 relativeVelocity{0, 0, 0};  // other's velocity minus this side's
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
