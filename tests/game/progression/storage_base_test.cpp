// The save record: defaults, key order, and how a file from outside is merged and mended.
#include "game/flow/shell_reset.h"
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
  // Some tests fill the global record, so it is reset before the engine fixture is taken down.
  void TearDown() override {
    game::ResetShellState();
    EngineFixture::TearDown();
  }
  // Loads `fileText` as the save file into a fresh record, the way the game starts.
  StorageBase Load(const std::string& fileText) {
    // Each call replaces the save file, so a test may load several texts in turn. The byte order
    // mark is optional: tests here pass texts with and without it.
    WriteFile(dataDir_ / "save", fileText);
    StorageBase r;
    pexa::StorageMgr::InitStorageData(r);
    // The storage manager is bound to the local record, which ends with this function. Without the
    // reset a later save would reach for an object that is gone.
    pexa::StorageMgr::Reset();
    return r;
  }
  // A record with a value in every field that differs from its default.
  static StorageBase Busy() {
    // Every value must lie inside the range the loader enforces, or loading would mend it and the
    // comparisons with Busy() would fail. For example 150 is the top normal talent index, and
    // equipmentId 2 is not below the highest serial held, that of "3-5-0-2".
    StorageBase r;
    r.level = 7, r.playerLevel = 12, r.playerExp = 345, r.coinNum = 99999, r.diamondNum = 321;
    r.keyNum = 2, r.phyNum = 17, r.normalChestContinueNum = 4, r.niceChestContinueNum = 8;
    r.lastRecoverPhyTime = 1700000000123, r.hangUpBeginTime = 1700000000456;
    r.noviceGiftGet = {true, false, true};
    r.hangUpScrollList[0] = 3, r.hangUpScrollList[1] = -1;
    r.coinGetTime = 5, r.diamondGetTime = 3, r.normalTalentIndex = 150, r.specialTalentIndex = 19;
    r.scrollNumArr = {1, 2, 3, 4, 5, 6};
    r.equipmentStrList = {"1-0-2-1", "3-5-0-2"};
    // One level for each item above, in the same order. The loader would cut or fill a list of
    // another length.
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
    r.lang = "en";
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
  // A new record takes both moments from the engine clock, which the fixture starts at kStartMs.
  EXPECT_EQ(r.lastRecoverPhyTime, kStartMs);
  EXPECT_EQ(r.hangUpBeginTime, kStartMs);
  for (int v : r.hangUpScrollList) EXPECT_EQ(v, -2);
  // With no file the loaded record is the default one.
  StorageBase loaded;
  pexa::StorageMgr::InitStorageData(loaded);
  EXPECT_EQ(loaded, r);
}

TEST_F(StorageBaseTest, KeysInFieldOrderWithTheirJsonTypes) {
  // The names are the file format. A key spelled differently would no longer find its saved value,
  // and the field would fall back to its default, so the odd spellings have to stay.
  const std::vector<std::string> keys = {
      "level", "playerLevel", "playerExp", "coinNum", "diamondNum", "keyNum", "phyNum",
      "normalChestContinueNum", "niceChestContinueNum", "lastRecoverPhyTime", "hangUpBeginTime",
      "noviceGiftGet", "hangUpScrollList", "coinGetTime", "diamondGetTime", "normalTalentIndex",
      "specialTalentIndex", "scrollNumArr", "equipmentStrList", "equipmentLevelList", "equipDic",
      "perferVideoTime", "dailyRewardFreshDate", "dailyRewardArr", "dailyHasGetArr",
      "dailyRewardRemark", "perferRewardHasGet", "equipmentId", "soundEnable", "musicEnable",
      "hasShowNovice", "noviceList", "shareBuffList", "shareWinList", "shareFailList", "isMigrate", "lang"};
  // Keep auto here: the plain json type sorts its keys by name, and the order check below would
  // then fail.
  auto j = StorageBase().ToJson();
  std::vector<std::string> got;
  for (auto& [k, v] : j.items()) got.push_back(k);
  EXPECT_EQ(got, keys);
  EXPECT_EQ(j["hangUpScrollList"].size(), 16u);
  EXPECT_EQ(j["equipDic"], json::array({"", "", "", "", "", ""}));
  // Flags must be written as true and false, since the loader does not take a number for a flag.
  EXPECT_TRUE(j["noviceGiftGet"][0].is_boolean());
  EXPECT_TRUE(j["lastRecoverPhyTime"].is_number_integer());
  const std::string text = StorageBase().ToJsonText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // rfind with position 0 tests for a prefix: the text starts with the first two fields and has no
  // spaces between them.
  EXPECT_EQ(text.rfind("{\"level\":1,\"playerLevel\":1,", 0), 0u);
}

