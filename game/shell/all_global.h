#pragma once
// App-wide registry: the shell, a pending age notice and the live save record.
#include <cstddef>

#include "engine/core/object.h"
#include "game/shell/storage_base.h"

namespace game {

class StageSc;
class AgeView;

struct allGlobal {
  static engine::Ref<StageSc> stageSc;
  static engine::Ref<AgeView> ageView;  // empty at launch: no age notice is pending
  static StorageBase storage;

  // A fresh default record and empty references, so one process can boot many games.
  // Also unbinds the save store, so nothing is written until the next InitStorageData.
  static void Reset();
};

}  // namespace game

namespace game {
// The live save record as one line of compact JSON, keys in field order, as in the file.
std::string DumpSaveLine();
}  // namespace game
