#pragma once
// The physics of one engine: Bullet for solid bodies and their contacts, and an own overlap
// pass for triggers (cheap to create by the hundred, swept so fast projectiles cannot skip
// a target). Created on first use and owned by the engine. Game code talks to Physics
// (physics.h) and to the components; this class is the engine's side.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/shapes.h"
#include "engine/render/ray.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsDetail;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kGravityY = -9.81f;
  // A move longer than this in one step is a teleport, not a sweep.
  static constexpr float kTeleportDistance = 10.0f;

  // The world of the live engine, or null when none was made yet.
  static PhysicsWorld* Find();
  // The world of the live engine, made and handed to the engine on first use.
  static PhysicsWorld& Get();

  PhysicsWorld();
  ~PhysicsWorld() override;

  // Layer matrix: which of the 32 layers meet. All pairs meet until the game says otherwise.
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const;
  uint32_t LayerMask(int layer) const;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g) { gravity_ = g; }

  // Nearest hit along the ray within maxDistance among colliders whose layer is in layerMask.
  bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers, RaycastHit& hit) const;
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, bool hitTriggers) const;

  // Introspection for tests and benchmarks.
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t bulletObjectCount() const;  // objects inside Bullet's world
  size_t triggerOverlapCount() const;

  // Called by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool silent = false);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);

  // EngineSystem
  int Order() const override { return -100; }
  void OnPhysicsStep(float dt) override;
  void OnObjectDestroyed(GameObject& obj) override;
  void OnComponentDestroyed(Component& c) override;
  void OnRender() override;
  void OnEndFrame() override;

  struct Delivery;  // a callback to make, internal

 private:
  void SyncColliders();
  void SyncBodies();
  void WriteBack();
  void TriggerPass(std::vector<Delivery>& out);
  void CollisionPass(std::vector<Delivery>& out);
  void Dispatch(std::vector<Delivery>& list);
  void FlushRemovals();
  void RecordSpawnPoses();
  void ReattachSubtree(GameObject* root);
  void RefreshFilters();

  std::unique_ptr<PhysicsDetail> d_;
  Engine* engine_ = nullptr;
  uint32_t masks_[32];
  uint64_t matrixVersion_ = 1;
  Vec3 gravity_{0, kGravityY, 0};
  uint64_t nextSerial_ = 1;
  bool dispatching_ = false;
  bool afterRender_ = false;  // between OnRender and OnEndFrame: objects are about to be freed

  friend struct PhysicsDetail;
};

}  // namespace engine
