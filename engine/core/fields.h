#pragma once
// Named fields of a type: a table of accessors instead of run-time reflection. The prefab
// loader sets component fields through it and the tween engine reads and writes numeric
// members through it.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

using FieldValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, Vec2, Vec3, Vec4, std::string>;

struct FieldInfo {
  std::string name;
  std::function<FieldValue(const void*)> get;
  std::function<void(void*, const FieldValue&)> set;  // empty for read-only members
};

class FieldTable {
 public:
  const FieldInfo* Find(const std::string& name) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }

  // Registers a data member: table.Member("speed", &Foo::speed).
  template <class C, class M>
  FieldTable& Member(const std::string& name, M C::*member) {
    fields_.push_back(FieldInfo{
        name, [member](const void* o) { return FieldValue(static_cast<const C*>(o)->*member); },
        [member](void* o, const FieldValue& v) {
          if (auto p = std::get_if<M>(&v)) static_cast<C*>(o)->*member = *p;
        }});
    return *this;
  }
  // Registers a property through a getter and an optional setter.
  template <class C, class M>
  FieldTable& Property(const std::string& name, std::function<M(const C&)> get, std::function<void(C&, M)> set = {}) {
    FieldInfo f;
    f.name = name;
    f.get = [get](const void* o) { return FieldValue(get(*static_cast<const C*>(o))); };
    if (set)
      f.set = [set](void* o, const FieldValue& v) {
        if (auto p = std::get_if<M>(&v)) set(*static_cast<C*>(o), *p);
      };
    fields_.push_back(std::move(f));
    return *this;
  }
  void Add(FieldInfo f) { fields_.push_back(std::move(f)); }

 private:
  std::vector<FieldInfo> fields_;
};

// One table per C++ type, filled by whoever owns the type (at first use).
class FieldRegistry {
 public:
  static FieldTable& For(std::type_index type);
  template <class T>
  static FieldTable& For() {
    return For(std::type_index(typeid(T)));
  }
  static const FieldTable* Find(std::type_index type);
};

}  // namespace engine
