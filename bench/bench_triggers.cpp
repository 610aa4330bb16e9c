// What our own trigger pass buys: the same 2,000 moving trigger bullets among the same 40
// moving enemies, stepped through our swept pass (PhysicsWorld, with its enter/stay/exit
// callbacks) and through Bullet's ghost objects (btPairCachingGhostObject with the ghost pair
// callback, narrow phase on the ghosts' pairs, enter/stay/exit worked out from the sorted
// pairs the same way), in one run. bullet_over_ours is Bullet's step time over ours. Bullet's
// test is discrete (a fast bullet can pass through an enemy between steps); ours is swept.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;
using Ms = std::chrono::duration<double, std::micro>;

// Runs two trigger worlds side by side from one random start and compares their times. Both hold
// the bodies in one index order, enemies at 0 to 39 and bullets from 40, and the code that tells
// them apart relies on it. Each iteration advances both copies by the same bounce rule, steps each
// world and counts the callbacks, so the two callback figures can be compared next to the times.
constexpr int kEnemyLayer = 9, kBulletLayer = 10, kEnemies = 40;
constexpr float kArenaW = 60, kArenaD = 20, kBulletR = 0.3f, kEnemyR = 0.8f;

struct Body {
  Vec3 p, v;
};

// The same start for both worlds.
std::vector<Body> Spawn(int bullets) {
  Random::Seed(7);
  std::vector<Body> out;
  auto add = [&](int n, float speed) {
    for (int i = 0; i < n; ++i) {
      Vec3 p(Random::Range(0.0f, kArenaW), 1, Random::Range(-kArenaD / 2, kArenaD / 2));
      float a = Random::Range(0.0f, 6.2831853f);
      out.push_back({p, Vec3(std::cos(a), 0, std::sin(a)) * speed});
    }
  };
  add(kEnemies, 0.05f);
  add(bullets, 0.4f);
  return out;
}

void Move(std::vector<Body>& bodies) {
  for (Body& b : bodies) {
    Vec3 p = b.p + b.v;
    // Flips the velocity but keeps the outside position: 0.1 moving at -0.4 reaches -0.3 and
    // returns to 0.1 on the next call.
    if (p.x < 0 || p.x > kArenaW) b.v.x = -b.v.x;
    if (p.z < -kArenaD / 2 || p.z > kArenaD / 2) b.v.z = -b.v.z;
    b.p = p;
  }
}

class Counter : public ComponentT<Counter> {
 public:
  int64_t* hits = nullptr;
  void OnTriggerEnter(Collider*) override { ++*hits; }
  void OnTriggerStay(Collider*) override { ++*hits; }
  void OnTriggerExit(Collider*) override { ++*hits; }
};

