// The page's hook (window.kivaro.command in the browser build) on a booted game in this process:
// script lines with their output, errors numbered by the caller's line, the built-in player in
// the live loop, and the check of the options the page read from its address.
#include "app/web_hook.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/platform.h"
#include "tests/support/shell_fixture.h"

namespace {

class WebHookTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    app::AttachCommandHook(eng(), platform_);
  }
  void TearDown() override {
    app::DetachCommandHook();
    ShellFixture::TearDown();
  }
  app::HookReply Run(const std::string& lines) { return app::RunHookCommand(lines); }
  nlohmann::json DumpRun() {
    app::HookReply r = Run("dump-run");
    EXPECT_TRUE(r.ok()) << r.error;
    return nlohmann::json::parse(r.out);
  }
  // The menu, with the age notice dismissed as a player would.
  void ToMenu() {
    app::HookReply r = Run("frames 61\ntap-image loadingView/sure\nframes 2");
    ASSERT_TRUE(r.ok()) << r.error;
  }

  engine::HeadlessPlatform platform_{750, 1334};
};

TEST_F(WebHookTest, RunsLinesInOrderAndStopsAtTheFirstBadOneNamingItsLine) {
  struct Case {
    const char* lines;
    const char* error;  // "" when every line runs
    int dumps;          // dump-run lines in the output
  };
  const Case cases[] = {
      {"dump-run", "", 1},
      {"dump-run\nframes 2\n# a comment\n\ndump-run", "", 2},
      {"frames 1\nbogus 3\ndump-run", "script line 2: unknown command 'bogus'", 0},
      {"dump-run\nframes x", "script line 2: frames: expects a number of frames from 0 to 1000000", 1},
      {"frames 1\n\nautoplay 16", "script line 3: autoplay: expects a level from 1 to 15 or 'stop'", 0},
      {"autoplay", "script line 1: autoplay: expects a level from 1 to 15 or 'stop'", 0},
      {"autoplay 1 2", "script line 1: autoplay: expects a level from 1 to 15 or 'stop'", 0},
      {"autoplay-result now", "script line 1: autoplay-result: autoplay-result takes no arguments", 0},
  };
  for (const Case& c : cases) {
    app::HookReply r = Run(c.lines);
    EXPECT_EQ(r.error, c.error) << c.lines;
    int dumps = 0;
    for (size_t at = r.out.find("{\"level\":"); at != std::string::npos; at = r.out.find("{\"level\":", at + 1)) ++dumps;
    EXPECT_EQ(dumps, c.dumps) << c.lines << "\n" << r.out;
  }
  EXPECT_FALSE(app::HookAutoplayActive()) << "a refused autoplay line started the player";
}

TEST_F(WebHookTest, TheExportedEntryMarksErrorsAndAnswersWhenNoGameRuns) {
  EXPECT_EQ(std::string(kivaro_command("dump-run")), "{\"level\":null}\n");
  EXPECT_EQ(std::string(kivaro_command("nope")), "error: script line 1: unknown command 'nope'");
  EXPECT_EQ(std::string(kivaro_command(nullptr)), "");
  app::DetachCommandHook();
  EXPECT_EQ(std::string(kivaro_command("dump-run")), "error: the game is not running");
  app::AttachCommandHook(eng(), platform_);
}

TEST_F(WebHookTest, TheFirstCommandThatPlaysMovesTheGameOntoAVirtualClockFromNow) {
  // A page's game runs on the system clock; a command's frames are 20 ms each, at once.
  engine::Clock::Install(nullptr);
  ASSERT_TRUE(Run("dump-run\ndump-save\ndump-ui\n# only looking").ok());
  EXPECT_EQ(engine::Clock::Manual(), nullptr) << "reading the game changed its clock";
  const int64_t before = engine::SystemNowMs();
  ASSERT_TRUE(Run("frames 50").ok());
  engine::ManualClock* clock = engine::Clock::Manual();
  ASSERT_NE(clock, nullptr) << "the frames ran on the system clock, which they outran";
  EXPECT_GE(clock->NowMs(), before + 50 * 20);
  EXPECT_LE(clock->NowMs(), engine::SystemNowMs() + 50 * 20);
  // Later commands keep that clock.
  ASSERT_TRUE(Run("frames 5").ok());
  EXPECT_EQ(engine::Clock::Manual(), clock);
}

