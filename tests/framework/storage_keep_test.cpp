// What the store keeps whatever it finds in the folder: a save it cannot read is left alone
// and never replaced, files put aside are never overwritten, and a folder in the way of the
// temporary file neither stops the saves nor loses what it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <nlohmann/json.hpp>

#include "framework/storage.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

using storage_test::kBom;
using storage_test::LogCatcher;
using storage_test::ReadFile;
using storage_test::WriteFile;
using testing_support::FileOpKind;

// Starts at 7, a value that no save written in these tests holds, so 7 after a start shows that
// nothing was merged from the file.
struct CoinRecord {
  int coins = 7;
  std::string ToJsonText() const { return nlohmann::json{{"coins", coins}}.dump(); }
  void MergeJson(const nlohmann::json& j) {
    // A missing key or a value that is not an integer leaves coins as it was: {"coins":1.5} keeps
    // 7.
    if (auto it = j.find("coins"); it != j.end() && it->is_number_integer()) coins = it->get<int>();
  }
};

// Puts a recorder between the store and the disk, so a test can make reads fail through failReads
// and count in ops what the store tried to change.
class StorageKeepTest : public testing_support::EngineFixture {
 public:  // the cases' set-up functions reach in
  void SetUp() override {
    EngineFixture::SetUp();
    files_ = std::make_shared<testing_support::RecordingStorageFiles>();
    // The fixture keeps its own pointer to the recorder, so a test can still set failReads and
    // look at ops once the store is using it.
    pexa::StorageMgr::UseFiles(files_);
  }
  void TearDown() override {
    // The record a test bound is a local of its body and is gone by now, so the store is reset
    // before anything else can ask it to save.
    pexa::StorageMgr::Reset();
    EngineFixture::TearDown();
  }
  std::filesystem::path P(const std::string& name) const { return dataDir_ / name; }
  // Names in the data folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Flushing a folder alters no name or content, so it is left out; each other recorded operation
  // counts, an open or a rename as much as a write.
  int Changes() const {
    int n = 0;
    for (const auto& op : files_->ops) n += op.kind != FileOpKind::flushFolder;
    return n;
  }
  std::shared_ptr<testing_support::RecordingStorageFiles> files_;
};

const std::string kWholeSave = kBom + R"({"coins":1500})";

