// A crowded fight for the trigger pass: hundreds of bullets, some fast, through enemies that
// also meet each other, over a floor of solid blocks and a wide pickup area, with bullets
// destroyed in their callbacks. Every callback of every step, in the order delivered, is
// pinned: the order is what the game's determinism rests on, so a broadphase may change how
// pairs are found but never which are reported or in what order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace crowd {

constexpr int kEnemy = 9, kBullet = 10, kWorld = 11, kPickup = 12;

// Destroys its bullet when it enters an enemy, as the game's bullets do.
class DieOnEnemy : public ComponentT<DieOnEnemy> {
 public:
  void OnTriggerEnter(Collider* other) override {
    if (other && other->gameObject()->layer() == kEnemy) Destroy(gameObject());
  }
};

uint64_t Fnv(const std::vector<std::string>& lines) {
  uint64_t h = 1469598103934665603ull;
  for (const std::string& s : lines) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ '\n') * 1099511628211ull;
  }
  return h;
}

TEST_F(PhysicsTest, CrowdedFightDeliversEveryEventInAFixedOrder) {
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, true);
  Physics::IgnoreLayerCollision(kBullet, kEnemy, false);
  Physics::IgnoreLayerCollision(kBullet, kWorld, false);
  Physics::IgnoreLayerCollision(kBullet, kPickup, false);
  Physics::IgnoreLayerCollision(kEnemy, kEnemy, false);

  uint32_t seed = 99;
  auto rnd = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 60; ++i)
    Box("block" + std::to_string(i), Vec3(3.0f * static_cast<float>(i % 12), -0.5f, -6.0f + 3.0f * static_cast<float>(i / 12)),
        Vec3(3, 1, 3), false, kWorld);
  Box("pickups", Vec3(18, 1, 0), Vec3(30, 1, 4), true, kPickup);
  for (int i = 0; i < 30; ++i) {
    SphereCollider* e = Sphere("enemy" + std::to_string(i), Vec3(rnd(0, 36), 1, rnd(-6, 6)), 0.8f, true, kEnemy);
    e->gameObject()->AddComponent<Mover>()->perStep = Vec3(rnd(-0.1f, 0.1f), 0, rnd(-0.1f, 0.1f));
  }
  // Enough bullets to take the long paths of the pass; every tenth is fast enough to need the
  // sweep, every third dies on the first enemy it enters; some fly low enough to graze blocks.
  for (int i = 0; i < 700; ++i) {
    SphereCollider* b = Sphere("bullet" + std::to_string(i), Vec3(rnd(0, 36), rnd(0.1f, 1.2f), rnd(-6, 6)), 0.3f, true, kBullet);
    const float speed = i % 10 == 0 ? 2.5f : 0.4f;
    const float a = rnd(0, 6.2831853f);
    b->gameObject()->AddComponent<Mover>()->perStep = Vec3(std::cos(a) * speed, 0, std::sin(a) * speed);
    if (i % 3 == 0) b->gameObject()->AddComponent<DieOnEnemy>();
  }
  Step(25);
  const std::vector<std::string> got = Take();
  int enters = 0, stays = 0, exits = 0, enemyPairs = 0, pickupPairs = 0, blockPairs = 0;
  for (const std::string& s : got) {
    enters += s.find(":enter:") != std::string::npos;
    stays += s.find(":stay:") != std::string::npos;
    exits += s.find(":exit:") != std::string::npos;
    enemyPairs += s.rfind("enemy", 0) == 0 && s.find(":enemy") != std::string::npos;
    pickupPairs += s.rfind("pickups:", 0) == 0;
    blockPairs += s.rfind("block", 0) == 0;
  }
  // Every kind of pair takes part: bullets on enemies, blocks and the wide area, enemies on
  // each other.
  EXPECT_GT(enemyPairs, 0);
  EXPECT_GT(pickupPairs, 0);
  EXPECT_GT(blockPairs, 0);
  EXPECT_EQ(enters, 2946);
  EXPECT_EQ(stays, 13186);
  EXPECT_EQ(exits, 2463);
  // The whole sequence, as delivered before the pass was last changed.
  EXPECT_EQ(Fnv(got), 5372751315388491578ull);
}

}  // namespace crowd
}  // namespace physics_test