TEST_F(WebHookTest, AutoplayPlaysInTheLiveLoopAndLetsGoOfItsKeysWhenStopped) {
  ToMenu();
  app::HookReply r = Run("autoplay 1");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.out, "autoplay: level 1 started\n");
  EXPECT_TRUE(app::HookAutoplayActive());
  // The live loop runs frames by itself; the player begins the level and runs along it.
  Frames(400);
  nlohmann::json run = DumpRun();
  ASSERT_EQ(run["level"], 1) << run.dump();
  EXPECT_GT(run["player"]["x"].get<double>(), 20.0) << run.dump();
  EXPECT_EQ(Run("autoplay-result").out, "") << "a summary before the level ended";

  // Holding a key through the stop would leave the character drifting for the next player.
  bool held = false;
  for (int i = 0; i < 3000 && !held; ++i) {
    Frames(1);
    held = eng().input().keyHeld(engine::Key::left) || eng().input().keyHeld(engine::Key::right);
  }
  ASSERT_TRUE(held) << "the player never steered";
  ASSERT_TRUE(Run("autoplay stop").ok());
  EXPECT_FALSE(app::HookAutoplayActive());
  Frames(2);
  EXPECT_FALSE(eng().input().keyHeld(engine::Key::left));
  EXPECT_FALSE(eng().input().keyHeld(engine::Key::right));
}

TEST_F(WebHookTest, AutoplayEndsWithTheSummaryLineOnceTheLevelIsOver) {
  ToMenu();
  ASSERT_TRUE(Run("autoplay 1").ok());
  std::string summary;
  for (int i = 0; i < 200000 && summary.empty(); i += 100) {
    Frames(100);
    summary = Run("autoplay-result").out;
  }
  ASSERT_FALSE(summary.empty()) << "level 1 never ended";
  EXPECT_FALSE(app::HookAutoplayActive());
  nlohmann::json j = nlohmann::json::parse(summary);
  EXPECT_EQ(j["level"], 1);
  EXPECT_GT(j["stages"].get<int>(), 0);
  EXPECT_GT(j["steps"].get<int>(), 0);
}

TEST(WebHookOptions, TheAddressOptionsAreJudgedByTheGamesOwnParser) {
  struct Case {
    const char* json;
    const char* error;  // "" when taken
  };
  const Case cases[] = {
      {"[]", ""},
      {R"(["--seed","5","--ads","demo","--data-dir","/kivaro/player"])", ""},
      {R"(["--autoplay","1","--data-dir","/kivaro/debug"])", ""},
      {R"(["--seed","five"])", "--seed expects a non-negative integer"},
      {R"(["--ads","loud"])", "--ads expects instant, demo or none"},
      {R"(["--lang","en"])", ""},
      {R"(["--lang","fr"])", "--lang expects zh or en"},
      {R"(["--language","en"])", "unknown option '--language' (see --help)"},
      {R"(["--seed"])", "option '--seed' needs a value"},
      {R"({"seed":5})", "the options are not a list of words"},
      {R"(["--seed",5])", "the options are not a list of words"},
      {"not json", "the options are not a list of words"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::CheckOptionsJson(c.json), c.error) << c.json;
  EXPECT_EQ(std::string(kivaro_check_options(R"(["--frames","-1"])")), "--frames expects a non-negative integer");
  EXPECT_EQ(std::string(kivaro_check_options(nullptr)), "the options are not a list of words");
}

}  // namespace
