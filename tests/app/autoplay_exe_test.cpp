// --autoplay, --record and --replay through the executable: the summary line, the same run in
// two processes, a replay reaching the same summary on a copy of the save, refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/exe_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ExeRun;
using testing_support::ReadAll;

fs::path Dir(const std::string& name) { return testing_support::ScratchDir("autoplay-" + name); }
ExeRun Kivaro(const std::string& args, const std::string& env = "") { return testing_support::RunExe(args, env); }
nlohmann::ordered_json Summary(const std::string& out) { return testing_support::SummaryOf(out); }

TEST(AutoplayExe, SummaryLineAndProgressThenTheSameRunInASecondProcessAndInItsReplay) {
  const std::string common = "--headless --autoplay 1 --seed 6 --clock 1767225600000";
  fs::path a = Dir("a"), b = Dir("b");
  ExeRun first = Kivaro(common + " --data-dir " + a.string() + " --record " + (a / "run.jsonl").string());
  ASSERT_EQ(first.status, 0) << first.err;
  nlohmann::ordered_json s = nlohmann::ordered_json::parse(first.out, nullptr, false);
  ASSERT_TRUE(s.is_object()) << first.out;
  std::vector<std::string> keys;
  for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "seed", "won", "stages", "falls", "hp", "maxHp", "coins",
                                            "diamonds", "exp", "steps", "simSeconds", "wallSeconds"}));
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["seed"], 6);
  EXPECT_GT(s["steps"].get<int>(), 1000);
  EXPECT_NE(first.err.find("autoplay: level 1 stage done 1/11"), std::string::npos) << first.err;

  // Another process, the same seed, clock and input: the same run, record and save.
  ExeRun second = Kivaro(common + " --data-dir " + b.string() + " --record " + (b / "run.jsonl").string());
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(Summary(first.out), Summary(second.out));
  EXPECT_EQ(ReadAll(a / "run.jsonl"), ReadAll(b / "run.jsonl"));
  const std::string save = ReadAll(a / "save");
  EXPECT_FALSE(save.empty());
  EXPECT_EQ(save, ReadAll(b / "save"));

  // The replay reaches the same summary and leaves the player's save alone.
  ExeRun replay = Kivaro("--headless --replay " + (a / "run.jsonl").string() + " --data-dir " + a.string());
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(Summary(replay.out), Summary(first.out));
  EXPECT_EQ(ReadAll(a / "save"), save);

  // Damaged or cut short, or from another build: refused with a reason, status 2.
  const std::string text = ReadAll(a / "run.jsonl");
  struct Bad {
    std::string content;
    const char* says;
  } bad[] = {
      {text.substr(0, text.size() / 2), "cannot replay"},
      {text.substr(0, text.find('\n') + 1) + "{\"f\":0,\"ms\":\"x\"}\n{\"end\":1}\n", "damaged"},
      {"not json\n", "not a kivaro record"},
      {std::string(text).replace(text.find("\"build\":\"") + 9, 4, "0000"), "another build"},
  };
  for (const Bad& c : bad) {
    std::ofstream(a / "bad.jsonl", std::ios::binary) << c.content;
    ExeRun r = Kivaro("--headless --replay " + (a / "bad.jsonl").string());
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(AutoplayExe, ALevelThatDoesNotExistIsRefused) {
  for (const char* level : {"16", "0", "x"}) {
    ExeRun r = Kivaro(std::string("--headless --autoplay ") + level);
    EXPECT_EQ(r.status, 2) << level;
    EXPECT_NE(r.err.find("level"), std::string::npos) << r.err;
  }
}

// A short scripted run, recorded; its record is the good one that the cases below damage.
fs::path RecordedScript(const fs::path& dir) {
  std::ofstream(dir / "s.txt") << "frames 5\ntap 375 600\nframes 3\n";
  ExeRun r = Kivaro("--headless --clock 1767225600000 --seed 3 --data-dir " + dir.string() + " --script " +
                    (dir / "s.txt").string() + " --record " + (dir / "run.jsonl").string());
  EXPECT_EQ(r.status, 0) << r.err;
  return dir / "run.jsonl";
}

// A replay refuses what it cannot play as recorded, with a message and status 2, instead of
// playing something else (a level that does not exist, a blank save) and reporting success.
TEST(AutoplayExe, ReplaysThatCannotBePlayedAsRecordedAreRefused) {
  fs::path dir = Dir("refused");
  const fs::path record = RecordedScript(dir);
  const std::string text = ReadAll(record);
  ASSERT_FALSE(text.empty());
  // A level begun that does not exist, on the tap's frame.
  std::string badLevel = text;
  const size_t tap = badLevel.rfind('\n', badLevel.find("\"ev\":")) + 1;
  badLevel.insert(tap + 1, "\"begin\":99,");
  const std::string tapLine = "line " + std::to_string(std::count(text.begin(), text.begin() + tap, '\n') + 1);
  std::ofstream(dir / "level.jsonl", std::ios::binary) << badLevel;
  std::ofstream(dir / "not-a-dir", std::ios::binary) << "x";
  struct Case {
    std::string args, env;
    std::string says;
  } cases[] = {
      {"--replay " + (dir / "level.jsonl").string(), "", tapLine + ": 'begin'"},
      {"--replay /dev/zero", "", "not a regular file"},
      {"--replay " + record.string(), "TMPDIR=" + (dir / "missing").string(), "no temporary folder"},
      {"--replay " + record.string(), "TMPDIR=" + (dir / "not-a-dir").string(), "no temporary folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.env);
    ExeRun r = Kivaro("--headless " + c.args, c.env);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The good record still replays.
  ExeRun good = Kivaro("--headless --replay " + record.string());
  EXPECT_EQ(good.status, 0) << good.err;
  fs::remove_all(dir);
}

// A record that could not be written is told and fails the run, which itself plays to its end.
TEST(AutoplayExe, ARecordOntoAFullDiskFailsTheRun) {
  fs::path dir = Dir("full");
  std::ofstream(dir / "s.txt") << "frames 3\ndump-run\n";
  ExeRun r = Kivaro("--headless --data-dir " + dir.string() + " --script " + (dir / "s.txt").string() +
                    " --record /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the record '/dev/full' is incomplete"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"level\""), std::string::npos) << r.out;  // the script ran on
  fs::remove_all(dir);
}

}  // namespace
