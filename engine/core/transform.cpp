/*
 * Turns each object's local position, rotation and scale into world values by walking up the
 * parent links, and edits the tree those links form. World setters convert their argument into the
 * parent's space and store it through the local setters, which mark cached matrices stale. A
 * reader of the cached matrix then recomputes only what is stale, ancestors first. Tree edits also
 * bump the structure version, and keep a parentless object in its scene's root list.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position x = 5,
// local x = 1 lands at 7.
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 m = LocalMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

const Mat4& Transform::CachedWorldMatrix() const {
  if (worldStale_) {
    world_ = parent_ ? parent_->CachedWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldStale_ = false;
    // Incrementing first makes the first stamp 1, so 0 marks a matrix that was never worked out.
    worldStamp_ = ++worldStamps_;
  }
  return world_;
}

void Transform::MarkSubtreeMoved() {
  worldStale_ = true;
  for (Transform* c : children_) c->MarkMoved();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // The inverse needs every ancestor's scale to be nonzero on all axes.
  SetLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)));
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return glm::normalize(q);
}

void Transform::SetRotation(const Quat& q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  // World rotation is parent * local, so the parent's inverse must stand on the left.
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

// Multiplies per axis and ignores rotations, so it is only approximate under a rotated, unevenly
// scaled ancestor.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  Vec3 d = worldPoint - position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

void Transform::StructureChanged(const GameObject* g) {
  if (!g || g->InCanvasTree()) ++structureVersion_;
}

void Transform::DetachFromParent() {
  // Runs before the link is cut, while the object still hangs in its old tree.
  StructureChanged(owner_);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    GameObject::ActivityChanged();
    MarkMoved();
  } else if (owner_->scene_) {
    owner_->scene_->RemoveRoot(owner_);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  if (parent && parent->owner_->scene_ != owner_->scene_) return;
  StructureChanged(owner_);
  // Catches an object that enters a canvas from outside, where its own check does not count.
  if (parent) StructureChanged(parent->owner_);
  bool wasActive = owner_->activeInHierarchy();
  // The world pose is read now because these getters walk parent_, which changes below.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  GameObject::ActivityChanged();
  if (parent) {
    parent->children_.push_back(this);
  } else if (owner_->scene_) {
    owner_->scene_->AddRoot(owner_);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes 3; a zero parent axis keeps 6 instead of
    // dividing.
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // A former root that keeps its local values has gone through no setter, so its cached matrix is
  // marked stale here.
  MarkMoved();
  // A destroyed object that leaves its dying tree is freed on its own; one that joins a
  // dying tree dies with it.
  bool parentDying = parent && parent->owner_->destroyed_;
  if (owner_->destroyed_ && !parentDying && owner_->scene_) owner_->scene_->pendingDestroy_.push_back(owner_);
  if (!owner_->destroyed_ && parentDying) {
    Destroy(owner_);
    return;
  }
  if (wasActive != owner_->activeInHierarchy()) owner_->SetActive(owner_->activeSelf());  // refresh callbacks
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
  }
  if (!owner_->scene_) return 0;
  auto& roots = owner_->scene_->roots();
  auto it = std::find(roots.begin(), roots.end(), owner_);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  StructureChanged(owner_);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C, and anything above
    // 2 means last.
    size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(i), this);
  } else if (owner_->scene_) {
    owner_->scene_->RemoveRoot(owner_);
    owner_->scene_->InsertRoot(owner_, static_cast<size_t>(std::max(index, 0)));
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Same-named siblings are tried in order: for "a/b", a first "a" without "b" does not end the
// search.
Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