TEST_F(StorageBaseTest, EveryFieldSurvivesSaveAndLoad) {
  // The global record is used because DumpSaveLine takes no record of its own, and the file is
  // compared with its text at the end.
  game::allGlobal::storage = Busy();
  pexa::StorageMgr::InitStorageData(game::allGlobal::storage);  // no file yet: keeps the values
  ASSERT_TRUE(pexa::StorageMgr::Save());
  // Ends the binding to the global record before the file is read into a second one.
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
  // The missing key gave the default, false. Setting the flag by hand lets a single comparison
  // cover all the other fields.
  loaded.hasShowNovice = true;
  EXPECT_EQ(loaded, busy);
}

TEST_F(StorageBaseTest, WrongTypesLeaveTheirFieldAtDefault) {
  // Each value tests one rule: text is not taken for a number, 0 not for a flag, and true not for
  // a number. 3.0 is whole and is accepted for an integer field.
  StorageBase loaded = Load(R"({"coinNum":"500","diamondNum":12,"soundEnable":0,"level":true,
      "equipDic":"x","noviceGiftGet":[true,"yes",1],"equipmentStrList":null,"lastRecoverPhyTime":"now",
      "dailyRewardFreshDate":5,"keyNum":3.0,"phyNum":1e30,"playerExp":-7,"unknownKey":[1]})");
  StorageBase d;
  EXPECT_EQ(loaded.coinNum, 0);
  // A good value next to bad ones is still read, since each field is judged by itself.
  EXPECT_EQ(loaded.diamondNum, 12);
  EXPECT_TRUE(loaded.soundEnable);
  EXPECT_EQ(loaded.level, 1);
  EXPECT_EQ(loaded.equipDic, d.equipDic);
  // Arrays are checked entry by entry: the first flag is taken, while "yes" and 1 leave their
  // entries at false.
  EXPECT_EQ(loaded.noviceGiftGet, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(loaded.equipmentStrList.empty());
  EXPECT_EQ(loaded.lastRecoverPhyTime, kStartMs);
  EXPECT_EQ(loaded.dailyRewardFreshDate, "");
  EXPECT_EQ(loaded.keyNum, 3);
  EXPECT_EQ(loaded.phyNum, 30) << "a number beyond int32 is not taken";
  // Experience has no lower bound on loading, so a negative number stays as it is.
  EXPECT_EQ(loaded.playerExp, -7);
}

TEST_F(StorageBaseTest, FixedArraysKeepTheirLength) {
  // A short array fills the front and leaves the rest at the defaults, a long one loses its tail,
  // and an empty one changes nothing.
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
  // Levels belong to items by position. A missing, zero or wrongly typed level becomes 1, surplus
  // levels are cut, and levels without any item disappear.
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
      "dailyRewardRemark":["",""," 9"],"normalChestContinueNum":-2000000000,"niceChestContinueNum":99})");
  // Numbers outside a range go to its nearer end: levels 0 and -3 become 1, talent index 151
  // becomes 150, and 9 coin offers become 5.
  EXPECT_EQ(loaded.level, 1);
  EXPECT_EQ(loaded.playerLevel, 1);
  EXPECT_EQ(loaded.normalTalentIndex, 150);
  EXPECT_EQ(loaded.specialTalentIndex, 0);
  EXPECT_EQ(loaded.coinGetTime, 5);
  EXPECT_EQ(loaded.diamondGetTime, 0);
  // Here the nearer end is not used: -3, 6 and 100 all become -1. The values 0 to 5, -1 and the
  // default -2 are kept.
  EXPECT_EQ(std::vector<int32_t>(loaded.hangUpScrollList.begin(), loaded.hangUpScrollList.begin() + 6),
            (std::vector<int32_t>{-1, -1, 5, -1, -2, -1}));
  // Row 6 is the last of the table, so it is valid in a file although a refresh does not draw it.
  EXPECT_EQ(loaded.dailyRewardArr, (std::array<int32_t, 3>{0, 6, 3}));
  // A chest counter runs 0 to the guarantee; a negative one would hold the guarantee back.
  EXPECT_EQ(loaded.normalChestContinueNum, 0);
  // At 10 the next chest is certain, so 99 is cut to the highest value the game itself can reach.
  EXPECT_EQ(loaded.niceChestContinueNum, 10);
  EXPECT_EQ(Load(R"({"level":16})").level, 15);

  // A scroll offer's remark names a slot 0 to 5; other offers keep their text.
  StorageBase scroll = Load(R"({"dailyRewardArr":[0,1,2],"dailyRewardRemark":["keep","7","3"]})");
  // Row 1 is a scroll offer and "7" is no slot, so it becomes "0". Row 0 is not one, so "keep"
  // stays.
  EXPECT_EQ(scroll.dailyRewardRemark, (std::array<std::string, 3>{"keep", "0", "3"}));
}

