#pragma once
// Base of everything that lives in a scene (objects and components) and the weak handle
// that refers to it. A handle is a slot index and a generation: once the object is freed
// the slot's generation moves on and every handle to it reads empty.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  // A copy is a new object with its own identity.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t HandleIndex() const { return index_; }
  uint32_t HandleGeneration() const { return gen_; }
  // Unique for the life of the process, never reused.
  uint64_t InstanceId() const { return (static_cast<uint64_t>(gen_) << 32) | index_; }

  static Object* Resolve(uint32_t index, uint32_t gen);
  static size_t LiveCount();  // objects currently allocated, for leak checks

 private:
  void Register();
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) {  // NOLINT: implicit on purpose, like assigning a pointer
    if (p) {
      index_ = p->HandleIndex();
      gen_ = p->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (gen_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(index_, gen_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Empty() const { return Get() == nullptr; }
  void Reset() { index_ = gen_ = 0; }
  // Identity comparison: two handles to the same object, whether it still lives or not.
  bool operator==(const Ref& o) const { return index_ == o.index_ && gen_ == o.gen_; }
  bool operator!=(const Ref& o) const { return !(*this == o); }
  bool Is(const Object* p) const { return p && p->HandleIndex() == index_ && p->HandleGeneration() == gen_; }
  // The identity as one number (0 for an empty handle), the same whether the object lives or not.
  uint64_t Identity() const { return gen_ == 0 ? 0 : (static_cast<uint64_t>(index_) << 32) | gen_; }

 private:
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
