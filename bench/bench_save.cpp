// One Save() of a record owning N equipment items, flushes included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/data_folder.h"
#include "framework/storage.h"
#include "game/progression/storage_base.h"

namespace {

void BM_Save(benchmark::State& state) {
  // The process id in the folder name keeps two runs at the same time from writing to, or
  // removing, each other's saves.
  const auto dir = std::filesystem::temp_directory_path() / ("kivaro-bench-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::DataFolder::Set(dir);
  game::StorageBase record;
  for (int i = 0; i < state.range(0); ++i) {
    // The first three fields repeat while the last stays unique: i = 7 gives "1-1-1-8", with level
    // 8 pushed below.
    record.equipmentStrList.push_back(std::to_string(i % 6) + "-" + std::to_string(i % 6) + "-" +
                                      std::to_string(i % 3) + "-" + std::to_string(i + 1));
    record.equipmentLevelList.push_back(1 + i % 30);
  }
  pexa::StorageMgr::InitStorageData(record);
  for (auto _ : state) {
    ++record.coinNum;  // every save writes a changed record, as the game does
    if (!pexa::StorageMgr::Save()) state.SkipWithError("save failed");
  }
  // The text is measured once, after the loop, and multiplied by the iterations, so the rate rests
  // on the final record's size.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.ToJsonText().size()));
  pexa::StorageMgr::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save)->Arg(500)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
