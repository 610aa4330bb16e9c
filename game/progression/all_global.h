#pragma once
// App-wide registry: the shell, a pending age notice and the live save record.
#include <cstddef>

#include "engine/core/component.h"
#include "game/progression/storage_base.h"

namespace game {

class StageSc;

struct allGlobal {
  static engine::Ref<StageSc> stageSc;
  // The age notice screen, pending or showing. The start scene sets it (to its setting) when
  // a notice is pending at launch; the shell then opens the notice over the first menu.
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