// Bullet's own way: ghost objects in a collision world.
class GhostWorld {
 public:
  explicit GhostWorld(const std::vector<Body>& bodies)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), enemy_(kEnemyR), bullet_(kBulletR) {
    // Must come before any object is added: the callback is what fills each ghost's own pair cache
    // as overlaps appear.
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback_);
    for (size_t i = 0; i < bodies.size(); ++i) {
      auto g = std::make_unique<btPairCachingGhostObject>();
      bool isEnemy = i < static_cast<size_t>(kEnemies);
      g->setCollisionShape(isEnemy ? &enemy_ : &bullet_);
      g->setCollisionFlags(g->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      g->setUserIndex(static_cast<int>(i));
      Place(*g, bodies[i].p);
      // Each side's mask names only the other's group, 1 << 9 = 512 and 1 << 10 = 1024, so bullets
      // never pair with bullets nor enemies with enemies.
      int group = isEnemy ? 1 << kEnemyLayer : 1 << kBulletLayer;
      int mask = isEnemy ? 1 << kBulletLayer : 1 << kEnemyLayer;
      world_.addCollisionObject(g.get(), group, mask);
      ghosts_.push_back(std::move(g));
    }
  }
  ~GhostWorld() {
    // The collision world holds plain pointers, so the ghosts leave it before ghosts_ frees them.
    for (auto& g : ghosts_) world_.removeCollisionObject(g.get());
  }

  // Moves everything, finds the touching pairs and returns the callbacks they make.
  int64_t Step(const std::vector<Body>& bodies) {
    // Everything is placed before the boxes are updated, so pairs are found from this step's
    // positions throughout.
    for (size_t i = 0; i < bodies.size(); ++i) Place(*ghosts_[i], bodies[i].p);
    // Broad phase for the world; the narrow phase only on each ghost's own pairs, as the
    // character controller does.
    world_.updateAabbs();
    world_.computeOverlappingPairs();
    now_.clear();
    // Starts at the first bullet, so a touching pair is seen once, from the bullet's side. Bullet
    // 45 on enemy 3 is stored as {45, 3}.
    for (size_t i = kEnemies; i < ghosts_.size(); ++i) {
      btPairCachingGhostObject& g = *ghosts_[i];
      dispatcher_.dispatchAllCollisionPairs(g.getOverlappingPairCache(), world_.getDispatchInfo(), &dispatcher_);
      btBroadphasePairArray& pairs = g.getOverlappingPairCache()->getOverlappingPairArray();
      for (int k = 0; k < pairs.size(); ++k) {
        // Emptied for each pair, since the algorithm appends to the array. A pair with no
        // algorithm leaves it empty and counts as not touching.
        manifolds_.resize(0);
        if (btCollisionAlgorithm* algo = pairs[k].m_algorithm) algo->getAllContactManifolds(manifolds_);
        // Overlapping boxes are not enough, and Bullet can keep contact points that are slightly
        // apart; one point at distance zero or less counts as touching.
        bool touching = false;
        for (int m = 0; m < manifolds_.size() && !touching; ++m)
          for (int c = 0; c < manifolds_[m]->getNumContacts() && !touching; ++c)
            touching = manifolds_[m]->getContactPoint(c).getDistance() <= 0;
        if (!touching) continue;
        auto* a = static_cast<btCollisionObject*>(pairs[k].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[k].m_pProxy1->m_clientObject);
        // Either proxy of the pair may be this ghost, so the other one is picked by comparing
        // pointers.
        int other = a == &g ? b->getUserIndex() : a->getUserIndex();
        now_.push_back({static_cast<int>(i), other});
      }
    }
    std::sort(now_.begin(), now_.end());
    // Enter, stay and exit, two callbacks each, from the last step's pairs.
    int64_t calls = 0;
    // Walks two sorted lists together. With last {40,1}, {41,2} and now {41,2}, {42,0} it finds an
    // exit, a stay and an enter, and returns 3 x 2 = 6.
    size_t i = 0, j = 0;
    while (i < last_.size() || j < now_.size()) {
      if (j >= now_.size() || (i < last_.size() && last_[i] < now_[j])) ++i;
      else if (i >= last_.size() || now_[j] < last_[i]) ++j;
      else ++i, ++j;
      calls += 2;
    }
    // This step's pairs become the next step's past, still sorted; the old list is cleared on the
    // next call and its storage used again.
    last_.swap(now_);
    return calls;
  }

 private:
  static void Place(btCollisionObject& o, const Vec3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(p.x, p.y, p.z));
    o.setWorldTransform(t);
  }

  // Members are built in this order and destroyed in reverse: the world needs the dispatcher,
  // broad phase and configuration alive, and the ghosts go before the shapes they point to.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btGhostPairCallback ghostCallback_;
  btSphereShape enemy_, bullet_;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts_;
  btManifoldArray manifolds_;
  std::vector<std::pair<int, int>> now_, last_;
};

void BM_TriggersVsBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto eng = std::make_unique<Engine>();
  for (int a = 8; a < 12; ++a)
    for (int b = 8; b < 12; ++b) Physics::IgnoreLayerCollision(a, b, true);
  Physics::IgnoreLayerCollision(kBulletLayer, kEnemyLayer, false);
  std::vector<Body> ours = Spawn(n), theirs = ours;
  std::vector<Transform*> transforms;
  int64_t ourCalls = 0, theirCalls = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    bool isEnemy = i < static_cast<size_t>(kEnemies);
    GameObject* g = GameObject::Create(isEnemy ? "enemy" : "bullet");
    g->SetLayer(isEnemy ? kEnemyLayer : kBulletLayer);
    g->transform().SetPosition(ours[i].p);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = isEnemy ? kEnemyR : kBulletR;
    s->isTrigger = true;
    g->AddComponent<Counter>()->hits = &ourCalls;
    transforms.push_back(&g->transform());
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  GhostWorld ghosts(theirs);
  // The bodies move before the clock starts, and the result is in microseconds.
  auto stepOurs = [&] {
    Move(ours);
    for (size_t i = 0; i < ours.size(); ++i) transforms[i]->SetPosition(ours[i].p);
    auto t0 = std::chrono::steady_clock::now();
    world.OnPhysicsStep(Engine::kFixedDeltaTime);
    return Ms(std::chrono::steady_clock::now() - t0).count();
  };
  auto stepTheirs = [&] {
    Move(theirs);
    auto t0 = std::chrono::steady_clock::now();
    theirCalls += ghosts.Step(theirs);
    return Ms(std::chrono::steady_clock::now() - t0).count();
  };
  for (int i = 0; i < 5; ++i) stepOurs(), stepTheirs();
  // Drops the warm-up's callbacks; contacts begun there can carry on as stays.
  ourCalls = theirCalls = 0;
  double oursUs = 0, theirsUs = 0;
  for (auto _ : state) {
    oursUs += stepOurs();
    theirsUs += stepTheirs();
  }
  double steps = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursUs / steps;
  state.counters["bullet_us"] = theirsUs / steps;
  state.counters["bullet_over_ours"] = oursUs > 0 ? theirsUs / oursUs : 0;
  state.counters["our_callbacks_per_step"] = static_cast<double>(ourCalls) / steps;
  state.counters["bullet_callbacks_per_step"] = static_cast<double>(theirCalls) / steps;
  // The components point at ourCalls, so the engine goes while that total still exists.
  eng.reset();
}
BENCHMARK(BM_TriggersVsBullet)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
