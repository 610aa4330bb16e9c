// The file store: format on disk, unreadable files, failed writes. Uses a tiny record of its
// own to show the store knows no fields.
#include "framework/storage.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <nlohmann/json.hpp>

#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_storage_files.h"

namespace {

using storage_test::kBom;
using storage_test::LogCatcher;
using storage_test::ReadFile;
using storage_test::WriteFile;

// The default name is not ASCII, so even a save of untouched defaults shows whether UTF-8 text
// reaches the file unchanged.
struct TinyRecord {
  int coins = 7;
  std::string name = "默认";
  std::string ToJsonText() const {
    // ordered_json writes keys in the order they are set here, which lets the tests compare the
    // whole file text.
    nlohmann::ordered_json j;
    j["coins"] = coins;
    j["name"] = name;
    // Without an indent argument dump() gives a single line, and it leaves non-ASCII characters as
    // they are instead of escaping them.
    return j.dump();
  }
  // Each field is taken on its own: {"coins":"5","name":"x"} changes the name and leaves coins
  // alone, as the text "5" is not an integer.
  void MergeJson(const nlohmann::json& j) {
    if (auto it = j.find("coins"); it != j.end() && it->is_number_integer()) coins = it->get<int>();
    if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  }
};

// Works on the store's own file layer; a test that needs failing writes or a count of them hands
// over a RecordingStorageFiles itself.
class StorageMgrTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    // Leaves no record bound for the next test; SaveWithoutRecordWritesNothing relies on starting
    // that way.
    pexa::StorageMgr::Reset();
    EngineFixture::TearDown();
  }
  std::filesystem::path SavePath() const { return dataDir_ / "save"; }
  std::filesystem::path CorruptPath() const { return dataDir_ / "save.corrupt"; }
};

TEST_F(StorageMgrTest, SaveWritesBomAndOneLineThatLoadsBack) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "loading alone must not create the file";
  r.coins = 42;
  r.name = "钻石";
  ASSERT_TRUE(pexa::StorageMgr::Save());
  std::string text = ReadFile(SavePath());
  EXPECT_EQ(text, kBom + R"({"coins":42,"name":"钻石"})");
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save.tmp"));

  TinyRecord loaded;
  // Neither this 0 nor the default 7 can be taken for the 42 that has to come from the file.
  loaded.coins = 0;
  pexa::StorageMgr::InitStorageData(loaded);
  EXPECT_EQ(loaded.coins, 42);
  EXPECT_EQ(loaded.name, "钻石");
}

// No batch is open, so both calls write; the second must replace the first one's text and not add
// to it.
TEST_F(StorageMgrTest, TwoSavesInOneFrameLeaveTheLaterState) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  r.coins = 1;
  pexa::StorageMgr::Save();
  r.coins = 2;
  pexa::StorageMgr::Save();
  EXPECT_EQ(ReadFile(SavePath()), kBom + R"({"coins":2,"name":"默认"})");
}

TEST_F(StorageMgrTest, AbsentOrBlankFileKeepsDefaultsQuietly) {
  for (const char* content : {"<none>", "", "\xEF\xBB\xBF", "  \r\n\t", "\xEF\xBB\xBF\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(content)));
    // Clears the file of the pass before; remove() only returns false when there is none, as in
    // the first pass.
    std::filesystem::remove(SavePath());
    if (std::string(content) != "<none>") WriteFile(SavePath(), content);
    LogCatcher log;
    TinyRecord r;
    pexa::StorageMgr::InitStorageData(r);
    EXPECT_EQ(r.coins, 7);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(CorruptPath()));
  }
}

TEST_F(StorageMgrTest, UnreadableFileIsKeptAsideAndDefaultsStand) {
  // The binary case states its length, 5, because a string built from the literal alone would end
  // at the leading zero byte.
  const std::string cases[] = {
      "{",                                  // cut short
      kBom + R"({"coins":5,"name":"x")",   // cut short after the mark
      "not json at all",
      "[1,2,3]",                            // JSON, but not a record
      "42",
      std::string("\x00\x01\xff{}", 5),     // binary junk
      R"({"coins":1} trailing)",
  };
  for (const auto& content : cases) {
    SCOPED_TRACE(testing::PrintToString(content));
    WriteFile(CorruptPath(), "older corrupt file");
    // save.corrupt is taken, so the damaged save goes to save.corrupt.1. Without this removal the
    // second pass would find 1 in use and put its file under a higher number.
    std::filesystem::remove(dataDir_ / "save.corrupt.1");
    WriteFile(SavePath(), content);
    LogCatcher log;
    TinyRecord r;
    pexa::StorageMgr::InitStorageData(r);
    EXPECT_EQ(r.coins, 7);
    EXPECT_EQ(log.lines.size(), 1u);
    // The file was moved, not copied. That frees the name, so saving can go on, unlike after a
    // read that fails, where the save stays in place and saving is disabled.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadFile(CorruptPath()), "older corrupt file") << "a file put aside is never overwritten";
    EXPECT_EQ(ReadFile(dataDir_ / "save.corrupt.1"), content);
    // The game goes on: the next save writes a fresh file.
    r.coins = 9;
    EXPECT_TRUE(pexa::StorageMgr::Save());
    EXPECT_EQ(ReadFile(SavePath()), kBom + R"({"coins":9,"name":"默认"})");
  }
}

