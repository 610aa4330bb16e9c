// A record reads back every kind of input the window can give, so a run played in the window
// (focus changes and minimising included) replays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_record.h"

namespace {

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

}  // namespace
