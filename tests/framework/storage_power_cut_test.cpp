// Power cuts during saves. Each scenario records every file operation of a start and its saves,
// then loads, with the real loader, every folder a power cut after each operation could leave:
// it must find one complete record (the one before the save under way, or the new one), never
// a mix, an empty or a missing file, and it must never put a file aside as unreadable because
// of the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "engine/platform/data_folder.h"
#include "framework/storage.h"
#include "game/progression/storage_base.h"
#include "tests/framework/storage_test_util.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/power_cut.h"
#include "tests/support/recording_storage_files.h"

namespace {

using game::StorageBase;
using power_cut::DiskImage;
using storage_test::kBom;

struct Scenario {
  std::string name;
  DiskImage before;                // the folder when the game starts
  std::vector<StorageBase> saves;  // saved one after another after the start
};

// What the loader made of one folder.
struct Loaded {
  std::string record;                // the record in memory afterwards, as its file text
  std::optional<std::string> save;   // the files afterwards
  std::optional<std::string> corrupt;
  bool tmpLeft = false;
  bool operator==(const Loaded&) const = default;
};

// One acceptable end: the record, and the save file that holds it.
struct Version {
  std::string record;
  std::optional<std::string> save;
};

class StoragePowerCutTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    pexa::StorageMgr::Reset();
    EngineFixture::TearDown();
  }

  // Loads the folder `image` with the real loader and files, in a scratch folder.
  Loaded Load(const DiskImage& image) {
    const auto dir = dataDir_ / "crash";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [name, content] : image) storage_test::WriteFile(dir / name, content);
    engine::DataFolder::Set(dir);
    pexa::StorageMgr::Reset();
    StorageBase r;
    {
      storage_test::LogCatcher quiet;
      pexa::StorageMgr::InitStorageData(r);
    }
    pexa::StorageMgr::Reset();
    Loaded out;
    out.record = r.ToJsonText();
    for (auto [name, slot] : {std::pair{"save", &out.save}, std::pair{"save.corrupt", &out.corrupt}}) {
      if (std::filesystem::exists(dir / name)) *slot = storage_test::ReadFile(dir / name);
    }
    out.tmpLeft = std::filesystem::exists(dir / pexa::StorageMgr::tempName);
    engine::DataFolder::Set(dataDir_);
    return out;
  }

  // Runs the scenario for real with a recorder, then checks every crash image of every prefix
  // of the recorded operations. Returns the number of crash images checked.
  size_t Check(const Scenario& sc) {
    SCOPED_TRACE(sc.name);
    const auto live = dataDir_ / "live";
    std::filesystem::remove_all(live);
    std::filesystem::create_directories(live);
    for (const auto& [name, content] : sc.before) storage_test::WriteFile(live / name, content);

    // What each save's file loads as (the loader mends odd values), worked out beforehand.
    struct Step {
      size_t first = 0, end = 0;
      Version v;
    };
    std::vector<Step> steps;
    for (const auto& s : sc.saves) {
      const std::string file = kBom + s.ToJsonText();
      steps.push_back({0, 0, {Load({{"save", file}}).record, file}});
    }
    const Loaded start = Load(sc.before);
    const Version previous{start.record, start.save};

    auto files = std::make_shared<testing_support::RecordingStorageFiles>();
    engine::DataFolder::Set(live);
    pexa::StorageMgr::Reset();
    pexa::StorageMgr::UseFiles(files);
    {
      storage_test::LogCatcher quiet;  // the start of the unreadable-save scenario says so
      StorageBase r;
      pexa::StorageMgr::InitStorageData(r);
      for (size_t i = 0; i < sc.saves.size(); ++i) {
        r = sc.saves[i];
        steps[i].first = files->ops.size();
        EXPECT_TRUE(pexa::StorageMgr::Save());
        steps[i].end = files->ops.size();
      }
    }
    pexa::StorageMgr::Reset();
    engine::DataFolder::Set(dataDir_);

    size_t checked = 0;
    int failures = 0;
    for (size_t k = 0; k <= files->ops.size(); ++k) {
      std::vector<Version> allowed{previous};
      for (const auto& st : steps) {
        if (st.end <= k) allowed = {st.v};                          // durable once Save returned
        else if (st.first < k) allowed.push_back(st.v);             // under way
      }
      for (const DiskImage& image : power_cut::CrashImages(sc.before, files->ops, k)) {
        ++checked;
        const Loaded got = Load(image);
        bool ok = !got.tmpLeft && got.corrupt == start.corrupt;
        bool matches = false;
        for (const auto& v : allowed) matches |= got.record == v.record && got.save == v.save;
        ok &= matches;
        if (!ok && ++failures <= 5) {
          ADD_FAILURE() << power_cut::Describe(files->ops, k) << " left " << power_cut::Describe(image)
                        << "; loaded " << got.record.substr(0, 60) << (got.save ? "" : " (no save file)")
                        << (got.corrupt != start.corrupt ? " (save.corrupt changed)" : "")
                        << (got.tmpLeft ? " (save.tmp left)" : "");
        }
      }
    }
    return checked;
  }
};

