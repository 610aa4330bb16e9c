/*
 * Drives a small menu through text scripts and checks what the script runner reports and changes.
 * Tests hand script text to Run, which passes it to the runner with the fixture's engine and
 * headless platform and catches output and errors in two string streams; Dump parses that output
 * as JSON. Clicks come back through the counters behind gCounts. Scripts within one test share an
 * engine, so scroll position, held keys and the clock carry over between runs. The last test pipes
 * scripts into the built executable instead.
 */
#include "app/script_driver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <numeric>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/picture_catalog.h"
#include "engine/platform/platform.h"
#include "tests/framework/sprite_fixture.h"

namespace {

using pexa::Event;
using pexa::Image2D;
using pexa::Stage;
using pexa::Text2D;

struct Counts {
  int start = 0;
  // The row handlers index this without a bounds check, so SetUp sizes it to ten before a click
  // can happen.
  std::vector<int> rows;
};
// Lets the menu's click handlers reach the running fixture's counters. It is set only between
// SetUp and TearDown, so clicks must stay within that span.
Counts* gCounts = nullptr;

// A menu: a title, a start button, and a scrolling list of ten rows with a button each.
class TestMenu : public pexa::ScBase2D {
 public:
  void Start() override {
    Text2D* title = Text2D::Create();
    title->gameobject()->SetName("title");
    pr()->AddChild(title);
    title->fontSize(40);
    title->text("测试<color=#FF0000>菜单</color>");
    title->pos(100, 50);

    // Prefixes the picture names below: btn becomes test/btn, the name tap-image has to use, and
    // resolves to images/test/btn.svg written by SetUp.
    Stage::SetImgBasePath("test/");
    Image2D* start = Image2D::Create();
    start->gameobject()->SetName("start");
    start->loadImage("btn");
    pr()->AddChild(start);
    start->pos(275, 150);
    start->on(Event::click, [] { ++gCounts->start; });

    Image2D* box = Image2D::Create();
    box->gameobject()->SetName("list");
    pr()->AddChild(box);
    box->width(600);
    box->height(400);
    box->pos(75, 400);
    Image2D* content = Image2D::Create();
    content->gameobject()->SetName("content");
    box->AddChild(content);
    content->width(600);
    // Ten rows at a pitch of 120 make 1200 units behind a window of 400, so the list can scroll by
    // at most 800.
    content->height(10 * 120);
    for (int i = 0; i < 10; ++i) {
      Image2D* row = Image2D::Create();
      row->gameobject()->SetName("row" + std::to_string(i));
      row->loadImage("row");
      content->AddChild(row);
      row->pos(50, 10 + i * 120.0f);
      // Captures i by value, because the handler runs after the loop variable is gone.
      row->AddClickFun([i] { gCounts->rows[i]++; });
      Text2D* label = Text2D::Create();
      row->AddChild(label);
      label->text("第" + std::to_string(i + 1) + "行");
      label->pos(20, 20);
    }
    box->AddSlideCom(box, content);
  }
};

class ScriptDriverTest : public testing_support::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    oldRoot_ = engine::PictureCatalog::root();
    auto dir = dataDir_ / "images" / "test";
    std::filesystem::create_directories(dir);
    // The drawing is empty; its width and height give the node its size, hence the 200 expected
    // for the start button.
    std::ofstream(dir / "btn.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"80\"/>";
    std::ofstream(dir / "row.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"100\"/>";
    engine::PictureCatalog::SetRoot((dataDir_ / "images").string());
    platform_ = std::make_unique<engine::HeadlessPlatform>(1080, 1920);
    platform_->Init(eng());
    SetUpStage(1080, 1920);
    Stage::SetDefaultFont("gameFont");
    counts_.rows.assign(10, 0);
    gCounts = &counts_;
    Stage::AddViewCom<TestMenu>();
  }
  void TearDown() override {
    gCounts = nullptr;
    engine::PictureCatalog::SetRoot(oldRoot_);
    StageFixture::TearDown();
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    out_.str("");
    err_.str("");
    return app::RunScriptStream(eng(), *platform_, in, out_, err_);
  }
  // Each output line must be a complete JSON document, since parse throws on anything else, so use
  // it after scripts that print only dumps.
  std::vector<nlohmann::json> Dump() {
    std::vector<nlohmann::json> v;
    std::istringstream lines(out_.str());
    for (std::string l; std::getline(lines, l);) v.push_back(nlohmann::json::parse(l));
    return v;
  }
  // Returns the first match as a pointer into d, so the vector must outlive the result; null when
  // no node has that name.
  static const nlohmann::json* Named(const std::vector<nlohmann::json>& d, const std::string& name) {
    for (auto& j : d)
      if (j["name"] == name) return &j;
    return nullptr;
  }

  std::unique_ptr<engine::HeadlessPlatform> platform_;
  std::ostringstream out_, err_;
  Counts counts_;
  std::string oldRoot_;
};

TEST_F(ScriptDriverTest, TapsDragsAListAndTapsARowInsideIt) {
  ASSERT_EQ(Run("frames 2\n"
                "tap-image test/btn   # the start button\n"
                "tap 375 190\n"
                "dump-ui\n"),
            0)
      << err_.str();
  // One click comes from tap-image and one from the coordinates: the button spans 275 to 475 by
  // 150 to 230, so 375 190 is its centre.
  EXPECT_EQ(counts_.start, 2);
  auto before = Dump();
  const nlohmann::json* title = Named(before, "title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["kind"], "text");
  EXPECT_EQ((*title)["text"], "测试菜单");
  EXPECT_NEAR((*title)["x"].get<double>(), 100, 0.01);
  EXPECT_NEAR((*title)["y"].get<double>(), 50, 0.01);
  EXPECT_GT((*title)["w"].get<double>(), 100);
  const nlohmann::json* start = Named(before, "start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((*start)["picture"], "test/btn");
  EXPECT_EQ((*start)["hit"], true);
  EXPECT_EQ((*start)["w"], 200);
  double row0Y = (*Named(before, "row0"))["y"].get<double>();
  EXPECT_NEAR(row0Y, 410, 0.01);
  // Topmost last: the last row's label is drawn after its row.
  EXPECT_EQ(before.back()["kind"], "text");

  // Drag the list up by 300 units; no row clicks. Then tap the fifth row's label.
  ASSERT_EQ(Run("down 375 750\n"
                "move 375 700\nmove 375 600\nmove 375 500\nmove 375 450\n"
                "up\n"
                "wait 3000\n"
                "dump-ui\n"),
            0)
      << err_.str();
  EXPECT_EQ(counts_.rows, std::vector<int>(10, 0));
  auto after = Dump();
  double moved = row0Y - (*Named(after, "row0"))["y"].get<double>();
  // The pointer travels 750 - 450 = 300, so a larger shift shows the list gliding on after the
  // release; the wait gives it time to do so.
  EXPECT_GT(moved, 300);
  EXPECT_LE(moved, 800 + 0.5);  // never past the list's end
  // A row now fully inside the list's window.
  int visibleRow = -1;
  // Takes the first row whose full height of 100 lies between the box's edges, 400 and 800. Had
  // the list moved by 420, row i would sit at 120i - 10, and row 4 at 470 would be chosen.
  for (int i = 0; i < 10 && visibleRow < 0; ++i) {
    double y = (*Named(after, "row" + std::to_string(i)))["y"].get<double>();
    if (y >= 400 && y + 100 <= 800) visibleRow = i;
  }
  // Rejects -1, meaning no row was found, and also row 0, which a move of over 300 must have
  // pushed out of the window.
  ASSERT_GE(visibleRow, 1);
  ASSERT_EQ(Run("tap-text 第" + std::to_string(visibleRow + 1) + "行\n"), 0) << err_.str();
  // Labels count from 1 and the counters from 0. The tap aims at the label, a child of the row,
  // and must still reach the row's handler.
  EXPECT_EQ(counts_.rows[visibleRow], 1);
  EXPECT_EQ(std::accumulate(counts_.rows.begin(), counts_.rows.end(), 0), 1);
  // The first row scrolled out of the mask cannot be tapped by its text.
  EXPECT_EQ(Run("tap-text 第1行\n"), 1);
}

TEST_F(ScriptDriverTest, ErrorsNameTheLineAndFailTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\n\n# note\nfly 1 2\n", "script line 4: unknown command 'fly'"},
      {"tap 10\n", "script line 1: tap:"},
      {"frames x\n", "script line 1: frames:"},
      {"tap-image test/missing\n", "script line 1: tap-image: no visible node"},
      {"tap-image test/btn 2\n", "script line 1: tap-image:"},
      {"tap-text nowhere\n", "script line 1: tap-text: no visible node"},
      {"key home\n", "script line 1: key:"},
      {"key left sideways\n", "script line 1: key:"},
      {"clock 100\n", "script line 1: clock:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), 1);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_EQ(Run("quit\nfly\n"), 0);
}

TEST_F(ScriptDriverTest, SteeringKeysStayHeldUntilReleased) {
  ASSERT_EQ(Run("key left down\nframes 3\n"), 0) << err_.str();
  // The script never released the key, so it must stay down through the three frames and after the
  // script has ended.
  EXPECT_TRUE(eng().input().keyHeld(engine::Key::left));
  EXPECT_FALSE(eng().input().keyHeld(engine::Key::right));
  ASSERT_EQ(Run("key right down\nkey left up\n"), 0) << err_.str();
  EXPECT_FALSE(eng().input().keyHeld(engine::Key::left));
  EXPECT_TRUE(eng().input().keyHeld(engine::Key::right));
  ASSERT_EQ(Run("key right up\n"), 0);
  EXPECT_FALSE(eng().input().keyHeld(engine::Key::right));
}

TEST_F(ScriptDriverTest, ClockMovesWithoutFramesAndOtherModulesAddCommands) {
  int64_t t0 = engine::Clock::Now();
  uint64_t f0 = eng().frameCount();
  ASSERT_EQ(Run("clock +60000\nclock -1000\n"), 0) << err_.str();
  EXPECT_EQ(engine::Clock::Now(), t0 + 59000);
  EXPECT_EQ(eng().frameCount(), f0);
  ASSERT_EQ(Run("wait 100\n"), 0);
  // A frame lasts 20 ms, so waiting 100 ms runs 5 of them.
  EXPECT_EQ(eng().frameCount(), f0 + 5);

  // The arguments leave out the command's own name, so "dump-test hello" gives a size of 1.
  // Returning false makes the run return 1, and the text put in error reaches the error stream.
  app::RegisterScriptCommand("dump-test", [](app::ScriptContext& ctx, const std::vector<std::string>& args,
                                             std::string* error) {
    if (args.size() != 1) {
      *error = "needs one word";
      return false;
    }
    ctx.out << "test " << args[0] << " at line " << ctx.line << "\n";
    return true;
  });
  EXPECT_TRUE(app::HasScriptCommand("dump-test"));
  ASSERT_EQ(Run("frames 1\ndump-test hello\n"), 0);
  EXPECT_EQ(out_.str(), "test hello at line 2\n");
  EXPECT_EQ(Run("dump-test\n"), 1);
  EXPECT_NE(err_.str().find("needs one word"), std::string::npos);
}

// Numbers out of range are refused before any frame runs, not wrapped into a different count.
TEST_F(ScriptDriverTest, OutOfRangeNumbersAreRefused) {
  // A wait is converted to frames of 20 ms, rounded up: 20000001 ms would need 1000001 frames, one
  // more than the limit of 1000000.
  const char* scripts[] = {
      "frames 4294967297\n",        // wraps to 1 as an int
      "frames 99999999999\n",
      "frames -1\n",
      "wait 85899345940\n",         // 4294967297 frames
      "wait 9223372036854775807\n", // rounding up overflows
      "wait x\n",
      "tap a b\n",
      "tap 1e40 5\n",
      "tap-image test/btn 0\n",
      "tap-image test/btn 99999999999999999999\n",
      "clock +\n",
      "clock 5\n",
      "clock +-5\n",
      "clock +9223372036854775807\n",  // the clock would overflow
      "frames 1000001\n",              // hours of frames: a damaged script
      "wait 20000001\n",
      "tap 100001 5\n",
      "move 5 -100001\n",
      "down 1e30 1\n",
      "wheel 1e6 5 1\n",
      "wheel 5 5 1001\n",
      "tap-image test/btn 10001\n",
  };
  const int64_t now = engine::Clock::Now();
  std::vector<std::string> all(std::begin(scripts), std::end(scripts));
  // Past the ends of the clock's range (4e18 ms either side of 1970), not only of 64 bits.
  all.push_back("clock -" + std::to_string(now - engine::Clock::kEarliestMs + 1) + "\n");
  // Lands one past the limit: now + (kLatestMs - now + 1) is kLatestMs + 1.
  all.push_back("clock +" + std::to_string(engine::Clock::kLatestMs - now + 1) + "\n");
  all.push_back("clock -9223372036854775808\n");
  for (const std::string& s : all) {
    SCOPED_TRACE(s);
    uint64_t f0 = eng().frameCount();
    int64_t t0 = engine::Clock::Now();
    EXPECT_EQ(Run(s), 1);
    EXPECT_EQ(eng().frameCount(), f0);
    EXPECT_EQ(engine::Clock::Now(), t0);
    EXPECT_NE(err_.str().find("script line 1:"), std::string::npos) << err_.str();
  }
}

// The executable reads the script from standard input and reports errors by line.
TEST(ScriptDriverProcess, ExitStatusAndMessage) {
  // The script becomes printf's format inside single quotes, so callers pass a backslash and an n
  // for printf to expand, and must avoid quotes and percent signs. The redirect merges the
  // program's error stream into the pipe read here.
  auto run = [](const std::string& script, std::string* output) {
    std::string cmd = std::string("printf '") + script + "' | " + KIVARO_BINARY + " --headless --script - 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output->append(buf, n);
    // A pipeline's status is that of its last command, here the program and not printf. A shell
    // that did not exit normally gives -1.
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_NE(run("frames 1\\nbogus 1\\n", &out), 0);
  EXPECT_NE(out.find("line 2"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(run("frames 2\\nquit\\nbogus\\n", &out), 0) << out;
}

}  // namespace
