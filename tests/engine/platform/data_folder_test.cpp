// The data folder: made on first use however deep, and whole-file writes that either replace
// the file or leave the old one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/platform/data_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kivaro-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  // The slot keeps this folder: later tests set their own before they use it.
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DataFolderTest, AFirstUseMakesEveryMissingFolder) {
  const fs::path dir = root_ / "a" / "b" / "kivaro";
  engine::DataFolder::Set(dir);
  EXPECT_EQ(engine::DataFolder::Path(), dir);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(engine::DataFolder::Path(), dir);  // a second use finds it
}

TEST_F(DataFolderTest, AWholeFileWriteReplacesOrLeavesTheOldFile) {
  fs::create_directories(root_);
  const fs::path file = root_ / "save";
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomic(file, "first"));
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomic(file, "second"));
  EXPECT_EQ(Read(file), "second");
  EXPECT_FALSE(fs::exists(root_ / "save.tmp"));
  // A folder in the way of the temporary file: the write fails and says why.
  fs::create_directories(root_ / "save.tmp");
  std::string error;
  EXPECT_FALSE(engine::DataFolder::WriteFileAtomic(file, "third", &error));
  EXPECT_NE(error.find("open"), std::string::npos) << error;
  EXPECT_EQ(Read(file), "second");
}

}  // namespace