StorageBase WithItems(int n, int seed) {
  StorageBase r;
  r.coinNum = 1000 + seed;
  r.diamondNum = 7 * seed;
  for (int i = 0; i < n; ++i) {
    r.equipmentStrList.push_back(std::to_string(i % 3) + "-" + std::to_string(i % 6) + "-0-" + std::to_string(i + 1));
    r.equipmentLevelList.push_back(1 + (i + seed) % 9);
  }
  r.equipmentId = n;
  r.dailyRewardFreshDate = "2026-1-" + std::to_string(1 + seed % 28);
  return r;
}

std::string FileOf(const StorageBase& r) { return kBom + r.ToJsonText(); }

TEST_F(StoragePowerCutTest, EveryCrashLeavesOneCompleteRecord) {
  const StorageBase defaults;
  StorageBase next = defaults;
  next.coinNum = 120;
  next.hasShowNovice = true;
  const std::string tornTmp = FileOf(WithItems(40, 9)).substr(0, 300);
  const Scenario scenarios[] = {
      {"fresh install: first saves", {}, {defaults, next}},
      {"500 items", {{"save", FileOf(WithItems(3, 1))}}, {WithItems(500, 2), WithItems(499, 3)}},
      {"save.corrupt from an earlier start", {{"save", FileOf(WithItems(5, 4))}, {"save.corrupt", "{\"lev"}},
       {WithItems(6, 5)}},
      {"unreadable save put aside at this start", {{"save", "{\"coinNum\":1"}}, {WithItems(2, 6)}},
      {"unreadable save put aside beside an older one", {{"save", "{\"coinN"}, {"save.corrupt", "{\"lev"}},
       {WithItems(3, 6)}},
      {"temporary file of an earlier crash", {{"save", FileOf(WithItems(8, 7))}, {"save.tmp", tornTmp}},
       {WithItems(9, 8), WithItems(1, 9)}},
  };
  size_t total = 0;
  for (const auto& sc : scenarios) {
    const size_t n = Check(sc);
    EXPECT_GT(n, sc.saves.size() * 8) << sc.name << ": too few crash states to mean anything";
    std::printf("power cut: %s: %zu crash states\n", sc.name.c_str(), n);
    total += n;
  }
  RecordProperty("crash_states", static_cast<int>(total));
  std::printf("power cut: %zu crash states checked\n", total);
}

// The model must see the damage of orders that are not safe, or the checks above prove nothing.
TEST(PowerCutModelTest, UnsafeOrdersLeaveDamage) {
  using testing_support::FileOp;
  using K = testing_support::FileOpKind;
  auto op = [](K kind, int handle, std::string path = {}, std::string to = {}, std::string bytes = {}) {
    FileOp o;
    o.kind = kind;
    o.handle = handle;
    o.path = path;
    o.to = to;
    o.bytes = std::move(bytes);
    return o;
  };
  const std::string old = "an old record, and a long one";
  const std::string next = "the new record";
  const DiskImage before{{"save", old}};
  auto has = [](const std::vector<DiskImage>& images, const DiskImage& want) {
    return std::find(images.begin(), images.end(), want) != images.end();
  };
  // Writing the save in place: cut before its flush, the file may be empty, torn or mixed.
  const std::vector<FileOp> inPlace{op(K::open, 3, "save"), op(K::write, 3, {}, {}, next), op(K::flush, 3)};
  auto images = power_cut::CrashImages(before, inPlace, 2);
  EXPECT_TRUE(has(images, {{"save", ""}}));
  EXPECT_TRUE(has(images, {{"save", next.substr(0, next.size() / 2)}}));
  EXPECT_TRUE(has(images, {{"save", next + old.substr(next.size())}})) << "the truncation lost, the write kept";
  EXPECT_EQ(power_cut::CrashImages(before, inPlace, 3), (std::vector<DiskImage>{{{"save", next}}}));
  // A rename before the data is flushed: the name may point at an empty new file.
  const std::vector<FileOp> renameFirst{op(K::open, 4, "save.tmp"), op(K::write, 4, {}, {}, next), op(K::close, 4),
                                        op(K::rename, -1, "save.tmp", "save"), op(K::flushFolder, -1, ".")};
  EXPECT_TRUE(has(power_cut::CrashImages(before, renameFirst, 5), {{"save", ""}}));
  // A rename not flushed in its folder may be lost: the old file is still what the disk has.
  const std::vector<FileOp> safe{op(K::open, 5, "save.tmp"), op(K::write, 5, {}, {}, next), op(K::flush, 5),
                                 op(K::close, 5), op(K::rename, -1, "save.tmp", "save"), op(K::flushFolder, -1, ".")};
  images = power_cut::CrashImages(before, safe, 5);
  EXPECT_TRUE(has(images, {{"save", old}, {"save.tmp", next}}));
  EXPECT_TRUE(has(images, {{"save", next}}));
  EXPECT_EQ(power_cut::CrashImages(before, safe, 6), (std::vector<DiskImage>{{{"save", next}}}));
}

