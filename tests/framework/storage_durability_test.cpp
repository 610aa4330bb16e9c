// A child process saves in a tight loop and is killed at random moments; after every kill
// the file must load as exactly one complete record that the child wrote, and the next start
// removes the temporary file the kill may have left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "framework/storage.h"
#include "game/progression/storage_base.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::StorageBase;

// The record of save number i: every kind of field moves with i, and the lists grow and
// shrink so the file length changes from one save to the next.
StorageBase RecordNumber(int i) {
  StorageBase r;
  r.coinNum = i;
  r.diamondNum = i * 3;
  r.lastRecoverPhyTime = 1767225600000 + i;
  r.hangUpBeginTime = 1767225600000 - i;
  r.hasShowNovice = i % 2 == 1;
  r.hangUpScrollList[i % 16] = i % 6;
  r.dailyRewardFreshDate = "day " + std::to_string(i);
  r.equipmentStrList.clear();
  for (int k = 0; k < i % 200; ++k) r.equipmentStrList.push_back("1-2-3-" + std::to_string(k));
  r.equipmentLevelList.assign(r.equipmentStrList.size(), 1 + i % 10);
  r.equipmentId = std::max(0, i % 200 - 1);  // the last serial given, as the game keeps it
  return r;
}

// The record number in the file, or -1 while there is none that loads.
int RecordInFile(const std::filesystem::path& path) {
  StorageBase r;
  r.coinNum = -1;
  pexa::StorageBinding binding{[&] { return r.ToJsonText(); }, [&](const nlohmann::json& j) { r.MergeJson(j); }};
  if (!pexa::StorageMgr::MergeText(pexa::StorageMgr::LoadData(path), binding)) return -1;
  return r.coinNum;
}

class StorageDurabilityTest : public testing_support::EngineFixture {};

TEST_F(StorageDurabilityTest, KilledWriterLeavesOneCompleteRecord) {
  const auto savePath = dataDir_ / "save";
  std::mt19937 rng(777);
  int lastSeen = -1;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Child: nothing of the test framework, just save forever from where the last round ended.
      StorageBase r;
      pexa::StorageMgr::InitStorageData(r);
      for (int i = lastSeen + 1;; ++i) {
        r = RecordNumber(i);
        pexa::StorageMgr::Save();
      }
      _exit(0);
    }
    // Wait until the child has replaced the last round's record at least once, then kill it
    // at a random moment.
    for (int w = 0; w < 5000 && RecordInFile(savePath) <= lastSeen; ++w)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::string text = pexa::StorageMgr::LoadData(savePath);
    StorageBase loaded;
    pexa::StorageBinding binding{[&] { return loaded.ToJsonText(); },
                                 [&](const nlohmann::json& j) { loaded.MergeJson(j); }};
    ASSERT_TRUE(pexa::StorageMgr::MergeText(text, binding)) << "damaged file: " << text.substr(0, 80);
    ASSERT_GE(loaded.coinNum, 0);
    EXPECT_EQ(loaded, RecordNumber(loaded.coinNum)) << "record " << loaded.coinNum << " is incomplete";
    EXPECT_GT(loaded.coinNum, lastSeen) << "the file went back to an older record";
    lastSeen = loaded.coinNum;

    // The next start finds the same record and clears what the killed write left behind.
    StorageBase booted;
    pexa::StorageMgr::InitStorageData(booted);
    EXPECT_EQ(booted, loaded);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "save.tmp"));
    pexa::StorageMgr::Reset();
  }
  pexa::StorageMgr::Reset();
}

}  // namespace