TEST_F(StorageMgrTest, OversizedFileIsKeptAside) {
  // One byte over the limit. The '{' keeps the text from being all white space, which would pass
  // quietly as a blank file.
  std::string big(pexa::StorageMgr::kMaxFileBytes + 1, ' ');
  big[0] = '{';
  WriteFile(SavePath(), big);
  LogCatcher log;
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(CorruptPath()));
}

TEST_F(StorageMgrTest, FailedWriteLogsKeepsOldFileAndRecord) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  r.coins = 1;
  ASSERT_TRUE(pexa::StorageMgr::Save());
  const std::string before = ReadFile(SavePath());

  // A full disk: every write fails.
  auto files = std::make_shared<testing_support::RecordingStorageFiles>();
  files->failWrites = ENOSPC;
  // Swapped in after a good save, so there is an old file to keep. The store stays bound to r, and
  // the next Save tries to write coins 2.
  pexa::StorageMgr::UseFiles(files);
  r.coins = 2;
  LogCatcher log;
  EXPECT_FALSE(pexa::StorageMgr::Save());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_EQ(r.coins, 2);
  EXPECT_FALSE(std::filesystem::exists(pexa::StorageMgr::tempPath())) << "the failed write is cleaned up";

  // Once there is room again the next save succeeds.
  files->failWrites = 0;
  // A failed write does not disable saving as a failed read at the start does: the same record
  // goes out at the next call.
  EXPECT_TRUE(pexa::StorageMgr::Save());
  EXPECT_NE(ReadFile(SavePath()), before);
}

TEST_F(StorageMgrTest, SaveWithoutRecordWritesNothing) {
  LogCatcher log;
  EXPECT_FALSE(pexa::StorageMgr::Save());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(StorageMgrTest, ClearDeletesTheFile) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  pexa::StorageMgr::Save();
  pexa::StorageMgr::Clear();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  pexa::StorageMgr::Clear();  // nothing to delete is fine
}

// The torn file holds the newer 4 coins, yet the start takes 3 from the complete save. The
// leftover is deleted without being merged, logged or put aside.
TEST_F(StorageMgrTest, StartRemovesTheTemporaryFileOfAnInterruptedWrite) {
  const std::string saved = kBom + R"({"coins":3,"name":"a"})";
  WriteFile(SavePath(), saved);
  WriteFile(dataDir_ / "save.tmp", kBom + R"({"coins":4,"na)");
  LogCatcher log;
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  EXPECT_EQ(r.coins, 3);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save.tmp"));
  EXPECT_EQ(ReadFile(SavePath()), saved);
  EXPECT_FALSE(std::filesystem::exists(CorruptPath()));
  EXPECT_TRUE(log.lines.empty());
}

// Two saves are asked for inside the batches, at coins 1 and 2, and one write goes out when outer
// ends, with coins 3.
TEST_F(StorageMgrTest, BatchHoldsSavesUntilTheOutermostEnds) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  auto files = std::make_shared<testing_support::RecordingStorageFiles>();
  pexa::StorageMgr::UseFiles(files);
  {
    pexa::SaveBatch outer;
    r.coins = 1;
    // Inside a batch true means that the request was taken; nothing is on disk yet.
    EXPECT_TRUE(pexa::StorageMgr::Save());
    {
      pexa::SaveBatch inner;
      r.coins = 2;
      pexa::StorageMgr::Save();
    }
    EXPECT_EQ(files->FileWrites(), 0) << "an inner batch does not write";
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    r.coins = 3;
  }
  EXPECT_EQ(files->FileWrites(), 1);
  EXPECT_EQ(ReadFile(SavePath()), kBom + R"({"coins":3,"name":"默认"})") << "the state at the end, not at the last Save";

  { pexa::SaveBatch nothingAsked; }
  EXPECT_EQ(files->FileWrites(), 1) << "a batch without saves writes nothing";
  pexa::StorageMgr::Save();
  EXPECT_EQ(files->FileWrites(), 2) << "outside a batch every save writes";
}

TEST_F(StorageMgrTest, BatchOutlivedByResetWritesNothing) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  // Held by pointer so that the test can end the batch after the Reset, at a moment of its own
  // choosing.
  auto batch = std::make_unique<pexa::SaveBatch>();
  pexa::StorageMgr::Save();
  pexa::StorageMgr::Reset();
  TinyRecord next;
  pexa::StorageMgr::InitStorageData(next);
  // The save asked for before the Reset must be forgotten. If it were still pending, ending the
  // batch now would write the record of the new binding.
  batch.reset();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  pexa::StorageMgr::Save();  // the new binding saves at once: no batch is open any more
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(StorageMgrTest, BatchWhoseWriteFailsLogsAndKeepsTheOldFile) {
  TinyRecord r;
  pexa::StorageMgr::InitStorageData(r);
  pexa::StorageMgr::Save();
  const std::string before = ReadFile(SavePath());
  auto files = std::make_shared<testing_support::RecordingStorageFiles>();
  files->failWrites = EIO;
  pexa::StorageMgr::UseFiles(files);
  LogCatcher log;
  {
    // The write happens when the batch ends, where no return value can report a failure, so the
    // log line is the only sign of it.
    pexa::SaveBatch batch;
    r.coins = 5;
    pexa::StorageMgr::Save();
  }
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(ReadFile(SavePath()), before);
}

}  // namespace
