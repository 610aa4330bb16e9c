// A record whose first line has a field of the wrong type is refused with a message (exit
// status 2 for --replay), never thrown out of the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_record.h"

namespace {

struct DamagedHead {
  const char* name;
  std::string head;  // the first line; a valid frame and end line follow
};

void PrintTo(const DamagedHead& d, std::ostream* os) { *os << d.name; }

class RunRecordDamagedHeadTest : public ::testing::TestWithParam<DamagedHead> {};

TEST_P(RunRecordDamagedHeadTest, IsRefusedWithAMessage) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kivaro_damaged_" + std::to_string(::getpid()) + ".jsonl");
  {
    std::ofstream out(path, std::ios::binary);
    out << GetParam().head << "\n{\"f\":0,\"ms\":20}\n{\"end\":1}\n";
  }
  app::RunRecord record;
  std::string error;
  bool read = true;
  EXPECT_NO_THROW(read = app::ReadRecord(path.string(), &record, &error));
  std::filesystem::remove(path);
  EXPECT_FALSE(read);
  EXPECT_NE(error.find("cannot replay"), std::string::npos) << error;
}

std::string Head(const std::string& record, const std::string& version = "1") {
  return "{\"record\":" + record + ",\"version\":" + version + ",\"build\":\"" + app::BuildId() +
         "\",\"seed\":1,\"clock\":0,\"width\":540,\"height\":960,\"autoplay\":null,\"save\":null}";
}

INSTANTIATE_TEST_SUITE_P(
    WrongTypes, RunRecordDamagedHeadTest,
    ::testing::Values(DamagedHead{"MagicIsANumber", Head("960")}, DamagedHead{"MagicIsNull", Head("null")},
                      DamagedHead{"MagicIsAnArray", Head("[\"kivaro-record\"]")},
                      DamagedHead{"VersionIsAText", Head("\"kivaro-record\"", "\"1\"")},
                      DamagedHead{"HeadIsAnArray", "[1,2,3]"}),
    [](const ::testing::TestParamInfo<DamagedHead>& info) { return std::string(info.param.name); });

}  // namespace