// A random record: sizes from empty to several hundred items, texts with and without
// non-ASCII characters, every kind of field moved.
StorageBase RandomRecord(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  StorageBase r;
  r.level = pick(1, 15);
  r.playerLevel = pick(1, 60);
  r.playerExp = pick(0, 20000);
  r.coinNum = pick(0, 2000000000);
  r.diamondNum = pick(0, 100000);
  r.keyNum = pick(0, 20);
  r.phyNum = pick(0, 60);
  r.lastRecoverPhyTime += pick(-100000, 100000);
  r.hangUpBeginTime -= pick(0, 100000000);
  for (auto& s : r.hangUpScrollList) s = pick(-2, 5);
  for (auto& s : r.scrollNumArr) s = pick(0, 500);
  const int items = pick(0, 3) == 0 ? pick(200, 700) : pick(0, 40);
  for (int i = 0; i < items; ++i) {
    r.equipmentStrList.push_back(std::to_string(pick(0, 2)) + "-" + std::to_string(pick(0, 5)) + "-" +
                                 std::to_string(pick(0, 2)) + "-" + std::to_string(i + 1));
    r.equipmentLevelList.push_back(pick(1, 30));
  }
  r.equipmentId = items;
  r.dailyRewardFreshDate = pick(0, 1) ? "2026-12-" + std::to_string(pick(1, 31)) : "";
  for (auto& d : r.dailyRewardRemark) d = pick(0, 1) ? "1-2-0" : "";
  r.soundEnable = pick(0, 1);
  r.musicEnable = pick(0, 1);
  r.hasShowNovice = pick(0, 1);
  for (int i = pick(0, 3); i > 0; --i) r.shareWinList.push_back("胜利" + std::to_string(pick(0, 99)));
  return r;
}

// Random sequences: a start on one of the folder shapes, then one to four random saves.
class StoragePowerCutRandomTest : public StoragePowerCutTest {
 protected:
  size_t Run(int sequences, uint32_t seed, bool progress) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    size_t total = 0;
    for (int i = 0; i < sequences && !HasFailure(); ++i) {
      Scenario sc;
      sc.name = "sequence " + std::to_string(i);
      const StorageBase old = RandomRecord(rng);
      switch (pick(0, 4)) {
        case 0: break;  // fresh install
        case 1: sc.before = {{"save", FileOf(old)}}; break;
        case 2: sc.before = {{"save", FileOf(old)}, {"save.tmp", FileOf(RandomRecord(rng)).substr(0, pick(0, 500))}}; break;
        case 3: sc.before = {{"save", FileOf(old)}, {"save.corrupt", FileOf(old).substr(0, pick(1, 50))}}; break;
        case 4: sc.before = {{"save", FileOf(old).substr(0, pick(1, 200))}}; break;  // unreadable at start
      }
      for (int s = pick(1, 4); s > 0; --s) sc.saves.push_back(RandomRecord(rng));
      total += Check(sc);
      if (progress && ((i + 1) % std::max(1, sequences / 20) == 0 || i + 1 == sequences)) {
        std::printf("powercut: %d/%d sequences, %zu crash states checked\n", i + 1, sequences, total);
        std::fflush(stdout);
      }
    }
    RecordProperty("crash_states", static_cast<int>(total));
    return total;
  }
};

// A few random sequences in every test run; the long run below takes many more.
TEST_F(StoragePowerCutRandomTest, SomeRandomRecords) {
  const size_t n = Run(20, 1224, false);
  std::printf("power cut: 20 random sequences, %zu crash states checked\n", n);
}

// The long run: `make powercut`. KIVARO_POWERCUT_SEQUENCES sets how many random sequences.
TEST_F(StoragePowerCutRandomTest, DISABLED_ManyRandomRecords) {
  const char* env = std::getenv("KIVARO_POWERCUT_SEQUENCES");
  Run(env ? std::max(1, std::atoi(env)) : 1000, 20261224, true);
}

}  // namespace
