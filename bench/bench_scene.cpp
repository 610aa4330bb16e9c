// One combat-sized frame: 2,000 moving trigger bullets, 100 animated enemies each with a
// hit-point bar that follows it through WorldPosToStage, 50 running tweens and 200 canvas
// nodes, rendered offscreen at 540 x 960. frame_overhead_ms is the frame without the physics
// step and the time inside GL calls: the engine's own bookkeeping, the components, the timer
// pass, animation, the canvas and the renderer's gathering.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "framework/tween.h"

namespace {

using namespace engine;

using Ms = std::chrono::duration<double, std::milli>;
using SteadyClock = std::chrono::steady_clock;

// Times the physics step: one system runs just before the physics world, one just after.
struct PhysicsTimer {
  SteadyClock::time_point start;
  double ms = 0;
};
// Order -101 runs this just ahead of the physics world and PhysicsEnd's -99 just behind it. A
// system ordered between the two would have its time counted as physics.
class PhysicsStart : public EngineSystem {
 public:
  explicit PhysicsStart(PhysicsTimer* t) : t_(t) {}
  int Order() const override { return -101; }
  void OnPhysicsStep(float) override { t_->start = SteadyClock::now(); }

 private:
  PhysicsTimer* t_;
};
class PhysicsEnd : public EngineSystem {
 public:
  explicit PhysicsEnd(PhysicsTimer* t) : t_(t) {}
  int Order() const override { return -99; }
  // Adds rather than assigns, so a frame that takes several physics steps reports their sum. The
  // frame loop must therefore zero ms before each frame.
  void OnPhysicsStep(float) override { t_->ms += Ms(SteadyClock::now() - t_->start).count(); }

 private:
  PhysicsTimer* t_;
};

class BenchBullet : public ComponentT<BenchBullet> {
 public:
  Vec3 velocity{0};
  void Update() override {
    Vec3 p = transform().position() + velocity * Engine::Get().deltaTime();
    // Only the velocity is turned; the position is not clamped. At speed 12 and 0.02 s a bullet
    // moves at most 0.24 a frame, so one at x = 60.1 heading straight out is stored there and
    // comes back to 59.86 on the next frame.
    if (p.x < 0 || p.x > 60) velocity.x = -velocity.x;
    if (p.z < -10 || p.z > 10) velocity.z = -velocity.z;
    transform().SetPosition(p);
  }
};

// A hit-point bar on the canvas that follows its enemy on screen.
class BenchHpBar : public ComponentT<BenchHpBar> {
 public:
  Ref<UiNode> bar;
  void LateUpdate() override {
    // A bar that was never set ends the update here, which is the case for all the items of
    // BM_SetActiveUnchanged.
    UiNode* n = bar.Get();
    if (!n) return;
    // The anchor sits 1.5 above the enemy's origin. The point goes from world to stage, then to
    // screen, then to canvas, because localPosition is in canvas units.
    Vec2 stage = pexa::Stage::WorldPosToStage(transform().position() + Vec3(0, 1.5f, 0));
    n->localPosition = Canvas::ScreenToCanvas(pexa::Stage::StageToScreen(stage));
  }
};

AnimState Bob() {
  AnimState s;
  s.name = "idle";
  s.clip.length = 1;
  AnimTrack t;
  // Names the child that BuildCombat creates under each enemy; the two strings must change
  // together.
  t.path = "body";
  t.property = AnimProperty::LocalPosition;
  // The first and last keys are equal, so a repeat of the clip starts where the last pass ended,
  // without a jump.
  t.keys = {{0, Vec3(0)}, {0.5f, Vec3(0, 0.3f, 0)}, {1, Vec3(0)}};
  s.clip.tracks.push_back(t);
  return s;
}

UiNode* CanvasNode(GameObject* canvas, const char* picture, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(picture, canvas);
  auto* n = g->AddComponent<UiNode>();
  n->localPosition = pos;
  n->size = size;
  g->AddComponent<UiImage>()->SetPicture(picture);
  return n;
}

void BuildCombat(std::vector<pexa::EaseDic>& aims) {
  // A fixed seed gives the same random sequence on each run, which keeps the results comparable.
  Random::Seed(11);
  // Turns off every pair among layers 8 to 11, then opens only bullets (10) against enemies (9).
  // Without this the 2,000 bullets would also be tested against each other, and the physics load
  // would be a different one.
  for (int a = 8; a < 12; ++a)
    for (int b = 8; b < 12; ++b) Physics::IgnoreLayerCollision(a, b, true);
  Physics::IgnoreLayerCollision(10, 9, false);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(30, 12, -18));
  cam->transform().SetEulerAngles(Vec3(30, 0, 0));
  cam->AddComponent<Camera>();
  GameObject* internal = GameObject::Create("internal");
  internal->AddComponent<pexa::InternalSc>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const char* pictures[] = {"loadingView/bar", "loadingView/logo", "sdk/btn", "loadingView/progress"};
  for (int i = 0; i < 200; ++i)
    CanvasNode(canvas, pictures[i % 4], Vec2((i % 10) * 50 - 240, (i / 10) * 40 - 400), Vec2(44, 30));
  for (int i = 0; i < 100; ++i) {
    GameObject* e = GameObject::Create("enemy");
    e->SetLayer(9);
    e->transform().SetPosition(Vec3(Random::Range(0.0f, 60.0f), 0.5f, Random::Range(-10.0f, 10.0f)));
    e->AddComponent<SphereCollider>()->isTrigger = true;
    GameObject* body = GameObject::Create("body", e);
    body->AddComponent<MeshRenderer>(PrimitiveType::Box, Vec3(1), Vec4(0.8f, 0.2f, 0.2f, 1));
    auto* anim = e->AddComponent<Animator>();
    anim->AddState(Bob());
    anim->Play("idle");
    // These bars come on top of the 200 grid nodes, so the canvas carries 300 pictures. The
    // position given here is replaced once the bar follows its enemy.
    e->AddComponent<BenchHpBar>()->bar = CanvasNode(canvas, "loadingView/bar", Vec2(0), Vec2(60, 8));
  }
  for (int i = 0; i < 2000; ++i) {
    GameObject* b = GameObject::Create("bullet");
    b->SetLayer(10);
    b->transform().SetPosition(Vec3(Random::Range(0.0f, 60.0f), 1, Random::Range(-10.0f, 10.0f)));
    auto* s = b->AddComponent<SphereCollider>();
    s->radius = 0.2f;
    s->isTrigger = true;
    b->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Vec3(0.4f), Vec4(1, 0.9f, 0.3f, 1));
    // A random heading in the ground plane; cosine and sine form a unit vector, so every bullet
    // has speed 12 whatever its angle.
    float a = Random::Range(0.0f, 6.2831853f);
    b->AddComponent<BenchBullet>()->velocity = Vec3(std::cos(a), 0, std::sin(a)) * 12.0f;
  }
  // Sized once before the loop, so no element moves after it has been passed to Tween::To. The
  // caller owns the vector and keeps it until the timers are reset.
  aims.resize(50);
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create("tweened");
    aims[i].Add("position", Vec3(60, 3, 0));
    pexa::Tween::To(g, &g->transform(), aims[i], 1000000);
  }
}

