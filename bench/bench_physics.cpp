// Physics step cost in a combat-sized scene, and the cost of a ring of bullets appearing at
// one point, stepping once and going away.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/thread_clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

// The four layers are consecutive on purpose: SetUpLayers loops over 8 to 11, so a layer added
// outside that range would keep its default collisions.
constexpr int kPlayer = 8, kEnemy = 9, kPlayerBullet = 10, kWorld = 11;

// Counts contact callbacks, so dispatch is part of the figure.
class HitCounter : public ComponentT<HitCounter> {
 public:
  // Must be set before the first physics step, since the callbacks dereference it unchecked; the
  // counter it points to has to outlive the object.
  int64_t* hits = nullptr;
  void OnTriggerEnter(Collider*) override { ++*hits; }
  void OnTriggerStay(Collider*) override { ++*hits; }
  void OnTriggerExit(Collider*) override { ++*hits; }
};

// Switches off every pair among the four layers first, then turns four pairs back on, so the order
// matters. Bullets stay ignored among themselves, which keeps thousands of them from pairing with
// each other.
void SetUpLayers() {
  for (int a = 8; a < 12; ++a)
    for (int b = 8; b < 12; ++b) Physics::IgnoreLayerCollision(a, b, true);
  Physics::IgnoreLayerCollision(kPlayerBullet, kEnemy, false);
  Physics::IgnoreLayerCollision(kPlayerBullet, kWorld, false);
  Physics::IgnoreLayerCollision(kPlayer, kWorld, false);
  Physics::IgnoreLayerCollision(kPlayer, kEnemy, false);
}

// The engine owns the transform, so a mover is valid only while its object lives. The vector is a
// displacement per step, not per second.
struct Mover {
  Transform* t;
  Vec3 v;
};

void BM_PhysicsStep(benchmark::State& state) {
  auto eng = std::make_unique<Engine>();
  // A fixed seed gives each run the same positions and headings, so figures can be compared.
  Random::Seed(7);
  SetUpLayers();
  int64_t hits = 0;
  const float kW = 60, kD = 20;  // arena: x in [0, kW], z in [-kD/2, kD/2]
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Create("block");
    g->SetLayer(kWorld);
    // Twenty columns by ten rows, spaced by the block size so they meet edge to edge: i = 47 is
    // column 7, row 2, at x = 21, z = -5.
    g->transform().SetPosition(Vec3(3.0f * static_cast<float>(i % 20), -0.5f, -9.0f + 2.0f * static_cast<float>(i / 20)));
    g->AddComponent<BoxCollider>()->size = Vec3(3, 1, 2);
  }
  GameObject* player = GameObject::Create("player");
  player->SetLayer(kPlayer);
  player->transform().SetPosition(Vec3(30, 1, 0));
  player->AddComponent<CapsuleCollider>();
  auto* rb = player->AddComponent<Rigidbody>();
  rb->freezeRotation = true;
  rb->drag = 0.35f;
  std::vector<Mover> movers;
  auto spawn = [&](const char* name, int layer, float radius, float speed, int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::Create(name);
      g->SetLayer(layer);
      g->transform().SetPosition(Vec3(Random::Range(0.0f, kW), 1, Random::Range(-kD / 2, kD / 2)));
      auto* s = g->AddComponent<SphereCollider>();
      s->radius = radius;
      s->isTrigger = true;
      // Enemies and bullets both carry a counter, so one touching pair can add to the total from
      // both sides.
      g->AddComponent<HitCounter>()->hits = &hits;
      float a = Random::Range(0.0f, 6.2831853f);
      movers.push_back({&g->transform(), Vec3(std::cos(a), 0, std::sin(a)) * speed});
    }
  };
  spawn("enemy", kEnemy, 0.8f, 0.05f, 40);
  spawn("bullet", kPlayerBullet, 0.3f, 0.4f, static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Get();
  auto moveAll = [&] {
    for (Mover& m : movers) {
      // The overshoot is kept and only the velocity flips: x = 59.9 moving 0.4 lands on 60.3, then
      // returns to 59.9 on the next step.
      Vec3 p = m.t->localPosition() + m.v;
      if (p.x < 0 || p.x > kW) m.v.x = -m.v.x;
      if (p.z < -kD / 2 || p.z > kD / 2) m.v.z = -m.v.z;
      m.t->SetLocalPosition(p);
    }
  };
  // Warm-up steps keep the first pairing of the whole scene out of the measured figures.
  for (int i = 0; i < 5; ++i) {
    moveAll();
    world.OnPhysicsStep(Engine::kFixedDeltaTime);
  }
  long allocs = 0;
  double stepMs = 0;
  const int64_t hitsBefore = hits;
  for (auto _ : state) {
    state.PauseTiming();
    // Moving the objects is the benchmark's own work, so it stays outside both the library's
    // timing and the readings below.
    moveAll();
    state.ResumeTiming();
    long before = bench::AllocationCount();
    const double t0 = bench::ThreadCpuMs();
    world.OnPhysicsStep(Engine::kFixedDeltaTime);
    stepMs += bench::ThreadCpuMs() - t0;
    allocs += bench::AllocationCount() - before;
  }
  // Plain numbers (a rate or inverted counter would print with a time unit); the share is
  // taken on the thread's CPU clock, so a busy machine does not inflate it.
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
  // Mean step time as a percentage of the fixed step: 2 ms out of a 20 ms step would give 10.
  state.counters["share_of_step_%"] = stepMs / n / (Engine::kFixedDeltaTime * 1000.0) * 100.0;
  state.counters["callbacks_per_step"] = static_cast<double>(hits - hitsBefore) / n;
  // Destroys the engine while the hit counter its objects point to still exists.
  eng.reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_SpawnRing(benchmark::State& state) {
  auto eng = std::make_unique<Engine>();
  SetUpLayers();
  int64_t hits = 0;
  GameObject* target = GameObject::Create("enemy");
  target->SetLayer(kEnemy);
  target->transform().SetPosition(Vec3(0, 1, 0));
  auto* ts = target->AddComponent<SphereCollider>();
  ts->radius = 0.8f;
  ts->isTrigger = true;
  std::vector<GameObject*> ring;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ring.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::Create("bullet");
      g->SetLayer(kPlayerBullet);
      // All bullets share one point 0.5 from the target's centre, within the summed radii of 1.1,
      // so each one overlaps it at once.
      g->transform().SetPosition(Vec3(0.5f, 1, 0));
      auto* s = g->AddComponent<SphereCollider>();
      s->radius = 0.3f;
      s->isTrigger = true;
      g->AddComponent<HitCounter>()->hits = &hits;
      ring.push_back(g);
    }
    eng->RunFrame(0.02);
    for (GameObject* g : ring) Destroy(g);
    eng->RunFrame(0);  // frees them at the end of the frame
  }
  benchmark::DoNotOptimize(hits);
  eng.reset();
}
BENCHMARK(BM_SpawnRing)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
