#pragma once
// The frame loop. One rendered frame: input events, fixed steps, pending starts, Update,
// animation, LateUpdate, render, end-of-frame destruction. Fixed steps: the frame's wall
// time times the time scale goes into an accumulator; each 20 ms in it runs one step
// (pending starts, every FixedUpdate, the physics step with its contact callbacks).
// At most 0.333 s of game time is simulated per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component_list.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"

namespace engine {

// An engine service that takes part in the frame (UI input, physics, animation, renderer).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }  // lower runs first within a phase
  virtual void OnInput(const std::vector<InputEvent>& /*events*/) {}
  virtual void OnPhysicsStep(float /*dt*/) {}  // after every FixedUpdate of the step
  virtual void OnAnimate(float /*dt*/, float /*unscaledDt*/) {}
  virtual void OnRender() {}
  // Right when Destroy is called on an object (and once per destroyed descendant).
  virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
  virtual void OnComponentDestroyed(Component& /*c*/) {}
  // An object's activeInHierarchy changed, or a component was enabled or disabled.
  virtual void OnActiveChanged(GameObject& /*obj*/) {}
  virtual void OnEndFrame() {}
};

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int64_t kFixedStepUs = 20000;
  static constexpr int64_t kMaxSimulatedUsPerFrame = 333000;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine; there is exactly one while the game or a test runs.
  static Engine& Get();
  static Engine* TryGet();

  Scene& scene() { return *scene_; }
  // The acting scene's components by phase and by tracked type (component_list.h).
  ComponentLists& lists() { return lists_; }
  Scene& assets() { return *assets_; }
  Input& input() { return input_; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // Adds a system that the engine owns: it is deleted after the scenes are torn down, so
  // it hears of every object leaving and no pointer to it outlives the engine.
  EngineSystem* AdoptSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* FindSystem() const {
    for (EngineSystem* s : systems_)
      if (T* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }
  const std::vector<EngineSystem*>& systems() const { return systems_; }

  // Runs one rendered frame that took `wallSeconds` of real (or virtual) time. With `draw`
  // false the systems do not render it: a slow frame's catch-up can be played as several
  // short frames that only the last of them shows.
  void RunFrame(double wallSeconds, bool draw = true);

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                 // scaled game seconds
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }        // scaled, of this frame (fixed step inside FixedUpdate)
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Internal: called by GameObject and Destroy.
  void NotifyDestroyed(GameObject& obj);
  void NotifyComponentDestroyed(Component& c);
  void NotifyActiveChanged(GameObject& obj);
  void QueueStart(Component* c);

 private:
  void FixedStep();
  void RunPendingStarts();
  template <class F>
  void ForEachActing(int phase, F&& f);

  ComponentLists lists_;  // before the scenes: it outlives their components
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> assets_;
  Input input_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  std::vector<Ref<Component>> pendingStarts_;
  float timeScale_ = 1.0f;
  int64_t accumulatorUs_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  uint64_t frameCount_ = 0, fixedStepCount_ = 0;
  bool inFixedStep_ = false;
  bool multiTouch_ = true;
  bool quitRequested_ = false;
};

}  // namespace engine