void BM_SceneFrame(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  pexa::Timer::Reset();
  OffscreenPlatform platform(540, 960);
  {
    // The inner block ends the engine's life before the clock is uninstalled below.
    Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    PhysicsTimer physics;
    PhysicsStart before(&physics);
    PhysicsEnd after(&physics);
    std::vector<pexa::EaseDic> aims;
    BuildCombat(aims);
    eng.AddSystem(&before);
    eng.AddSystem(&after);
    for (int i = 0; i < 3; ++i) eng.RunFrame(0.02);  // starts, rasters, meshes
    Renderer* r = platform.renderer();
    r->SetSceneKeeping(false);  // every frame draws its scene, as a moving one does
    double overhead = 0, physicsMs = 0, glMs = 0, renderCpu = 0;
    long allocs = 0;
    for (auto _ : state) {
      // Cleared for each frame, since PhysicsEnd only adds to it.
      physics.ms = 0;
      long allocsBefore = bench::AllocationCount();
      auto t0 = SteadyClock::now();
      eng.RunFrame(0.02);
      allocs += bench::AllocationCount() - allocsBefore;
      double total = Ms(SteadyClock::now() - t0).count();
      // What is left after physics and GL: a frame of 10 ms with 3 in physics and 2 in GL adds 5.
      // The renderer's cpuMs is summed separately and is not taken out here.
      overhead += total - physics.ms - r->stats().glMs;
      physicsMs += physics.ms;
      glMs += r->stats().glMs;
      renderCpu += r->stats().cpuMs;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["frame_overhead_ms"] = overhead / n;
    state.counters["physics_ms"] = physicsMs / n;
    state.counters["gl_ms"] = glMs / n;
    state.counters["renderer_cpu_ms"] = renderCpu / n;
    state.counters["allocs_per_frame"] = allocs / n;
    // The engine was given pointers to locals declared after it, which are destroyed before it, so
    // both systems must be taken out while they still exist.
    eng.RemoveSystem(&before);
    eng.RemoveSystem(&after);
    pexa::Timer::Reset();
    platform.Shutdown();
  }
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// SetActive on an object that is already active (screens re-assert visibility every refresh):
// a walk of its sub-tree waking nothing, and no allocation.
void BM_SetActiveUnchanged(benchmark::State& state) {
  Engine eng;
  GameObject* root = GameObject::Create("panel");
  for (int i = 0; i < 20; ++i) GameObject::Create("item", root)->AddComponent<BenchHpBar>();
  // One frame runs first, so that first-frame work of the new objects is not counted in the loop.
  eng.RunFrame(0.02);
  long allocs = 0;
  for (auto _ : state) {
    long before = bench::AllocationCount();
    root->SetActive(true);
    allocs += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SetActiveUnchanged);

}  // namespace
