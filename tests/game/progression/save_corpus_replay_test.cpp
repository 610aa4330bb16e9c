// Replays the committed fuzz corpus through the save loader: no input may crash it, and
// every record it accepts must survive its own save and reload.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/save_loader_check.h"
#include "tests/framework/storage_test_util.h"

namespace {

TEST(SaveCorpusReplay, EveryCorpusInputLoadsSafely) {
  const std::filesystem::path dir = std::filesystem::path(KIVARO_SOURCE_DIR) / "fuzz/corpus";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes = storage_test::ReadFile(entry.path());
    EXPECT_TRUE(fuzz_support::CheckSaveLoader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ++count;
  }
  EXPECT_GT(count, 0) << "no corpus found in " << dir;
}

}  // namespace
