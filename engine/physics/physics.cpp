/*
 * Static front to the live engine's PhysicsWorld. Queries look the world up with Find and fall
 * back to a default when there is none: no hit, an empty list, the default gravity. The setters go
 * through Get instead, and do nothing without an engine.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w) return {};
  return w->OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Engine::TryGet()) return;
  PhysicsWorld::Get().SetLayersMeet(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = PhysicsWorld::Find();
  // The world stores which layers meet, so the answer is turned round; with no world, no pair
  // counts as ignored.
  return w ? !w->LayersMeet(a, b) : false;
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->gravity() : Vec3(0, PhysicsWorld::kGravityY, 0);
}

void Physics::SetGravity(const Vec3& g) {
  if (Engine::TryGet()) PhysicsWorld::Get().SetGravity(g);
}

}  // namespace engine
