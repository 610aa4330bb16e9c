#pragma once
// Component types by name, for the prefab loader. An entry knows how to make the component,
// which of its members the prefab may set by name (through the type's FieldTable, the same
// table the tween engine uses), which members are references to other nodes of the prefab,
// and, for types with richer content, a hook that reads the component's JSON itself.
//
// Game components register before the catalog is loaded:
//   engine::ComponentRegistry::Register<HitColorSc>("HitColorSc")
//       .Reference("render", &HitColorSc::render);
//   engine::ComponentRegistry::Register<ObjOnceMove>("ObjOnceMove")
//       .Field("beginPos", &ObjOnceMove::beginPos).Field("moveTime", &ObjOnceMove::moveTime);
// A component with reference members must also override RemapReferences, so copies point
// into their own hierarchy.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

// Finds the objects of the prefab being loaded by path from its root: "" or "." is the root,
// "a/b" walks down direct children, "**/name" searches every descendant.
class PrefabNodes {
 public:
  explicit PrefabNodes(GameObject* root) : root_(root) {}
  GameObject* root() const { return root_; }
  GameObject* Resolve(const std::string& path) const;

 private:
  GameObject* root_;
};

// Sets a reference member from a node path. The value either names an object or, when the
// target type is a component, the first component of that type on the named object.
using ReferenceSetter = std::function<bool(Component&, GameObject* target)>;
// Reads a whole component description, after its fields are set.
using ComponentLoadHook = std::function<void(Component&, const nlohmann::json& desc, const PrefabNodes& nodes)>;

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create)
      : name_(std::move(name)), type_(type), create_(std::move(create)) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  std::unique_ptr<Component> Create() const { return create_(); }

  // Reads parts of the description that fields cannot express (meshes, clips, lists).
  ComponentType& OnLoad(ComponentLoadHook hook) {
    loadHook_ = std::move(hook);
    return *this;
  }
  void AddReference(std::string field, ReferenceSetter set) { references_.push_back({std::move(field), std::move(set)}); }
  void SetObjectPointer(std::function<void*(Component&)> f) { toObject_ = std::move(f); }

  // Applies a description {"type": ..., "fields": {...}, ...} to a fresh component.
  void Apply(Component& c, const nlohmann::json& desc, const PrefabNodes& nodes, const std::string& where) const;
  bool HasReference(const std::string& field) const;

 private:
  struct ReferenceField {
    std::string name;
    ReferenceSetter set;
  };
  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<ReferenceField> references_;
  ComponentLoadHook loadHook_;
  std::function<void*(Component&)> toObject_;
};

// The typed face of an entry, returned by Register<T>: members are named with T known, so
// the field table works on T pointers whatever base class declares the member.
template <class T>
class ComponentTypeOf {
 public:
  explicit ComponentTypeOf(ComponentType& t) : type_(t) {}
  ComponentType& type() const { return type_; }

  // A value member settable from the prefab; also listed in T's FieldTable.
  template <class C, class M>
  ComponentTypeOf& Field(const std::string& field, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldTable& t = FieldRegistry::For<T>();
    if (t.Find(field)) return *this;
    t.Add(FieldInfo{field,
                    [member](const void* o) { return FieldValue(static_cast<const T*>(o)->*member); },
                    [member](void* o, const FieldValue& v) {
                      if (auto p = std::get_if<M>(&v)) static_cast<T*>(o)->*member = *p;
                    }});
    return *this;
  }
  // A member Ref<R> (R a component type or GameObject) set from a node path.
  template <class C, class R>
  ComponentTypeOf& Reference(const std::string& field, Ref<R> C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    if (type_.HasReference(field)) return *this;
    type_.AddReference(field, [member](Component& c, GameObject* target) {
      R* value = nullptr;
      if (target) {
        if constexpr (std::is_same_v<R, GameObject>)
          value = target;
        else
          value = target->GetComponent<R>();
      }
      static_cast<T&>(c).*member = Ref<R>(value);
      return value != nullptr;
    });
    return *this;
  }
  ComponentTypeOf& OnLoad(std::function<void(T&, const nlohmann::json&, const PrefabNodes&)> hook) {
    type_.OnLoad([hook](Component& c, const nlohmann::json& d, const PrefabNodes& n) { hook(static_cast<T&>(c), d, n); });
    return *this;
  }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  // Registers a component type under a name; registering the same type again returns its
  // entry, so every subsystem may register what it uses without caring about order.
  template <class T>
  static ComponentTypeOf<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType* existing = FindMutable(name);
    if (existing && existing->type() == std::type_index(typeid(T))) return ComponentTypeOf<T>(*existing);
    // A name registered again with another type takes the new type.
    ComponentType& t = existing ? (*existing = ComponentType(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }))
                                : Add(ComponentType(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }));
    t.SetObjectPointer([](Component& c) { return static_cast<void*>(static_cast<T*>(&c)); });
    return ComponentTypeOf<T>(t);
  }
  static const ComponentType* Find(const std::string& name);
  static std::vector<std::string> Names();
  // Forgets every entry registered after the built-in engine types (tests).
  static void ResetToBuiltins();

 private:
  static ComponentType* FindMutable(const std::string& name);
  static ComponentType& Add(ComponentType type);
};

// Converts a JSON value to the kind of `like` (bool, ints, floats, vectors, text); a
// monostate result means the value does not fit.
FieldValue FieldValueFromJson(const nlohmann::json& v, const FieldValue& like);

}  // namespace engine
