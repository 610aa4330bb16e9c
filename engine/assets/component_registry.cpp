/*
 * Keeps the table of component types that prefabs can name, and fills a component's fields from
 * its JSON description. The built-in types are registered at the first lookup, not at program
 * start. Apply takes each JSON field in turn, tries it as a reference to another object, then as a
 * plain field converted to the type that field already holds. Entries that do not fit are logged
 * and skipped, so one bad field does not stop the rest.
 */
#include "engine/assets/component_registry.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace engine {

void RegisterBuiltinComponents();  // prefab_builtins.cpp

namespace {
struct RegistryState {
  // Held by pointer so that the references Add returns and the pointers Find returns stay valid
  // when the vector grows.
  std::vector<std::unique_ptr<ComponentType>> types;
  bool builtinsDone = false;
  bool inBuiltins = false;
};

RegistryState& State() {
  // Built on first use, so types can be registered from static initialisers in other files
  // whatever their order.
  static RegistryState s;
  return s;
}

void EnsureBuiltins() {
  RegistryState& s = State();
  // The second flag lets registration code call Find or Names without starting the registration
  // again from within itself.
  if (s.builtinsDone || s.inBuiltins) return;
  s.inBuiltins = true;
  RegisterBuiltinComponents();
  s.inBuiltins = false;
  s.builtinsDone = true;
}

float AsFloat(const nlohmann::json& v) { return v.get<float>(); }

// The array length must match exactly. On failure, out may already hold some elements, so callers
// use it only when this returns true.
template <class V, int N>
bool VecFromJson(const nlohmann::json& v, V* out) {
  if (!v.is_array() || v.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number()) return false;
    (*out)[i] = AsFloat(v[i]);
  }
  return true;
}
}  // namespace

GameObject* PrefabNodes::Resolve(const std::string& path) const {
  if (!root_) return nullptr;
  if (path.empty() || path == ".") return root_;
  if (path.rfind("**/", 0) == 0) return root_->FindInChildren(path.substr(3));
  return root_->FindChild(path);
}

// The type held by like decides what is accepted; its value is ignored. A mismatch gives
// monostate, which Apply reports. Whole numbers pass for float fields, but 3.0 is refused for an
// integer field.
FieldValue FieldValueFromJson(const nlohmann::json& v, const FieldValue& like) {
  return std::visit(
      [&v](const auto& sample) -> FieldValue {
        using T = std::decay_t<decltype(sample)>;
        if constexpr (std::is_same_v<T, bool>) {
          if (v.is_boolean()) return v.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
          if (v.is_number_integer()) return v.get<T>();
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          if (v.is_number()) return v.get<T>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
          Vec2 o;
          if (VecFromJson<Vec2, 2>(v, &o)) return o;
        } else if constexpr (std::is_same_v<T, Vec3>) {
          Vec3 o;
          if (VecFromJson<Vec3, 3>(v, &o)) return o;
        } else if constexpr (std::is_same_v<T, Vec4>) {
          Vec4 o;
          if (VecFromJson<Vec4, 4>(v, &o)) return o;
          // A four-part field also takes a colour written as a hex string.
          if (v.is_string() && ParseHexColor(v.get<std::string>(), &o)) return o;
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (v.is_string()) return v.get<std::string>();
        }
        return std::monostate{};
      },
      like);
}

bool ComponentType::HasReference(const std::string& field) const {
  for (const ReferenceField& r : references_)
    if (r.name == field) return true;
  return false;
}

void ComponentType::Apply(Component& c, const nlohmann::json& desc, const PrefabNodes& nodes,
                          const std::string& where) const {
  auto fieldsIt = desc.find("fields");
  if (fieldsIt != desc.end() && fieldsIt->is_object()) {
    const FieldTable* table = FieldRegistry::Find(type_);
    for (auto it = fieldsIt->begin(); it != fieldsIt->end(); ++it) {
      const std::string& key = it.key();
      if (key == "enabled" && it->is_boolean()) {  // every component can start switched off
        c.SetEnabled(it->get<bool>());
        continue;
      }
      bool done = false;
      for (const ReferenceField& r : references_) {
        if (r.name != key) continue;
        // Marked before the target is known, so a reference that resolves to nothing gets its own
        // message and is not also reported as a missing field. The loop goes on, so references
        // sharing a name are all set.
        done = true;
        GameObject* target = it->is_string() ? nodes.Resolve(it->get<std::string>()) : nullptr;
        if (!r.set(c, target)) LogDebug("prefab " + where + ": " + name_ + "." + key + " names nothing");
      }
      if (done) continue;
      const FieldInfo* f = table ? table->Find(key) : nullptr;
      if (!f || !f->set) {
        LogDebug("prefab " + where + ": " + name_ + " has no field " + key);
        continue;
      }
      // The field table's accessors take an untyped pointer, so a type whose fields live in
      // another object supplies toObject_ to reach it.
      void* obj = toObject_ ? toObject_(c) : static_cast<void*>(&c);
      FieldValue value = FieldValueFromJson(*it, f->get(obj));
      if (std::holds_alternative<std::monostate>(value)) {
        LogDebug("prefab " + where + ": " + name_ + "." + key + " has a value of the wrong kind");
        continue;
      }
      f->set(obj, value);
    }
  }
  // Runs last, and even without a fields object, so the hook sees the plain fields already set.
  if (loadHook_) loadHook_(c, desc, nodes);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) { return FindMutable(name); }

ComponentType* ComponentRegistry::FindMutable(const std::string& name) {
  EnsureBuiltins();
  for (auto& t : State().types)
    if (t->name() == name) return t.get();
  return nullptr;
}

// Names are not checked for duplicates, and lookups return the first match, so a second type of
// the same name is never found. This does not load the built-ins, so a type added before the first
// lookup comes ahead of them.
ComponentType& ComponentRegistry::Add(ComponentType type) {
  State().types.push_back(std::make_unique<ComponentType>(std::move(type)));
  return *State().types.back();
}

std::vector<std::string> ComponentRegistry::Names() {
  EnsureBuiltins();
  std::vector<std::string> out;
  for (auto& t : State().types) out.push_back(t->name());
  return out;
}

void ComponentRegistry::ResetToBuiltins() {
  // Destroys every registered type, so pointers and references obtained earlier must not be used
  // afterwards.
  State().types.clear();
  State().builtinsDone = false;
  EnsureBuiltins();
}

}  // namespace engine