// Each case makes the save unreadable in its own way, then goes through the same start, one plain
// Save and one batched Save, and looks at the folder again afterwards.
TEST_F(StorageKeepTest, SaveThatCannotBeReadIsLeftAloneAndTheSessionSavesNothing) {
  struct Case {
    const char* name;
    // These take the fixture as an argument. A test body belongs to a class derived from it and
    // could not reach protected members through a StorageKeepTest&, which is why the fixture's
    // members are public.
    std::function<void(StorageKeepTest&)> arrange;
    std::function<void(StorageKeepTest&)> checkUntouched;
  };
  const Case cases[] = {
      {"a folder named save",
       [](StorageKeepTest& t) {
         std::filesystem::create_directory(t.P("save"));
         WriteFile(t.P("save") / "inside", "kept");
       },
       [](StorageKeepTest& t) {
         EXPECT_TRUE(std::filesystem::is_directory(t.P("save")));
         EXPECT_EQ(ReadFile(t.P("save") / "inside"), "kept");
       }},
      {"a FIFO named save (never waited on)",
       [](StorageKeepTest& t) { ASSERT_EQ(::mkfifo(t.P("save").c_str(), 0600), 0); },
       [](StorageKeepTest& t) { EXPECT_TRUE(std::filesystem::is_fifo(t.P("save"))); }},
      {"a read error",
       [](StorageKeepTest& t) {
         // The bytes on disk are whole and only the read fails, so replacing the file with the
         // defaults would lose 1500 coins.
         WriteFile(t.P("save"), kWholeSave);
         t.files_->failReads = EIO;
       },
       [](StorageKeepTest& t) { EXPECT_EQ(ReadFile(t.P("save")), kWholeSave); }},
      {"no read permission",
       [](StorageKeepTest& t) {
         WriteFile(t.P("save"), kWholeSave);
         // A file mode of 0 would not stop a reader that runs as root; the injected error fails
         // for every user.
         t.files_->failReads = EACCES;
       },
       [](StorageKeepTest& t) { EXPECT_EQ(ReadFile(t.P("save")), kWholeSave); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    // Changes() counts everything in ops, so what an earlier case recorded has to go. failReads is
    // cleared before arrange, which may set it again.
    files_->ops.clear();
    files_->failReads = 0;
    pexa::StorageMgr::UseFiles(files_);
    c.arrange(*this);
    LogCatcher log;
    CoinRecord r;
    pexa::StorageMgr::InitStorageData(r);
    EXPECT_EQ(r.coins, 7) << "the game plays from the defaults";
    EXPECT_TRUE(pexa::StorageMgr::SavingDisabled());
    // ASSERT, because lines[0] below must not be read from an empty list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("will not be saved"), std::string::npos) << log.lines[0];

    r.coins = 99;
    EXPECT_FALSE(pexa::StorageMgr::Save());
    {
      // A batch writes when it ends, which is a second way to the disk that has to stay shut too.
      // The braces end it before the operations are counted.
      pexa::SaveBatch batch;
      pexa::StorageMgr::Save();
    }
    EXPECT_EQ(Changes(), 0) << "no write ever goes out";
    EXPECT_EQ(log.lines.size(), 1u) << "said once, not at every save";
    EXPECT_FALSE(std::filesystem::exists(P("save.corrupt"))) << "a save that may be whole is not put aside";
    c.checkUntouched(*this);
    // Done while r still exists: the store is bound to this pass's record, which is destroyed
    // right after.
    pexa::StorageMgr::Reset();
  }
}

// The counterpart of the cases above: with a readable file saving must stay enabled, so a store
// that refused every save would fail here.
TEST_F(StorageKeepTest, ReadableSavesStillLoadAndSave) {
  WriteFile(P("save"), kWholeSave);
  CoinRecord r;
  pexa::StorageMgr::InitStorageData(r);
  EXPECT_EQ(r.coins, 1500);
  EXPECT_FALSE(pexa::StorageMgr::SavingDisabled());
  r.coins = 3;
  EXPECT_TRUE(pexa::StorageMgr::Save());
  EXPECT_EQ(ReadFile(P("save")), kBom + R"({"coins":3})");
}

// Twelve starts in a row each find a damaged save: the first stays as save.corrupt, the nine
// newest stay numbered in order, the oldest numbered ones go.
TEST_F(StorageKeepTest, FilesPutAsideAreNeverOverwrittenAndTheNineNewestNumberedAreKept) {
  // Start 0 finds no earlier file and uses save.corrupt; start i after it uses save.corrupt.i. So
  // the number in the text equals the number in the name, and 3 to 11 are left once 1 and 2 have
  // gone.
  for (int i = 0; i < 12; ++i) {
    WriteFile(P("save"), "{broken " + std::to_string(i));
    LogCatcher quiet;
    CoinRecord r;
    pexa::StorageMgr::InitStorageData(r);
    pexa::StorageMgr::Reset();
    pexa::StorageMgr::UseFiles(files_);
  }
  EXPECT_EQ(ReadFile(P("save.corrupt")), "{broken 0");
  std::vector<std::string> want{"save.corrupt"};
  for (int n = 3; n <= 11; ++n) {
    want.push_back("save.corrupt." + std::to_string(n));
    EXPECT_EQ(ReadFile(P(want.back())), "{broken " + std::to_string(n));
  }
  // Names() sorts as text, where save.corrupt.10 comes before save.corrupt.3, so the list built in
  // number order has to be sorted the same way.
  std::sort(want.begin(), want.end());
  // Comparing the whole folder also shows that 1 and 2 are gone and that no save or temporary file
  // is left.
  EXPECT_EQ(Names(), want);
}

// The highest numbered file is 7 and a folder holds 8, so the save goes to 9. The free numbers 1
// to 6 are not used: a lower number would make the newest file look like the oldest.
TEST_F(StorageKeepTest, PuttingAsideCountsOnFromTheHighestNumberAndLeavesOtherNamesAlone) {
  WriteFile(P("save.corrupt"), "first");
  WriteFile(P("save.corrupt.7"), "seven");
  WriteFile(P("save.corrupt.old"), "not ours");
  std::filesystem::create_directory(P("save.corrupt.8"));  // in the way of the next number
  WriteFile(P("save"), "{");
  LogCatcher log;
  CoinRecord r;
  pexa::StorageMgr::InitStorageData(r);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("save.corrupt.9"), std::string::npos) << log.lines[0];
  EXPECT_EQ(ReadFile(P("save.corrupt.9")), "{");
  EXPECT_EQ(ReadFile(P("save.corrupt")), "first");
  EXPECT_EQ(ReadFile(P("save.corrupt.7")), "seven");
  EXPECT_EQ(ReadFile(P("save.corrupt.old")), "not ours");
  EXPECT_TRUE(std::filesystem::is_directory(P("save.corrupt.8")));
}

TEST_F(StorageKeepTest, AFolderInTheWayOfTheTemporaryFileNeitherStopsSavesNorLosesItsContents) {
  struct Case {
    const char* name;
    bool withContents;
    bool atStart;  // or made during the session, after the start
    // In the order Names() gives. No case lists save.tmp.1: a file written under another temporary
    // name must not stay behind.
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"empty leftover folder at start", false, true, {"save"}},
      {"folder with contents at start", true, true, {"save", "save.tmp"}},
      {"folder with contents made during the session", true, false, {"save", "save.tmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    auto makeFolder = [&] {
      std::filesystem::create_directory(P("save.tmp"));
      if (c.withContents) WriteFile(P("save.tmp") / "photo", "precious");
    };
    if (c.atStart) makeFolder();
    LogCatcher log;
    CoinRecord r;
    pexa::StorageMgr::InitStorageData(r);
    // Made only now, the folder is first met by a Save and not by the clearing of leftovers at the
    // start.
    if (!c.atStart) makeFolder();
    // Each save has its own value, so the file shows that this very save arrived and not an
    // earlier one.
    for (int coins : {1, 2, 3}) {
      r.coins = coins;
      EXPECT_TRUE(pexa::StorageMgr::Save()) << coins;
      EXPECT_EQ(ReadFile(P("save")), kBom + R"({"coins":)" + std::to_string(coins) + "}");
    }
    EXPECT_TRUE(log.lines.empty());
    if (c.withContents) {
      EXPECT_EQ(ReadFile(P("save.tmp") / "photo"), "precious");
    }
    EXPECT_EQ(Names(), c.namesAfter);
    pexa::StorageMgr::Reset();
    pexa::StorageMgr::UseFiles(files_);
  }
}

// The folder save.tmp has contents and stays, while the torn file save.tmp.1 is removed.
// tempPath() then still gives save.tmp.1, because that name is free again and save.tmp is not.
TEST_F(StorageKeepTest, StartRemovesLeftoversOfEveryTemporaryName) {
  std::filesystem::create_directory(P("save.tmp"));
  WriteFile(P("save.tmp") / "photo", "precious");
  WriteFile(P("save.tmp.1"), kBom + R"({"coi)");  // a write through the other name, cut short
  WriteFile(P("save"), kWholeSave);
  CoinRecord r;
  pexa::StorageMgr::InitStorageData(r);
  EXPECT_EQ(r.coins, 1500);
  EXPECT_EQ(Names(), (std::vector<std::string>{"save", "save.tmp"}));
  EXPECT_EQ(pexa::StorageMgr::tempPath(), P("save.tmp.1"));
}

}  // namespace
