// The built-in player over two levels on one save through the executable: without
// --autoplay-spend it spends nothing; with it, the winnings of level 1 make level 2 winnable,
// and a record of that run replays to the same summary and the same purchases.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/exe_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ExeRun;
using testing_support::ReadAll;

fs::path Dir(const std::string& name) { return testing_support::ScratchDir("campaign-" + name); }
ExeRun Kivaro(const std::string& args) { return testing_support::RunExe(args); }
nlohmann::ordered_json Summary(const std::string& out) { return testing_support::SummaryOf(out); }

// Drops the byte order mark when the file starts with one. Text that is not JSON gives a discarded
// value instead of an exception, which the test's is_object check catches.
nlohmann::json Save(const fs::path& dir) {
  std::string text = ReadAll(dir / "save");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return nlohmann::json::parse(text, nullptr, false);
}

// The purchase lines of standard error.
std::vector<std::string> SpendLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // Matches the wording after "before", so a line for another moment around the level is found as
  // well.
  for (std::string l; std::getline(in, l);)
    if (l.find(" the level: spent ") != std::string::npos) lines.push_back(l);
  return lines;
}

// The three runs share one folder and their order matters: level 1 leaves its coins in the save,
// level 2 starts from that save with the clock 3600000 ms, one hour, later, and the replay uses
// the second run's record.
TEST(CampaignExe, WinningsAreSpentOnlyWhenAskedAndMakeTheSecondLevelWinnableAndReplayable) {
  fs::path d = Dir("save");
  const std::string common = " --headless --seed 1 --data-dir " + d.string();
  ExeRun one = Kivaro("--autoplay 1 --clock 1798070400000" + common);
  ASSERT_EQ(one.status, 0) << one.err;
  const nlohmann::ordered_json s1 = Summary(one.out);
  ASSERT_TRUE(s1.is_object()) << one.out;
  EXPECT_TRUE(s1["won"]) << one.out;
  nlohmann::json save = Save(d);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["coinNum"], s1["coins"]) << "a plain --autoplay keeps the player's coins";
  EXPECT_EQ(save["normalTalentIndex"], 0);
  EXPECT_TRUE(SpendLines(one.err).empty());

  const fs::path rec = d / "two.jsonl";
  ExeRun two = Kivaro("--autoplay 2 --autoplay-spend --clock 1798074000000 --record " + rec.string() + common);
  ASSERT_EQ(two.status, 0) << two.err;
  const nlohmann::ordered_json s2 = Summary(two.out);
  EXPECT_TRUE(s2["won"]) << two.out << two.err;
  EXPECT_GT(s2["maxHp"].get<int>(), 120) << "level 1's coins bought hit points";
  const std::vector<std::string> spent = SpendLines(two.err);
  // Stops the test here on any other count, since spent[0] is read next.
  ASSERT_EQ(spent.size(), 2u) << two.err;
  // The purchase before the level must not be zero; "spent 10 coins" passes, as it does not
  // contain "spent 0 coins".
  EXPECT_EQ(spent[0].find("autoplay: before the level: spent 0 coins"), std::string::npos) << spent[0];
  // Read again after the second run, this is also the state that the replay must leave untouched.
  save = Save(d);
  EXPECT_GT(save["normalTalentIndex"].get<int>(), 0);
  EXPECT_GE(save["coinNum"].get<int>(), 0);

  // Gets no seed, clock, level or spending flag, so matching the summary and the purchase lines
  // shows that the record carries what the run needs.
  ExeRun replay = Kivaro("--headless --replay " + rec.string());
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(Summary(replay.out), s2);
  EXPECT_EQ(SpendLines(replay.err), spent);
  EXPECT_EQ(Save(d), save) << "the replay spent on a copy";
  fs::remove_all(d);
}

}  // namespace
