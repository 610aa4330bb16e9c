#pragma once
// A fresh game record bound to the save file of the test's data folder, so a rule's effect on
// the file can be checked.
#include <gtest/gtest.h>

#include "framework/storage.h"
#include "game/flow/shell_reset.h"
#include "game/progression/equipment_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"

namespace progression_test {

class ProgressionFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::ResetShellState();
    pexa::StorageMgr::InitStorageData(game::allGlobal::storage);
  }
  void TearDown() override {
    game::ResetShellState();
    EngineFixture::TearDown();
  }

  game::StorageBase& rec() { return game::allGlobal::storage; }

  // The save file holds exactly the record in memory.
  bool FileMatchesRecord() {
    return storage_test::ReadFile(dataDir_ / "save") == storage_test::kBom + rec().ToJsonText();
  }
  // Forgets the file, so the next check shows whether a rule wrote it.
  void DropFile() { std::filesystem::remove(dataDir_ / "save"); }
  bool FileExists() { return std::filesystem::exists(dataDir_ / "save"); }

  // Gives the player an item of the kind at the level and returns its id.
  std::string Own(const std::string& kind, int level = 1) {
    std::string id = game::EquipmentMgr::GetEqupmentByEquipStr(kind);
    rec().equipmentLevelList.back() = level;
    return id;
  }
};

}  // namespace progression_test
