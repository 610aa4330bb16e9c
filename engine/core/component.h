#pragma once
// A behaviour attached to a GameObject. Over its life a component gets Awake when added,
// Start once before its first step or frame, then FixedUpdate every physics step, Update
// every rendered frame, LateUpdate after all Updates, contact callbacks, and OnDestroy.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component_list.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Maps originals to their copies while a hierarchy is being copied, so that components
// can point their references at the copies.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  template <class T>
  T* Find(const T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A reference into the copied hierarchy goes to the copy; one outside it stays as it is.
  template <class T>
  Ref<T> Remap(const Ref<T>& r) const {
    T* p = r.Get();
    if (!p) return r;
    T* c = Find(p);
    return c ? Ref<T>(c) : r;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o);  // copies fields, not the attachment or the life state
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled, on an active object, and not destroyed: the component takes part in the frame.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  bool HasStarted() const { return started_; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Copy for Instantiate; components that cannot be copied return nullptr.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a hierarchy was copied: point references into it at the copies.
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  virtual const char* TypeName() const { return "Component"; }
  // The frame phases (ComponentPhase bits) whose callbacks this component has; the engine
  // calls no others. ComponentT works it out from the type; all, unless known.
  virtual uint8_t UsedPhases() const { return kAllPhases; }
  // The engine list this component is kept in, for the systems that visit its kind.
  virtual TrackedType Tracked() const { return TrackedType::None; }
  // Attachment order across the process; with the object's creation order, the phases' order.
  uint64_t AttachOrder() const { return attachOrder_; }

 private:
  friend class ComponentList;
  friend struct ComponentLists;
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend void Destroy(Component*);
  friend void Destroy(GameObject*);
  // OnEnable and OnDisable strictly alternate, however callbacks nest.
  void DeliverEnable() {
    if (enableCalled_) return;
    enableCalled_ = true;
    OnEnable();
  }
  void DeliverDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
  }
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onDestroyCalled_ = false;
  bool enableCalled_ = false;
  bool destroyed_ = false;
  uint8_t phases_ = kAllPhases;
  TrackedType tracked_ = TrackedType::None;
  uint64_t attachOrder_ = 0;
  int32_t listSlots_[4] = {-1, -1, -1, -1};
  ComponentLists* filedIn_ = nullptr;
};

namespace detail {
// Whether D has its own (or an intermediate base's) version of a phase callback. A callback
// that cannot be named from here (private, overloaded) counts as present.
#define KIVARO_PHASE_BIT(fn, bit)                                                              \
  if constexpr (requires { &D::fn; }) {                                                        \
    if constexpr (!std::is_same_v<decltype(&D::fn), void (Component::*)()>) m |= bit;          \
  } else {                                                                                     \
    m |= bit;                                                                                  \
  }
template <class D>
constexpr uint8_t PhasesOf() {
  uint8_t m = 0;
  KIVARO_PHASE_BIT(FixedUpdate, kPhaseFixedUpdate)
  KIVARO_PHASE_BIT(Update, kPhaseUpdate)
  KIVARO_PHASE_BIT(LateUpdate, kPhaseLateUpdate)
  return m;
}
#undef KIVARO_PHASE_BIT
}  // namespace detail

// Gives a component type its copy and its name: class Foo : public ComponentT<Foo> {...};
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // Known only for exactly Derived: a subclass that does not name itself here may add phases.
  uint8_t UsedPhases() const override {
    if (typeid(*this) != typeid(Derived)) return kAllPhases;
    return detail::PhasesOf<Derived>();
  }
};

}  // namespace engine
