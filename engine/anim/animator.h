#pragma once
// Keyframe animation of a model: named states, each a clip that moves named descendants
// (local position, rotation as Euler degrees, scale) and optionally sets material floats.
// A looping clip wraps; a non-looping one holds its last pose and, when it names one, hands
// over to the state that follows it. The animation system advances every animator of the
// active scene once per rendered frame, between Update and LateUpdate.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

enum class AnimProperty { LocalPosition, LocalEuler, LocalScale, MaterialFloat };

struct AnimKey {
  float time = 0;   // seconds from the clip's start
  Vec3 value{0};    // a material float uses x
};

struct AnimTrack {
  std::string path;  // from the animator's object: "" itself, "a/b" a path, or a descendant's name
  AnimProperty property = AnimProperty::LocalPosition;
  std::string materialProperty;  // for MaterialFloat, e.g. "_Brightness"
  mutable int materialPropertyId = -1;  // its id, looked up on first use
  std::vector<AnimKey> keys;     // sorted by time

  Vec3 Sample(float t) const;  // linear between keys, held before the first and after the last
};

struct AnimClip {
  float length = 1;  // seconds
  std::vector<AnimTrack> tracks;
};

struct AnimState {
  std::string name;
  AnimClip clip;
  bool loop = true;
  std::string next;  // state that follows a non-looping clip; empty holds the last pose
  float speed = 1;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public ComponentT<Animator> {
 public:
  // States are shared between copies until one of them adds a state.
  void AddState(AnimState state);
  const AnimState* FindState(const std::string& name) const;
  bool HasState(const std::string& name) const { return FindState(name) != nullptr; }
  std::vector<std::string> StateNames() const;

  // Starts a state from its beginning. Playing the looping state that already runs keeps its
  // phase, so a repeated "run" does not stutter. An unknown name logs one line and changes
  // nothing.
  void Play(const std::string& name);
  const std::string& currentState() const { return current_; }
  bool IsPlaying(const std::string& name) const { return current_ == name; }
  float stateTime() const { return time_; }  // seconds into the current state
  // 0 at the start of the current clip, 1 at its end (a looping clip wraps back to 0).
  float normalizedTime() const;

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  std::string defaultState;  // played when the animator wakes

  // Moves the current state on by dt seconds (times `speed`) and poses the model.
  void Advance(float dt);
  // Poses the model at the current time without moving it.
  void Apply();

  void Awake() override;
  const char* TypeName() const override { return "Animator"; }
  TrackedType Tracked() const override { return TrackedType::Animator; }

 private:
  struct TargetCache {
    TargetCache() = default;
    TargetCache(const TargetCache&) {}  // copies resolve their own targets
    TargetCache& operator=(const TargetCache&) { return *this; }
    const AnimState* state = nullptr;  // the state the targets were found for
    std::vector<Ref<GameObject>> targets;
    std::vector<bool> resolved;
  };
  GameObject* Target(const AnimState& s, size_t track);
  void Enter(const std::string& name);
  // The current state, found by name once per change: a bullet hell runs a thousand
  // animators a frame.
  const AnimState* Current() const;

  std::shared_ptr<std::vector<AnimState>> states_ = std::make_shared<std::vector<AnimState>>();
  std::string current_;
  float time_ = 0;
  TargetCache cache_;
  // Current()'s answer and the state list it was found in (copies share the list, and a
  // change to it makes a new list or clears this).
  mutable const AnimState* found_ = nullptr;
  mutable const std::vector<AnimState>* foundIn_ = nullptr;
};

// Advances the animators of the active scene in the animation phase.
class AnimationSystem : public EngineSystem {
 public:
  // Adds the system to the engine once; animators call it when they wake.
  static void Install(Engine& engine);
  void OnAnimate(float dt, float unscaledDt) override;
};

}  // namespace engine
