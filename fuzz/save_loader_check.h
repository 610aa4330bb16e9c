#pragma once
// One loader run on arbitrary bytes, shared by the fuzz target and the corpus replay test.
// Returns false when a loaded record does not survive its own save and reload unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/storage.h"
#include "game/progression/storage_base.h"

namespace fuzz_support {

inline bool CheckSaveLoader(const uint8_t* data, size_t size) {
  game::StorageBase record;
  pexa::StorageBinding binding{[&] { return record.ToJsonText(); },
                               [&](const nlohmann::json& j) { record.MergeJson(j); }};
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!pexa::StorageMgr::MergeText(text, binding)) return true;  // unreadable: kept aside
  // What the game would write next must load back as the same record.
  game::StorageBase again;
  pexa::StorageBinding againBinding{[&] { return again.ToJsonText(); },
                                    [&](const nlohmann::json& j) { again.MergeJson(j); }};
  if (!pexa::StorageMgr::MergeText("\xEF\xBB\xBF" + record.ToJsonText(), againBinding)) return false;
  return again == record;
}

}  // namespace fuzz_support
