/*
 * Drives the game frame by frame, turning uneven wall time into fixed 20 ms physics steps plus one
 * Update pass for each rendered frame. RunFrame hands input to the systems, pays for fixed steps
 * out of an accumulator, then runs Update, animation, LateUpdate, drawing and the flush of
 * destroyed objects. Components reach these phases through the start queue: QueueStart files them,
 * RunPendingStarts calls Start, and ForEachActing passes over those not yet started. Systems are
 * called in ascending Order() from one shared list, whether the engine owns them or not.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine()
    : scene_(std::make_unique<Scene>("main", true)), assets_(std::make_unique<Scene>("assets", false)) {
  if (gCurrent) Log("engine: a second engine was created; the newest one is current");
  gCurrent = this;
}

Engine::~Engine() {
  // Tear the scene down while the systems still exist, so they hear of every object leaving.
  scene_->Clear();
  assets_->Clear();
  // The raw pointers go before the owned systems are deleted, so the list never holds a dangling
  // entry.
  systems_.clear();
  ownedSystems_.clear();
  // A newer engine may have taken over as current; its pointer must survive this one's end.
  if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Get() { return *gCurrent; }
Engine* Engine::TryGet() { return gCurrent; }

void Engine::AddSystem(EngineSystem* system) {
  if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  systems_.push_back(system);
  // The sort is stable, so systems with equal Order() run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

EngineSystem* Engine::AdoptSystem(std::unique_ptr<EngineSystem> system) {
  if (!system) return nullptr;
  EngineSystem* raw = system.get();
  ownedSystems_.push_back(std::move(system));
  AddSystem(raw);
  return raw;
}

// Only ends the calls to the system; an adopted one stays in ownedSystems_ until the engine is
// destroyed.
void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::QueueStart(Component* c) {
  if (!c || c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStarts_.push_back(c);
}

void Engine::RunPendingStarts() {
  // Starts may add components; those start in a later round of this same call. Components
  // on inactive objects wait until they first act.
  bool progressed = true;
  // A round that starts nothing ends the loop; otherwise components waiting on inactive objects
  // would keep it spinning.
  while (progressed && !pendingStarts_.empty()) {
    progressed = false;
    std::vector<Ref<Component>> batch;
    // Start may queue more components, so the batch is moved out first and pendingStarts_ is free
    // to grow.
    batch.swap(pendingStarts_);
    // Same order as every other phase: objects in creation order, components in the order added.
    // Each one's place is found once (a ring of bullets queues hundreds), and a batch queued in
    // that order already, as most are, is left as it is.
    struct Queued {
      std::pair<uint64_t, size_t> key;
      Ref<Component> ref;
    };
    std::vector<Queued> keyed;
    keyed.reserve(batch.size());
    for (const Ref<Component>& r : batch) {
      Component* c = r.Get();
      // References that no longer resolve, or have no object, sort last.
      std::pair<uint64_t, size_t> key{UINT64_MAX, 0};
      if (c && c->gameObject()) {
        const auto& list = c->gameObject()->components();
        size_t i = 0;
        while (i < list.size() && list[i].get() != c) ++i;
        key = {c->gameObject()->CreationOrder(), i};
      }
      keyed.push_back({key, r});
    }
    auto before = [](const Queued& a, const Queued& b) { return a.key < b.key; };
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
      std::stable_sort(keyed.begin(), keyed.end(), before);
      for (size_t i = 0; i < keyed.size(); ++i) batch[i] = keyed[i].ref;
    }
    std::vector<Ref<Component>> waiting;
    for (const Ref<Component>& r : batch) {
      // Resolved again here because an earlier Start in this batch may have destroyed the
      // component.
      Component* c = r.Get();
      if (!c || c->started_ || c->destroyed_) continue;
      if (!c->IsActiveAndEnabled()) {
        waiting.push_back(r);
        continue;
      }
      // Set before the call, so a QueueStart made from inside Start returns early instead of
      // queuing it twice.
      c->started_ = true;
      c->startQueued_ = false;
      c->Start();
      progressed = true;
    }
    pendingStarts_.insert(pendingStarts_.begin(), waiting.begin(), waiting.end());
  }
}

template <class F>
void Engine::ForEachActing(int phase, F&& f) {
  // Only the components that have this phase. Objects and components created during this
  // phase join from the next one (they have not started).
  ComponentList& list = lists_.phases[phase];
  ComponentList::Visit visit(list);
  const std::vector<Component*>& items = list.items();
  // The count is taken once, so entries appended by callbacks are not visited; indexing stays
  // valid even if the vector reallocates.
  size_t n = items.size();
  for (size_t i = 0; i < n && i < items.size(); ++i) {
    Component* c = items[i];
    if (!c || !c->started_ || c->destroyed_ || !c->enabled_) continue;
    GameObject* g = c->gameObject();
    if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
    f(c);
  }
}

void Engine::FixedStep() {
  inFixedStep_ = true;
  deltaTime_ = kFixedDeltaTime;
  RunPendingStarts();
  ForEachActing(0, [](Component* c) { c->FixedUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(kFixedDeltaTime);
  ++fixedStepCount_;
  // Game time advances only here, so during a step time() still reads the moment the step began.
  time_ += kFixedDeltaTime;
  inFixedStep_ = false;
}

void Engine::RunFrame(double wallSeconds, bool draw) {
  if (wallSeconds < 0) wallSeconds = 0;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(wallSeconds);
  unscaledTime_ += wallSeconds;

  input_.BeginFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(input_.frameEvents());
  for (const InputEvent& e : input_.frameEvents())
    if (e.type == InputEventType::Quit) quitRequested_ = true;

  int64_t scaledUs = static_cast<int64_t>(wallSeconds * 1e6 * timeScale_ + 0.5);
  // Caps the catch-up: a 1 s frame at scale 1 gives 333000 us, which from an empty accumulator is
  // 16 steps with 13000 us carried over.
  scaledUs = std::min(scaledUs, kMaxSimulatedUsPerFrame);
  accumulatorUs_ += scaledUs;
  while (accumulatorUs_ >= kFixedStepUs) {
    accumulatorUs_ -= kFixedStepUs;
    FixedStep();
  }
  // While paused, a leftover part of a step is dropped rather than kept for the resume.
  if (timeScale_ <= 0) accumulatorUs_ = 0;

  // Replaces the fixed value the steps left behind. The cap applies here but not to
  // unscaledDeltaTime_: a 1 s frame gives 0.333 against 1.0.
  deltaTime_ = static_cast<float>(static_cast<double>(scaledUs) / 1e6);
  // Needed again because a short frame may run no fixed step, and steps may have added components.
  RunPendingStarts();
  ForEachActing(1, [](Component* c) { c->Update(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(deltaTime_, unscaledDeltaTime_);
  ForEachActing(2, [](Component* c) { c->LateUpdate(); });
  if (draw)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
  scene_->FlushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndFrame();
}

void Engine::NotifyDestroyed(GameObject& obj) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(obj);
}
void Engine::NotifyComponentDestroyed(Component& c) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentDestroyed(c);
}
void Engine::NotifyActiveChanged(GameObject& obj) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnActiveChanged(obj);
}

}  // namespace engine
