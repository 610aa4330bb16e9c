#pragma once
// A behaviour attached to a GameObject. Over its life a component gets Awake when added,
// Start once before its first step or frame, then FixedUpdate every physics step, Update
// every rendered frame, LateUpdate after all Updates, contact callbacks, and OnDestroy.
#include <memory>
#include <unordered_map>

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
  ~Component() override = default;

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

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend void Destroy(Component*);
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
};

// Gives a component type its copy and its name: class Foo : public ComponentT<Foo> {...};
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
