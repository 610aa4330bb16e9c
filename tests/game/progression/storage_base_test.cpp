// The save record: defaults, key order, and how a file from outside is merged and mended.
#include "game/progression/storage_base.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/storage.h"
#include "game/progression/all_global.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::StorageBase;
using nlohmann::json;
using storage_test::kBom;
using storage_test::WriteFile;

class StorageBaseTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    game::allGlobal::Reset();
    EngineFixture::TearDown();
  }
  // Loads `fileText` as the save file into a fresh record, the way the game starts.
  StorageBase Load(const std::string& fileText) {
    WriteFile(dataDir_ / "save", fileText);
    StorageBase r;
    pexa::StorageMgr::InitStorageData(r);
    pexa::StorageMgr::Reset();
    return r;
  }
  // A record with a value in every field that differs from its default.
  static StorageBase Busy() {
    StorageBase r;
    r.level = 7, r.playerLevel = 12, r.playerExp = 345, r.coinNum = 99999, r.diamondNum = 321;
    r.keyNum = 2, r.phyNum = 17, r.normalChestContinueNum = 4, r.niceChestContinueNum = 8;
    r.lastRecoverPhyTime = 1700000000123, r.hangUpBeginTime = 1700000000456;
    r.noviceGiftGet = {true, false, true};
    r.hangUpScrollList[0] = 3, r.hangUpScrollList[1] = -1;
    r.coinGetTime = 5, r.diamondGetTime = 3, r.normalTalentIndex = 150, r.specialTalentIndex = 19;
    r.scrollNumArr = {1, 2, 3, 4, 5, 6};
    r.equipmentStrList = {"1-0-2-1", "3-5-0-2"};
    r.equipmentLevelList = {4, 1};
    r.equipDic[0] = "1-0-2-1";
    r.perferVideoTime = {1, 0, 2, 0, 0, 0, 3};
    r.dailyRewardFreshDate = "2026/01/01";
    r.dailyRewardArr = {0, 2, 4};
    r.dailyHasGetArr = {true, false, true};
    r.dailyRewardRemark = {"", "5", "0-3-1"};
    r.perferRewardHasGet = {true, true, false, false, false, false, true};
    r.equipmentId = 2, r.soundEnable = false, r.musicEnable = false, r.hasShowNovice = true;
    r.noviceList = {"a"}, r.shareBuffList = {"分享"}, r.shareWinList = {}, r.shareFailList = {"x", "y"};
    r.isMigrate = true;
    return r;
  }
};

TEST_F(StorageBaseTest, FreshInstallDefaults) {
  StorageBase r;
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.playerLevel, 1);
  EXPECT_EQ(r.phyNum, 30);
  EXPECT_EQ(r.coinNum, 0);
  EXPECT_EQ(r.diamondNum, 0);
  EXPECT_TRUE(r.soundEnable);
  EXPECT_TRUE(r.musicEnable);
  EXPECT_FALSE(r.hasShowNovice);
  EXPECT_EQ(r.lastRecoverPhyTime, kStartMs);
  EXPECT_EQ(r.hangUpBeginTime, kStartMs);
  for (int v : r.hangUpScrollList) EXPECT_EQ(v, -2);
  // With no file the loaded record is the default one.
  StorageBase loaded;
  pexa::StorageMgr::InitStorageData(loaded);
  EXPECT_EQ(loaded, r);
}

TEST_F(StorageBaseTest, KeysInFieldOrderWithTheirJsonTypes) {
  const std::vector<std::string> keys = {
      "level", "playerLevel", "playerExp", "coinNum", "diamondNum", "keyNum", "phyNum",
      "normalChestContinueNum", "niceChestContinueNum", "lastRecoverPhyTime", "hangUpBeginTime",
      "noviceGiftGet", "hangUpScrollList", "coinGetTime", "diamondGetTime", "normalTalentIndex",
      "specialTalentIndex", "scrollNumArr", "equipmentStrList", "equipmentLevelList", "equipDic",
      "perferVideoTime", "dailyRewardFreshDate", "dailyRewardArr", "dailyHasGetArr",
      "dailyRewardRemark", "perferRewardHasGet", "equipmentId", "soundEnable", "musicEnable",
      "hasShowNovice", "noviceList", "shareBuffList", "shareWinList", "shareFailList", "isMigrate"};
  auto j = StorageBase().ToJson();
  std::vector<std::string> got;
  for (auto& [k, v] : j.items()) got.push_back(k);
  EXPECT_EQ(got, keys);
  EXPECT_EQ(j["hangUpScrollList"].size(), 16u);
  EXPECT_EQ(j["equipDic"], json::array({"", "", "", "", "", ""}));
  EXPECT_TRUE(j["noviceGiftGet"][0].is_boolean());
  EXPECT_TRUE(j["lastRecoverPhyTime"].is_number_integer());
  const std::string text = StorageBase().ToJsonText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.rfind("{\"level\":1,\"playerLevel\":1,", 0), 0u);
}

TEST_F(StorageBaseTest, EveryFieldSurvivesSaveAndLoad) {
  game::allGlobal::storage = Busy();
  pexa::StorageMgr::InitStorageData(game::allGlobal::storage);  // no file yet: keeps the values
  ASSERT_TRUE(pexa::StorageMgr::Save());
  pexa::StorageMgr::Reset();
  StorageBase loaded;
  pexa::StorageMgr::InitStorageData(loaded);
  EXPECT_EQ(loaded, Busy());
  EXPECT_EQ(storage_test::ReadFile(dataDir_ / "save"), kBom + game::DumpSaveLine());
}

