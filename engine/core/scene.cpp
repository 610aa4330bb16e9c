#include "engine/core/scene.h"

#include <algorithm>
#include <functional>

namespace engine {

Scene::~Scene() { Clear(); }

void Scene::Add(std::unique_ptr<GameObject> obj) {
  obj->order_ = nextOrder_++;
  objects_.push_back(obj.get());
  owned_.push_back(std::move(obj));
}

void Scene::AddRoot(GameObject* g) { roots_.push_back(g); }
void Scene::RemoveRoot(GameObject* g) { roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end()); }
void Scene::InsertRoot(GameObject* g, size_t index) {
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), g);
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (GameObject* g : roots_)
    if (!g->IsDestroyed() && g->name() == name) return g;
  return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
  for (GameObject* g : objects_)
    if (!g->IsDestroyed() && g->name() == name) return g;
  return nullptr;
}

void Scene::FlushDestroyed() {
  // Components destroyed on their own (their object lives on).
  while (!pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingComponentDestroy_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject* g = c->gameObject();
      if (g && g->IsDestroyed()) continue;  // freed with its object below
      if (c->awoken_ && !c->onDestroyCalled_) {
        c->onDestroyCalled_ = true;
        c->OnDestroy();
      }
      if (!g) continue;
      auto& list = g->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
  }
  if (pendingDestroy_.empty()) return;
  // OnDestroy may destroy more objects; keep going until nothing is pending.
  std::vector<GameObject*> freed;
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(pendingDestroy_);
    for (const Ref<GameObject>& ref : batch) {
      GameObject* root = ref.Get();
      if (!root || root->freeing_) continue;
      // The tree is taken before any OnDestroy runs, so moves made by those callbacks can
      // neither skip an object nor free one that was never told. Objects that join the tree
      // meanwhile are destroyed on joining and come in a later batch.
      size_t first = freed.size();
      std::function<void(GameObject*)> collect = [&](GameObject* g) {
        g->freeing_ = true;
        freed.push_back(g);
        for (Transform* ch : g->transform_.children_) collect(ch->gameObject());
      };
      if (root->transform_.parent_ || root->scene_ != this) {
        root->transform_.DetachFromParent();
      } else {
        // A dying root of this scene leaves the root list in the one pass below rather than
        // in a search of its own (a flush may take many bullets, all roots).
        Transform::StructureChanged(root);
      }
      collect(root);
      // The object's own components first, then its descendants, depth first.
      for (size_t k = first; k < freed.size(); ++k) {
        GameObject* g = freed[k];
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          if (c->awoken_ && !c->onDestroyCalled_) {
            c->onDestroyCalled_ = true;
            c->OnDestroy();
          }
          c->destroyed_ = true;
        }
      }
    }
  }
  // One pass over each list, keeping the order of what stays: a flush runs nearly every step
  // (bullets), and the scene holds thousands of objects.
  auto isFreed = [](const GameObject* g) { return g->freeing_; };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isFreed), objects_.end());
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), isFreed), roots_.end());
  // Free children before parents so no transform points at freed memory while freeing.
  std::vector<std::unique_ptr<GameObject>> dying;
  dying.reserve(freed.size());
  auto keep = owned_.begin();
  for (auto& p : owned_) {
    if (p->freeing_)
      dying.push_back(std::move(p));
    else if (&*keep++ != &p)
      *(keep - 1) = std::move(p);
  }
  owned_.erase(keep, owned_.end());
  // An OnDestroy may have moved a freed object under one that lives on.
  for (auto& d : dying) {
    Transform* p = d->transform_.parent_;
    if (p && !isFreed(p->owner_)) d->transform_.DetachFromParent();
  }
  for (auto& d : dying) {
    d->transform_.children_.clear();
    d->transform_.parent_ = nullptr;
    GameObject::ActivityChanged();
    d->components_.clear();
  }
  dying.clear();
  if (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) FlushDestroyed();
}

void Scene::Clear() {
  // OnDestroy may create objects; they go too, within a few rounds.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (GameObject* g : std::vector<GameObject*>(roots_)) Destroy(g);
    FlushDestroyed();
  }
  // Anything left (should be nothing) goes too.
  for (auto& o : owned_) {
    o->transform_.children_.clear();
    o->components_.clear();
  }
  owned_.clear();
  objects_.clear();
  roots_.clear();
}

}  // namespace engine
