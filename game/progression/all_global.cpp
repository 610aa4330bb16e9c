/*
 * Owns the app-wide references and the save record; a reset empties the references, restores the
 * default record and resets the save store.
 */
#include "game/progression/all_global.h"

#include "framework/storage.h"

namespace game {

engine::Ref<StageSc> allGlobal::stageSc;
engine::Ref<engine::Component> allGlobal::ageView;
StorageBase allGlobal::storage;

void allGlobal::Reset() {
  stageSc.Reset();
  ageView.Reset();
  storage = StorageBase{};
  pexa::StorageMgr::Reset();
}

}  // namespace game

namespace game {
std::string DumpSaveLine() { return allGlobal::storage.ToJsonText(); }
}  // namespace game
