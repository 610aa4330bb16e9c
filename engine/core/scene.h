#pragma once
// A scene owns its objects. The engine has the active scene, which acts and is drawn, and
// an asset scene that holds loaded models: it never acts and is only copied from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, bool acts) : name_(std::move(name)), acts_(acts) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool acts() const { return acts_; }
  // Root objects in order (destroyed ones included until they are freed).
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  // First root object with that name, not destroyed.
  GameObject* FindRoot(const std::string& name) const;
  // First object anywhere in the scene with that name, not destroyed.
  GameObject* Find(const std::string& name) const;
  size_t ObjectCount() const { return objects_.size(); }

  // Frees objects whose destruction was requested (OnDestroy first). Called by the engine.
  void FlushDestroyed();
  // Destroys and frees everything (scene teardown).
  void Clear();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  void Add(std::unique_ptr<GameObject> obj);
  void AddRoot(GameObject* g);
  void RemoveRoot(GameObject* g);
  void InsertRoot(GameObject* g, size_t index);

  std::string name_;
  bool acts_;
  uint64_t nextOrder_ = 1;
  std::vector<std::unique_ptr<GameObject>> owned_;  // creation order
  std::vector<GameObject*> objects_;                // creation order
  std::vector<GameObject*> roots_;
  std::vector<Ref<GameObject>> pendingDestroy_;     // roots of destroyed sub-trees
  std::vector<Ref<Component>> pendingComponentDestroy_;
};

}  // namespace engine
