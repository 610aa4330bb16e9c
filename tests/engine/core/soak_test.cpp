// Random creation, copying, reparenting and destruction of objects, driven by a fixed seed.
// Under AddressSanitizer this shows that no path touches a freed object; the hash shows that
// the same seed gives the same world.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
// Holds a handle to some other object and pokes it every step; destroys things at random.
class Chaos : public ComponentT<Chaos> {
 public:
  Ref<GameObject> other;
  uint32_t seed = 1;
  int touched = 0;
  void FixedUpdate() override {
    seed = seed * 1664525u + 1013904223u;
    if (GameObject* o = other.Get()) {
      o->transform().SetLocalPosition(o->transform().localPosition() + Vec3(0.01f, 0, 0));
      ++touched;
      if (seed % 97 == 0) Destroy(o);
    }
    if (seed % 211 == 0) Destroy(gameObject());
  }
  void OnDestroy() override {
    if (GameObject* o = other.Get(); o && (seed & 1)) Destroy(o);
  }
};

uint64_t Churn(uint64_t seed, int frames) {
  std::mt19937 rng(static_cast<uint32_t>(seed));
  std::vector<Ref<GameObject>> all;
  uint64_t hash = 1469598103934665603ull;
  for (int f = 0; f < frames; ++f) {
    for (int k = 0; k < 8; ++k) {
      int op = static_cast<int>(rng() % 5);
      GameObject* pick = all.empty() ? nullptr : all[rng() % all.size()].Get();
      switch (op) {
        case 0:
        case 1: {
          GameObject* g = GameObject::Create("n", (pick && rng() % 2) ? pick : nullptr);
          auto* c = g->AddComponent<Chaos>();
          c->seed = static_cast<uint32_t>(rng());
          c->other = all.empty() ? Ref<GameObject>() : all[rng() % all.size()];
          all.push_back(g);
          break;
        }
        case 2:
          if (pick) all.push_back(Instantiate(pick));
          break;
        case 3:
          if (pick && !all.empty())
            if (GameObject* p = all[rng() % all.size()].Get()) pick->transform().SetParent(&p->transform(), rng() % 2);
          break;
        case 4:
          if (pick) Destroy(pick);
          break;
      }
    }
    Engine::Get().RunFrame(0.02);
    for (GameObject* g : Engine::Get().scene().objects()) {
      Vec3 p = g->transform().localPosition();
      hash = (hash ^ static_cast<uint64_t>(p.x * 1000)) * 1099511628211ull;
    }
    hash = (hash ^ Engine::Get().scene().ObjectCount()) * 1099511628211ull;
  }
  return hash;
}

class EngineSoak : public testing_support::EngineFixture {};
}  // namespace

TEST_F(EngineSoak, RandomLifetimesNeverTouchFreedObjectsAndAreDeterministic) {
  uint64_t first = Churn(7, 300);
  // A second world from the same seed, in a fresh engine.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  uint64_t second = Churn(7, 300);
  EXPECT_EQ(first, second);
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  EXPECT_NE(Churn(8, 300), first);
}