// Serials run 0 to 1,000,000,000: an item whose serial is outside is a bad id and goes with
// its level and any slot wearing it (an id with no serial at all names nothing and is kept, as
// the lookups tolerate it); the counter is never below a serial held (the next item would
// repeat it) nor above the top.
TEST_F(StorageBaseTest, ItemsWithABadSerialAreDroppedAndTheCounterMended) {
  // In the first row the middle item goes together with its level 3, so the third item keeps its
  // 4. In the second the number 7 becomes an empty text that holds its place and its level 6,
  // while the items with no digits, a minus sign or too large a number after the last dash are
  // removed. The counter rises from 5 to 1000000000, the highest serial left.
  struct Case {
    const char* file;
    std::vector<std::string> items;
    std::vector<int32_t> levels;
    int32_t equipmentId;
  } cases[] = {
      {R"({"equipmentStrList":["0-1-0-5","0-1-0-1000000001","1-2-0-9"],"equipmentLevelList":[2,3,4],
          "equipmentId":9})",
       {"0-1-0-5", "1-2-0-9"}, {2, 4}, 9},
      {R"({"equipmentStrList":["0-1-0-0","0-1-0-99999999999","0-1-0--3","0-1-0-",7,"0-1-0-1000000000"],
          "equipmentLevelList":[2,3,4,5,6,7],"equipmentId":5})",
       {"0-1-0-0", "", "0-1-0-1000000000"}, {2, 6, 7}, 1000000000},
      {R"({"equipmentStrList":["abc","0-1","0-1-0-2"],"equipmentId":0})", {"abc", "0-1", "0-1-0-2"}, {1, 1, 1}, 2},
      {R"({"equipmentStrList":["0-1-0-40"],"equipmentId":3})", {"0-1-0-40"}, {1}, 40},
      {R"({"equipmentStrList":["0-1-0-4"],"equipmentId":-7})", {"0-1-0-4"}, {1}, 4},
      {R"({"equipmentId":2000000000})", {}, {}, 1000000000},
      {R"({"equipmentId":-1})", {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const StorageBase loaded = Load(c.file);
    EXPECT_EQ(loaded.equipmentStrList, c.items);
    EXPECT_EQ(loaded.equipmentLevelList, c.levels);
    EXPECT_EQ(loaded.equipmentId, c.equipmentId);
  }
  // The second slot names an item with a serial out of range and is emptied. "x" has no serial and
  // stays, and the slots missing from the file keep their empty default.
  const StorageBase worn = Load(R"({"equipmentStrList":["0-1-0-3"],"equipDic":["0-1-0-3","0-1-0-5000000000","x"]})");
  EXPECT_EQ(worn.equipDic, (std::array<std::string, 6>{"0-1-0-3", "", "x"}));
}

