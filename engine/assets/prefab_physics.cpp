// Rigid bodies and colliders as the prefab loader knows them.
#include "engine/assets/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Ties the names of the rigid body and collider types, and of their fields, to the C++ classes and
// their data members. The strings stand apart from the member names, so a member can be renamed in
// C++ while its key stays as it is.
void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
  // isTrigger, center and friction are reached through the Collider base, so Field must accept a
  // base-class member pointer here. Each collider type lists these three again for itself.
  ComponentRegistry::Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("size", &BoxCollider::size);
  ComponentRegistry::Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("radius", &SphereCollider::radius);
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
