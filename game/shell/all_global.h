#pragma once
// App-wide registry: the shell, a pending age notice and the live save record.
#include <cstddef>

#include "engine/core/component.h"
#include "game/shell/storage_base.h"

namespace game {

class StageSc;

struct allGlobal {
  static engine::Ref<StageSc> stageSc;
  // The age notice screen, pending or showing; empty at launch, so no notice is pending.
  static engine::Ref<engine::Component> ageView;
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
