#pragma once
#include <cstdint>
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Moves on whenever a canvas tree changes shape (parents, sibling order, objects and
  // components coming and going, activity), so that the canvas's caches of tree walks know when
  // to redo them. Changes outside every canvas (bullets, effects) leave it alone.
  static uint64_t StructureVersion() { return structureVersion_; }
  // `g` is the object whose tree changed; null: assume a canvas tree.
  static void StructureChanged(const GameObject* g = nullptr);

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkMoved();
  }
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
  }
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) {
    localRotation_ = Euler(e);
    MarkMoved();
  }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkMoved();
  }

  // World pose.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
  Vec3 lossyScale() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Mat4 LocalMatrix() const;
  // The world matrix as the renderer reads it every frame: worked out again only after this
  // transform or one of its ancestors moved (the product runs parent first, so its last bits
  // may differ from localToWorldMatrix's).
  const Mat4& CachedWorldMatrix() const;
  // A number that changes each time CachedWorldMatrix is worked out again, never repeated
  // (read after CachedWorldMatrix): what is derived from the matrix is still good while it holds.
  uint64_t worldStamp() const { return worldStamp_; }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
  void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

  // Hierarchy. Children are ordered; the order is the drawing order on the canvas.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; false keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Direct child by name; "a/b" walks down a path.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;  // true for itself too

 private:
  friend class GameObject;
  friend class Scene;
  friend void Destroy(GameObject*);
  void DetachFromParent();
  // The pose changed: this world matrix and every descendant's is to be worked out again.
  // A stale transform's descendants are all stale, so a stale one stops the walk.
  void MarkMoved() {
    if (!worldStale_) MarkSubtreeMoved();
  }
  void MarkSubtreeMoved();
  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  mutable uint64_t worldStamp_ = 0;
  mutable bool worldStale_ = true;
  static inline uint64_t structureVersion_ = 1;
  static inline uint64_t worldStamps_ = 0;
};

}  // namespace engine
