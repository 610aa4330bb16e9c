#pragma once
// Game-facing physics queries and settings for the live engine: ray casts, overlap tests,
// the layer matrix and gravity. Layer masks have bit n set for layer n.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/ray.h"

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First hit along the ray; triggers count unless hitTriggers is false.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      bool hitTriggers = true);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Colliders touching the sphere. The pointers are valid during the current call only.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                              bool hitTriggers = true);

  // The layer matrix: which layers meet (all do until told otherwise).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static Vec3 gravity();
  static void SetGravity(const Vec3& g);
};

}  // namespace engine
