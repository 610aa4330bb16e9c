// Recorded runs: every kind of input reads back, damaged or oversized records are refused with
// the line at fault, and failed writes are told.
// A record reads back every kind of input the window can give, so a run played in the window
// (focus changes and minimising included) replays.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/run_record.h"

namespace {

namespace fs = std::filesystem;

// Frame 0 carries one event of each type and frame 1 carries none, which shows that a frame
// without input still takes its place in the record.
TEST(RunRecordTest, EveryInputKindReadsBack) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kivaro_record_" + std::to_string(::getpid()) + ".jsonl")).string();
  std::vector<engine::InputEvent> events;
  // The loop relies on the enum running without gaps from 0 to WindowRestored as its last value; a
  // type added after that one would not be covered.
  for (int t = 0; t <= static_cast<int>(engine::InputEventType::WindowRestored); ++t) {
    // Positions differ by type, 10.5, 11.5 and so on, so swapped events would show. Halves and
    // quarters are exact in a float, which allows comparing with plain equality.
    engine::InputEvent e{static_cast<engine::InputEventType>(t), engine::Vec2(10.5f + t, 20.25f)};
    if (e.type == engine::InputEventType::KeyDown || e.type == engine::InputEventType::KeyUp) e.key = engine::Key::left;
    if (e.type == engine::InputEventType::Wheel) e.wheel = -2;
    events.push_back(e);
  }
  app::RunRecorder rec;
  std::string error;
  app::RecordHeader header;
  header.build = app::BuildId();
  header.width = 540;
  header.height = 960;
  ASSERT_TRUE(rec.Open(path, header, &error)) << error;
  rec.Frame(16, events);
  rec.Frame(20, {});
  rec.Close();

  app::RunRecord back;
  ASSERT_TRUE(app::ReadRecord(path, &back, &error)) << error;
  // The record is in memory by now, so the file is removed before the checks that could end the
  // test early.
  std::remove(path.c_str());
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.frames[0].ms, 16);
  ASSERT_EQ(back.frames[0].events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.frames[0].events[i].type, events[i].type);
    EXPECT_EQ(back.frames[0].events[i].position, events[i].position);
    EXPECT_EQ(back.frames[0].events[i].key, events[i].key);
    EXPECT_EQ(back.frames[0].events[i].wheel, events[i].wheel);
  }
  EXPECT_TRUE(back.frames[1].events.empty());
}

// A record whose first line is good, with `head` replacing parts of it and `body` its lines.
std::string Record(const std::string& body, const std::string& headExtra = "") {
  std::string head = "{\"record\":\"kivaro-record\",\"version\":1,\"build\":\"" + app::BuildId() +
                     "\",\"seed\":7,\"clock\":1767225600000,\"width\":540,\"height\":960,\"autoplay\":null,"
                     "\"save\":null" + headExtra + "}\n";
  return head + body;
}

// The first line with one field replaced.
std::string HeadWith(const std::string& field, const std::string& value) {
  std::string r = Record("{\"f\":0,\"ms\":20}\n{\"end\":1}\n");
  const size_t at = r.find("\"" + field + "\":");
  const size_t from = at + field.size() + 3;
  const size_t to = r.find_first_of(",}", from);
  return r.replace(from, to - from, value);
}

TEST(RunRecordRead, AGoodRecordReadsWithItsHeader) {
  app::RunRecord r;
  std::string error;
  ASSERT_TRUE(app::ReadRecordText(
      Record("{\"f\":0,\"ms\":16,\"begin\":15}\n{\"f\":1,\"ms\":20,\"n\":3}\n{\"f\":4,\"ms\":0,\"ev\":[[7,-5,17000.5,0,-3]]}\n"
             "{\"end\":5}\n",
             ",\"spend\":true"),
      "r", &r, &error))
      << error;
  EXPECT_EQ(r.header.seed, 7u);
  EXPECT_EQ(r.header.clockMs, 1767225600000);
  EXPECT_TRUE(r.header.spend);
  EXPECT_FALSE(r.header.autoplay.has_value());
  ASSERT_EQ(r.frames.size(), 5u);
  EXPECT_EQ(r.frames[0].beginLevel, 15);
  EXPECT_EQ(r.frames[3].ms, 20);
  ASSERT_EQ(r.frames[4].events.size(), 1u);
  EXPECT_EQ(r.frames[4].events[0].wheel, -3);
}