TEST_F(StorageBaseTest, ListsAndTextsAreBoundedAndWrongEntriesOfStoredListsDropped) {
  json file = json::object();
  json longList = json::array();
  for (size_t i = 0; i < StorageBase::kMaxOpenListEntries + 5; ++i) longList.push_back("s" + std::to_string(i));
  file["shareWinList"] = longList;
  // In an open list the number, the null and the text one byte too long are removed outright. The
  // item list instead keeps an empty text for a wrong type, because its levels pair by position.
  file["noviceList"] = json::array({"a", 3, nullptr, std::string(StorageBase::kMaxOpenTextBytes + 1, 'x'), "b"});
  file["dailyRewardFreshDate"] = std::string(65, '9');
  file["dailyRewardArr"] = json::array({0, 1, 3});
  // Both texts are one byte over the limit of 64. The one in row 0 becomes empty, while the one in
  // row 1, a scroll offer, must still name a slot and becomes "0".
  file["dailyRewardRemark"] = json::array({std::string(65, 'k'), std::string(65, '1'), "0-1-0"});
  const StorageBase loaded = Load(file.dump());
  ASSERT_EQ(loaded.shareWinList.size(), StorageBase::kMaxOpenListEntries);
  // The entries carry their index, so the last text shows that the list was cut at its end.
  EXPECT_EQ(loaded.shareWinList.back(), "s" + std::to_string(StorageBase::kMaxOpenListEntries - 1)) << "the first kept";
  EXPECT_EQ(loaded.noviceList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(loaded.dailyRewardFreshDate, "");
  EXPECT_EQ(loaded.dailyRewardRemark, (std::array<std::string, 3>{"", "0", "0-1-0"}));

  // Items: the first hundred thousand are kept.
  json items = json::array();
  for (size_t i = 0; i < StorageBase::kMaxItems + 10; ++i) items.push_back("0-1-0-" + std::to_string(i));
  const StorageBase many = Load(json{{"equipmentStrList", items}}.dump());
  ASSERT_EQ(many.equipmentStrList.size(), StorageBase::kMaxItems);
  EXPECT_EQ(many.equipmentStrList.back(), "0-1-0-" + std::to_string(StorageBase::kMaxItems - 1));
  // The file has no levels, so they are filled in, and for the kept items only.
  EXPECT_EQ(many.equipmentLevelList.size(), StorageBase::kMaxItems);
}

// A file just under the load limit whose lists hold entries of the wrong type (each mended to
// an empty text once took more room than it did) and levels written short ("1e9"): the mended
// record, saved, still loads, and loads as itself.
TEST_F(StorageBaseTest, AMendedRecordStaysUnderTheLoadLimitAndReloadsUnchanged) {
  std::string text = kBom + R"({"coinNum":77,"noviceList":[)";
  // With its comma each entry takes two bytes, and as an empty text it would take three: 11.2
  // million bytes would grow to 16.8 million.
  for (int i = 0; i < 5600000; ++i) text += i ? ",0" : "0";
  text += R"(],"equipmentStrList":[)";
  // Twice the number of items that are kept, so this list and its levels are cut as well.
  for (int i = 0; i < 200000; ++i) text += (i ? ",\"0-1-0-" : "\"0-1-0-") + std::to_string(i) + "\"";
  text += R"(],"equipmentLevelList":[)";
  // Three characters here come back as ten when the level is written out as 1000000000, so this
  // part grows on saving.
  for (int i = 0; i < 200000; ++i) text += i ? ",1e9" : "1e9";
  text += "]}";
  // The input has to be one the loader accepts, or the checks below would say nothing about
  // mending.
  ASSERT_LT(text.size(), pexa::StorageMgr::kMaxFileBytes);

  WriteFile(dataDir_ / "save", text);
  StorageBase mended;
  pexa::StorageMgr::InitStorageData(mended);
  EXPECT_EQ(mended.coinNum, 77);
  EXPECT_TRUE(mended.noviceList.empty());
  ASSERT_TRUE(pexa::StorageMgr::Save());
  pexa::StorageMgr::Reset();
  // The loader's limit applies to the mended file too. A larger one could be saved but not read
  // back.
  EXPECT_LT(std::filesystem::file_size(dataDir_ / "save"), pexa::StorageMgr::kMaxFileBytes);

  // Created after the first load, so it holds just the messages of the reload, which must find
  // nothing to mend.
  storage_test::LogCatcher log;
  StorageBase reloaded;
  pexa::StorageMgr::InitStorageData(reloaded);
  pexa::StorageMgr::Reset();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save.corrupt"));
  // EXPECT_EQ would print both records on a failure, each with a hundred thousand items.
  EXPECT_TRUE(reloaded == mended);
}

// A moment after now (the clock went forward and came back) is brought to now; others stay.
TEST_F(StorageBaseTest, ALanguageTheGameDoesNotKnowIsChosenAgainAtStart) {
  struct Case {
    const char* value;  // the JSON of "lang" in the file
    const char* kept;
  };
  // Only the exact codes "zh" and "en" are kept. Other case, a trailing space or a region part is
  // not accepted here, unlike in the system's language tag. An empty value means no choice was
  // saved, so the next start goes by the system's language again.
  const Case cases[] = {
      {R"("zh")", "zh"}, {R"("en")", "en"}, {R"("")", ""},     {R"("fr")", ""},  {R"("EN")", ""},
      {R"("en ")", ""},  {R"("zh-CN")", ""}, {"5", ""},         {"null", ""},     {R"(["en"])", ""},
  };
  for (const Case& c : cases) {
    // The value is pasted in as raw JSON, which is why the texts in the table carry their own
    // quotes. A known coinNum beside it shows that a bad language does not spoil the rest of the
    // record.
    StorageBase loaded = Load(kBom + std::string(R"({"coinNum":7,"lang":)") + c.value + "}");
    EXPECT_EQ(loaded.lang, c.kept) << c.value;
    EXPECT_EQ(loaded.coinNum, 7) << c.value;
  }
}

TEST_F(StorageBaseTest, MomentsInTheFutureComeBackToNow) {
  StorageBase r;
  r.lastRecoverPhyTime = 5000;
  r.hangUpBeginTime = 100;
  // With now at 1000, the moment 5000 is pulled back and 100 is left alone. The result tells
  // whether anything moved.
  EXPECT_TRUE(r.BringMomentsToNow(1000));
  EXPECT_EQ(r.lastRecoverPhyTime, 1000);
  EXPECT_EQ(r.hangUpBeginTime, 100);
  // A moment equal to now does not count as future, so the second call changes nothing and returns
  // false.
  EXPECT_FALSE(r.BringMomentsToNow(1000));
}

}  // namespace
