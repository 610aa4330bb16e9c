/*
 * Finds fields by name with a linear scan and keeps one table per C++ type in a single shared map.
 */
#include "engine/core/fields.h"

namespace engine {

const FieldInfo* FieldTable::Find(const std::string& name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

namespace {
std::unordered_map<std::type_index, FieldTable>& Tables() {
  static std::unordered_map<std::type_index, FieldTable> tables;
  return tables;
}
}  // namespace

// Creates an empty table for a type not seen before, whereas Find returns null and adds nothing.
FieldTable& FieldRegistry::For(std::type_index type) { return Tables()[type]; }

const FieldTable* FieldRegistry::Find(std::type_index type) {
  auto it = Tables().find(type);
  return it == Tables().end() ? nullptr : &it->second;
}

}  // namespace engine