TEST_F(StorageBaseTest, OlderFileWithoutNoviceFlagKeepsEverythingElse) {
  StorageBase busy = Busy();
  auto j = busy.ToJson();
  j.erase("hasShowNovice");
  StorageBase loaded = Load(kBom + j.dump());
  EXPECT_FALSE(loaded.hasShowNovice);
  loaded.hasShowNovice = true;
  EXPECT_EQ(loaded, busy);
}

TEST_F(StorageBaseTest, WrongTypesLeaveTheirFieldAtDefault) {
  StorageBase loaded = Load(R"({"coinNum":"500","diamondNum":12,"soundEnable":0,"level":true,
      "equipDic":"x","noviceGiftGet":[true,"yes",1],"equipmentStrList":null,"lastRecoverPhyTime":"now",
      "dailyRewardFreshDate":5,"keyNum":3.0,"phyNum":1e30,"playerExp":-7,"unknownKey":[1]})");
  StorageBase d;
  EXPECT_EQ(loaded.coinNum, 0);
  EXPECT_EQ(loaded.diamondNum, 12);
  EXPECT_TRUE(loaded.soundEnable);
  EXPECT_EQ(loaded.level, 1);
  EXPECT_EQ(loaded.equipDic, d.equipDic);
  EXPECT_EQ(loaded.noviceGiftGet, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(loaded.equipmentStrList.empty());
  EXPECT_EQ(loaded.lastRecoverPhyTime, kStartMs);
  EXPECT_EQ(loaded.dailyRewardFreshDate, "");
  EXPECT_EQ(loaded.keyNum, 3);
  EXPECT_EQ(loaded.phyNum, 30) << "a number beyond int32 is not taken";
  EXPECT_EQ(loaded.playerExp, -7);
}

TEST_F(StorageBaseTest, FixedArraysKeepTheirLength) {
  StorageBase loaded = Load(R"({"hangUpScrollList":[1,2],"scrollNumArr":[1,2,3,4,5,6,7,8],
      "perferVideoTime":[],"dailyRewardRemark":["a","b","c","d"]})");
  std::array<int32_t, 16> hang;
  hang.fill(-2);
  hang[0] = 1, hang[1] = 2;
  EXPECT_EQ(loaded.hangUpScrollList, hang);
  EXPECT_EQ(loaded.scrollNumArr, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(loaded.perferVideoTime, StorageBase().perferVideoTime);
  EXPECT_EQ(loaded.dailyRewardRemark, (std::array<std::string, 3>{"a", "b", "c"}));
}

TEST_F(StorageBaseTest, EquipmentLevelsPairWithOwnedItems) {
  struct Case {
    const char* file;
    std::vector<int32_t> levels;
  } cases[] = {
      {R"({"equipmentStrList":["a","b","c"],"equipmentLevelList":[5]})", {5, 1, 1}},
      {R"({"equipmentStrList":["a"],"equipmentLevelList":[5,6,7]})", {5}},
      {R"({"equipmentStrList":["a","b"],"equipmentLevelList":[0,"x"]})", {1, 1}},
      {R"({"equipmentLevelList":[3,4]})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    StorageBase loaded = Load(c.file);
    EXPECT_EQ(loaded.equipmentLevelList, c.levels);
    EXPECT_EQ(loaded.equipmentLevelList.size(), loaded.equipmentStrList.size());
  }
}

TEST_F(StorageBaseTest, TableIndicesAreBroughtIntoRange) {
  StorageBase loaded = Load(R"({"level":0,"playerLevel":-3,"normalTalentIndex":151,
      "specialTalentIndex":-1,"coinGetTime":9,"diamondGetTime":-2,
      "hangUpScrollList":[-3,6,5,-1,-2,100],"dailyRewardArr":[-1,7,3],
      "dailyRewardRemark":["",""," 9"]})");
  EXPECT_EQ(loaded.level, 1);
  EXPECT_EQ(loaded.playerLevel, 1);
  EXPECT_EQ(loaded.normalTalentIndex, 150);
  EXPECT_EQ(loaded.specialTalentIndex, 0);
  EXPECT_EQ(loaded.coinGetTime, 5);
  EXPECT_EQ(loaded.diamondGetTime, 0);
  EXPECT_EQ(std::vector<int32_t>(loaded.hangUpScrollList.begin(), loaded.hangUpScrollList.begin() + 6),
            (std::vector<int32_t>{-1, -1, 5, -1, -2, -1}));
  EXPECT_EQ(loaded.dailyRewardArr, (std::array<int32_t, 3>{0, 6, 3}));
  EXPECT_EQ(Load(R"({"level":16})").level, 15);

  // A scroll offer's remark names a slot 0 to 5; other offers keep their text.
  StorageBase scroll = Load(R"({"dailyRewardArr":[0,1,2],"dailyRewardRemark":["keep","7","3"]})");
  EXPECT_EQ(scroll.dailyRewardRemark, (std::array<std::string, 3>{"keep", "0", "3"}));
}

}  // namespace
