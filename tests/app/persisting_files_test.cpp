// The web build copies the data folder into the browser's storage after each save: the copy
// must come once per save, only when the new file is whole under its own name, and never for
// a save that failed. The player hears about a refused copy once, when a tip can be seen.
#include <gtest/gtest.h>

#include <vector>

#include "app/persisting_files.h"
#include "framework/storage.h"
#include "game/progression/storage_base.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"

namespace {

// The real files, with renames that fail while `failRename` is set.
class FlakyRenames : public pexa::StorageFiles {
 public:
  // May be switched between saves while the storage manager goes on using the same object.
  bool failRename = false;
  std::shared_ptr<pexa::StorageFiles> real = pexa::StorageFiles::Real();
  // The other calls go straight to the real files, so the saves are truly on disk for the copy
  // callback to read.
  int OpenForWrite(const std::filesystem::path& f) override { return real->OpenForWrite(f); }
  bool Write(int h, std::string_view b) override { return real->Write(h, b); }
  bool Flush(int h) override { return real->Flush(h); }
  bool Close(int h) override { return real->Close(h); }
  bool Rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
    // While the flag is set the real rename is not even tried, so nothing on disk moves and the
    // caller sees a plain failure.
    return !failRename && real->Rename(a, b);
  }
  bool FlushFolder(const std::filesystem::path& d) override { return real->FlushFolder(d); }
  bool Remove(const std::filesystem::path& f) override { return real->Remove(f); }
  pexa::StorageReadResult Read(const std::filesystem::path& f, size_t n) override { return real->Read(f, n); }
  bool Exists(const std::filesystem::path& f) override { return real->Exists(f); }
  bool RemoveEmptyFolder(const std::filesystem::path& d) override { return real->RemoveEmptyFolder(d); }
  pexa::EntryKind Kind(const std::filesystem::path& f) override { return real->Kind(f); }
  std::vector<std::string> List(const std::filesystem::path& d) override { return real->List(d); }
};

class PersistingFilesTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Clears what an earlier test left in the manager, which is shared by all. The record is
    // handed over last, so that file work done at its start already goes through PersistingFiles.
    pexa::StorageMgr::Reset();
    flaky_ = std::make_shared<FlakyRenames>();
    pexa::StorageMgr::UseFiles(std::make_shared<app::PersistingFiles>(flaky_, [this] {
      // What a copy taken now would find in the folder.
      copies_.push_back(storage_test::ReadFile(dataDir_ / "save"));
      // Both lists grow together, so the same index in each speaks of the same copy. True would
      // mean that the temporary file was still there when the copy was asked for.
      tmpAtCopy_.push_back(std::filesystem::exists(dataDir_ / "save.tmp"));
    }));
    pexa::StorageMgr::InitStorageData(record_);
  }
  void TearDown() override {
    // Done while the members still exist, because the callback given to the manager writes to them
    // through this.
    pexa::StorageMgr::Reset();
    EngineFixture::TearDown();
  }
  // What the save file should hold for the record as it is now: the byte order mark, then the
  // JSON. It changes with the record, so call it before the next edit.
  std::string FileText() const { return storage_test::kBom + record_.ToJsonText(); }

  game::StorageBase record_;
  // Shared with the PersistingFiles wrapped around it, so a test can make renames fail after the
  // set-up.
  std::shared_ptr<FlakyRenames> flaky_;
  std::vector<std::string> copies_;
  std::vector<bool> tmpAtCopy_;
};

TEST_F(PersistingFilesTest, EachSaveIsCopiedOnceWholeUnderItsName) {
  // Copies asked for during the set-up do not count; the lists start empty for the saves below.
  copies_.clear();
  tmpAtCopy_.clear();
  record_.coinNum = 5;
  ASSERT_TRUE(pexa::StorageMgr::Save());
  // Kept now, because the record holds 9 by the time the first copy is compared.
  const std::string first = FileText();
  record_.coinNum = 9;
  ASSERT_TRUE(pexa::StorageMgr::Save());
  ASSERT_EQ(copies_.size(), 2u);
  EXPECT_EQ(copies_[0], first);
  EXPECT_EQ(copies_[1], FileText());
  EXPECT_EQ(tmpAtCopy_, (std::vector<bool>{false, false}));
}

TEST_F(PersistingFilesTest, AFailedSaveAsksForNoCopyAndTheNextOneDoes) {
  copies_.clear();
  record_.coinNum = 5;
  ASSERT_TRUE(pexa::StorageMgr::Save());
  flaky_->failRename = true;
  record_.coinNum = 6;
  EXPECT_FALSE(pexa::StorageMgr::Save());
  // Still the one copy from the save with 5; the failed save with 6 added none.
  EXPECT_EQ(copies_.size(), 1u);
  flaky_->failRename = false;
  record_.coinNum = 7;
  ASSERT_TRUE(pexa::StorageMgr::Save());
  ASSERT_EQ(copies_.size(), 2u);
  EXPECT_EQ(copies_[1], FileText());
}

TEST_F(PersistingFilesTest, OneSaveBatchIsOneCopy) {
  copies_.clear();
  {
    // The inner braces end the batch before the checks. Two Save calls within it give one copy,
    // which holds both the coin and the diamond change.
    pexa::SaveBatch batch;
    record_.coinNum = 1;
    pexa::StorageMgr::Save();
    record_.diamondNum = 2;
    pexa::StorageMgr::Save();
  }
  ASSERT_EQ(copies_.size(), 1u);
  EXPECT_EQ(copies_[0], FileText());
}

TEST(StorageNoticeTest, TellsOnceTheFirstTimeAFailureCanBeShown) {
  struct Step {
    // The number of failures so far, not those since the last call: it stays at 1 when nothing new
    // goes wrong.
    int64_t failures;
    bool canShow;
    bool tells;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"no failure, never", {{0, true, false}, {0, true, false}}},
      {"at once", {{1, true, true}, {1, true, false}}},
      {"waits for a tip to show", {{1, false, false}, {1, false, false}, {1, true, true}}},
      {"once, whatever follows", {{1, true, true}, {2, true, false}, {5, true, false}}},
      {"the start-up refusal counts", {{0, false, false}, {1, true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One notice lives through all steps of a case, as it must remember whether it has told. With
    // 1 failure and canShow false, false, true, it stays silent twice and tells at the third step.
    app::StorageNotice notice;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(notice.ShouldTell(c.steps[i].failures, c.steps[i].canShow), c.steps[i].tells);
    }
  }
}

}  // namespace