// Every number of a record is checked against its range, whatever width it was written in: a
// value that wrapped into another would replay a different run and report it as played.
TEST(RunRecordRead, ValuesOutOfRangeAreRefusedNamingTheLine) {
  const std::string big = std::string(app::RecordLimits::kLineBytes, ' ');
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {Record("{\"f\":0,\"ms\":20,\"begin\":99}\n{\"end\":1}\n"), "line 2: 'begin'"},
      {Record("{\"f\":0,\"ms\":20,\"begin\":16}\n{\"end\":1}\n"), "line 2: 'begin'"},
      {Record("{\"f\":0,\"ms\":20,\"begin\":-3}\n{\"end\":1}\n"), "line 2: 'begin'"},
      {Record("{\"f\":0,\"ms\":20,\"begin\":2147483647}\n{\"end\":1}\n"), "line 2: 'begin'"},
      {Record("{\"f\":0,\"ms\":20,\"begin\":4294967297}\n{\"end\":1}\n"), "line 2: 'begin'"},  // 1 as an int
      {Record("{\"f\":0,\"ms\":20,\"begin\":1.5}\n{\"end\":1}\n"), "line 2: 'begin'"},
      {Record("{\"f\":0,\"ms\":-1}\n{\"end\":1}\n"), "line 2: 'ms'"},
      {Record("{\"f\":0,\"ms\":1001}\n{\"end\":1}\n"), "line 2: 'ms'"},
      {Record("{\"f\":0,\"ms\":4294967316}\n{\"end\":1}\n"), "line 2: 'ms'"},  // 20 as an int
      {Record("{\"f\":4294967296,\"ms\":20}\n{\"end\":1}\n"), "line 2: 'f'"},  // 0 as an int
      {Record("{\"f\":0,\"ms\":20}\n{\"f\":1,\"ms\":20,\"n\":0}\n{\"end\":1}\n"), "line 3:"},
      {Record("{\"f\":0,\"ms\":20,\"n\":300000000}\n{\"end\":300000000}\n"), "more than 2000000 frames"},
      {Record("{\"f\":0,\"ms\":20,\"n\":1999999}\n{\"f\":1999999,\"ms\":20,\"n\":2}\n{\"end\":2000001}\n"),
       "line 3: the record holds more than 2000000 frames"},
      {Record("{\"f\":0,\"ms\":20,\"n\":2,\"begin\":1}\n{\"end\":2}\n"), "line 2:"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[4294967296,1,1]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[0,1,1],[99,1,1]]}\n{\"end\":1}\n"), "line 2: event 2"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[-1,1,1]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[1.5,1,1]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[0,1e300,1]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[0,1,2000000]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[0,\"1\",1]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[5,1,1,4294967297,0]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[7,1,1,0,1e9]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":[[7,1,1,0]]}\n{\"end\":1}\n"), "line 2: event 1"},
      {Record("{\"f\":0,\"ms\":20,\"ev\":5}\n{\"end\":1}\n"), "line 2: 'ev'"},
      {Record("{\"f\":0,\"ms\":20}\n{\"end\":4294967297}\n"), "line 3: 'end'"},
      {Record("{\"f\":0,\"ms\":20}\n{\"end\":1}\n{\"f\":1,\"ms\":20}\n"), "line 4: lines follow its end"},
      {Record("{\"f\":0,\"ms\":20" + big + "}\n{\"end\":1}\n"), "line 2: it is longer than 1 MiB"},
      {Record("{\"f\":0,\"ms\":20}\n"), "cut short"},
      {"", "empty"},
      {HeadWith("clock", "-1"), "line 1: 'clock'"},
      {HeadWith("clock", "9223372036854775807"), "line 1: 'clock'"},
      {HeadWith("clock", "4000000000000000001"), "line 1: 'clock'"},
      {HeadWith("clock", "1.5e12"), "line 1: 'clock'"},
      {HeadWith("width", "4294967312"), "line 1: 'width'"},  // 16 as an int
      {HeadWith("height", "16385"), "line 1: 'height'"},
      {HeadWith("seed", "-1"), "line 1: 'seed'"},
      {HeadWith("seed", "18446744073709551616"), "line 1: 'seed'"},
      {HeadWith("autoplay", "99"), "line 1: 'autoplay'"},
      {HeadWith("autoplay", "4294967297"), "line 1: 'autoplay'"},
      {HeadWith("autoplay", "\"1\""), "line 1: 'autoplay'"},
      {HeadWith("version", "4294967297"), "another version"},
      {HeadWith("save", "5"), "line 1: 'save'"},
      {Record("{\"f\":0,\"ms\":20}\n{\"end\":1}\n", ",\"spend\":\"yes\""), "line 1: 'spend'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    app::RunRecord r;
    std::string error;
    EXPECT_FALSE(app::ReadRecordText(c.text, "bad.jsonl", &r, &error));
    EXPECT_NE(error.find("cannot replay 'bad.jsonl': "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Files that are not records of a sane size are refused before their contents are read: a device
// or a FIFO would be read for ever (or block), a huge file would fill the memory.
TEST(RunRecordRead, FilesThatAreNoRecordAreRefusedUnread) {
  const fs::path dir = fs::temp_directory_path() / ("kivaro_record_files_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A file larger than the limit, without writing it: a sparse one.
  { std::ofstream(dir / "huge", std::ios::binary); }
  fs::resize_file(dir / "huge", static_cast<uintmax_t>(app::RecordLimits::kFileBytes) + 1);
  struct Case {
    fs::path path;
    const char* says;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {dir / "fifo", "not a regular file"},
      {dir, "not a regular file"},
      {dir / "huge", "larger than 256 MiB"},
      {dir / "missing", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    app::RunRecord r;
    std::string error;
    EXPECT_FALSE(app::ReadRecord(c.path.string(), &r, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

// A record onto a full disk: the recorder says so and stops writing; the run goes on.
TEST(RunRecordWrite, AFullDiskIsReportedOnce) {
  app::RunRecorder rec;
  std::string error;
  app::RecordHeader header;
  header.build = app::BuildId();
  header.width = 540;
  header.height = 960;
  ASSERT_TRUE(rec.Open("/dev/full", header, &error)) << error;
  for (int i = 0; i < 1000; ++i) rec.Frame(20, {engine::InputEvent{engine::InputEventType::PointerMove, {1, 2}}});
  rec.Close();
  EXPECT_TRUE(rec.failed());
  std::string message;
  EXPECT_TRUE(rec.TakeFailure(&message));
  EXPECT_NE(message.find("the record '/dev/full' is incomplete"), std::string::npos) << message;
  EXPECT_FALSE(rec.TakeFailure(&message));
}

// The replay's copy of the save is checked: a full temporary folder would replay on a blank save.
TEST(RunRecordWrite, TheReplaysCopyOfTheSaveIsChecked) {
  std::string error;
  EXPECT_FALSE(app::WriteWholeFile("/dev/full", std::string(100000, 'x'), &error));
  EXPECT_NE(error.find("cannot write '/dev/full'"), std::string::npos) << error;
  const fs::path file = fs::temp_directory_path() / ("kivaro_copy_" + std::to_string(::getpid()));
  EXPECT_TRUE(app::WriteWholeFile(file, "{\"level\":3}", &error)) << error;
  fs::remove(file);
}

}  // namespace
