#pragma once
// A scene object: a name, an active flag, a layer, a transform and an ordered list of
// components. Objects are owned by their Scene; keep Ref<GameObject> across calls, never
// raw pointers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public Object {
 public:
  // Creates an object at the root of the active scene, or under `parent` (in its scene).
  static GameObject* Create(const std::string& name = "", GameObject* parent = nullptr);
  static GameObject* CreateIn(Scene& scene, const std::string& name = "", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = (layer < 0 || layer > 31) ? 0 : layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& t) { tag_ = t; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const;
  // This object or an ancestor carries a canvas.
  bool InCanvasTree() const;
  // Destroy() was called on it or an ancestor: it no longer acts, but stays readable until
  // the end of the frame.
  bool IsDestroyed() const { return destroyed_; }
  // Creation order within the scene; phases run objects in this order.
  uint64_t CreationOrder() const { return order_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches a component created elsewhere (the prefab loader, Instantiate).
  Component* AddComponentInstance(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first, pre-order search of the descendants (not this object) by name.
  GameObject* FindInChildren(const std::string& name) const;
  // Direct child by name, or a path "a/b".
  GameObject* FindChild(const std::string& path) const;
  GameObject* GetChild(int i) const;
  int childCount() const { return transform_.childCount(); }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend GameObject* Instantiate(const GameObject*, GameObject*);
  friend void Destroy(GameObject*);
  GameObject(Scene* scene, std::string name);
  Component* Attach(std::unique_ptr<Component> c);
  // SetActive's walk: no allocation, so toggling (or re-asserting) activity is cheap.
  static void WalkActiveChange(GameObject* g, bool isRoot, bool after, Engine* eng);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_ = true;
  // activeInHierarchy as last worked out, good while no object's active flag or parent has
  // changed since (the renderer asks it of every mesh every frame).
  mutable bool activeKept_ = false;
  mutable uint64_t activeKeptAt_ = 0;
  static inline uint64_t activityVersion_ = 1;
  // An active flag or a parent changed somewhere: every kept activeInHierarchy is stale.
  static void ActivityChanged() { ++activityVersion_; }
  bool destroyed_ = false;
  bool freeing_ = false;  // taken by the scene's current flush
  uint64_t order_ = 0;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys the object and its descendants: at once they stop acting (no steps, frames or
// contacts, out of physics); OnDestroy and freeing happen at the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* component);
// Deep copy of a hierarchy with its components and their fields, into the active scene
// (under `parent` when given). A null original gives null.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
