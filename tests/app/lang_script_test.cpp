// The language through the executable: the settings switch rebuilds what is on show and is kept
// in the save, --lang forces a language without saving it, tap-text takes a text in either
// language, and a scripted run ignores the system's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/app.h"
#include "tests/support/script_fixture.h"

namespace {

using testing_support::kScriptToMenu;
using testing_support::UiLine;

constexpr testing_support::Window kWin{540, 960};

class LangScript : public testing_support::ScriptFixture {
 protected:
  LangScript() : ScriptFixture("lang") {}
  // Counts rather than searches, so a panel that was built a second time on top of the old one
  // shows up as 2. Elements off the screen are left out.
  static int Count(const std::vector<UiLine>& ui, const std::string& picture) {
    int n = 0;
    for (const UiLine& u : ui) n += u.picture == picture && u.OnScreen() ? 1 : 0;
    return n;
  }
  // Matches a part of the text, as the element may hold more than the phrase. Unlike Count, it
  // does not ask whether the element is on the screen.
  static bool ShowsTextWith(const std::vector<UiLine>& ui, const std::string& part) {
    for (const UiLine& u : ui)
      if (u.kind == "text" && u.text.find(part) != std::string::npos) return true;
    return false;
  }
};

// Sets an environment variable for one scope (the executable inherits it).
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, as the pointer from getenv may not outlast the
    // change. A variable that was not set leaves old_ without a value, which the destructor tells
    // apart from one set to an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is to be absent for the scope.
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(LangScript, TheSettingsSwitchRebuildsTheScreenAndIsKeptInTheSave) {
  // The launches of this test share one data folder and do not empty it in between, so each starts
  // with the save the one before left.
  const std::string open = kScriptToMenu + "tap-image mainView/settingBtn\nframes 2\n";
  // The button's picture names the language on show, not the one it leads to: a tap on langZh ends
  // in English, with langEn in its place.
  auto run = Launch(open + "dump-ui\ntap-image settingView/langZh\nframes 2\ndump-ui\ndump-save\n", kWin);
  auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u) << run.errors;
  EXPECT_EQ(Count(dumps[0], "settingView/langZh"), 1);
  EXPECT_EQ(Count(dumps[1], "settingView/langZh"), 0);
  EXPECT_EQ(Count(dumps[1], "settingView/langEn"), 1);
  EXPECT_EQ(Count(dumps[1], "settingView/zone"), 1) << "one settings panel, built again";
  EXPECT_EQ(Count(dumps[1], "mainView/settingBtn"), 1) << "the menu beneath, built again";
  EXPECT_EQ(LastSave(run)["lang"], "en");

  // The next start is in English: the loading screen's notice, the quit question.
  auto next = Launch("frames 1\ndump-ui\nframes 60\ntap-image loadingView/sure\nframes 2\nkey back\nframes 2\ndump-ui\n", kWin);
  dumps = Dumps(next);
  ASSERT_EQ(dumps.size(), 2u) << next.errors;
  EXPECT_TRUE(ShowsTextWith(dumps[0], "Say no to harmful and pirated games."));
  EXPECT_FALSE(ShowsTextWith(dumps[0], "抵制不良游戏"));
  EXPECT_TRUE(ShowsTextWith(dumps[1], "Quit the game?"));

  // --lang zh shows Chinese and leaves the player's choice alone.
  auto forced = Launch("frames 1\ndump-ui\ndump-save\n", kWin, "--lang zh");
  EXPECT_TRUE(ShowsTextWith(Dumps(forced).at(0), "抵制不良游戏"));
  EXPECT_EQ(LastSave(forced)["lang"], "en");

  // And back.
  auto back = Launch(open + "tap-image settingView/langEn\nframes 2\ndump-ui\ndump-save\n", kWin);
  // The button tapped was langEn because the save still said "en" after the forced run; the tap
  // brings Chinese back.
  EXPECT_EQ(Count(Dumps(back).at(0), "settingView/langZh"), 1);
  EXPECT_EQ(LastSave(back)["lang"], "zh");
}

TEST_F(LangScript, TapTextTakesATextInEitherLanguage) {
  // The quit question's cancel button, named in the other language than the one on show.
  const std::string ask = kScriptToMenu + "key back\nframes 2\n";
  struct Case {
    const char* lang;
    const char* named;
    const char* question;
  };
  // The first two cases name the button in the language that is not on show; the last is the plain
  // one, where label and screen agree.
  const Case cases[] = {{"en", "取消", "Quit the game?"}, {"zh", "Cancel", "确定退出游戏吗？"}, {"en", "Cancel", "Quit the game?"}};
  for (const Case& c : cases) {
    // A fresh folder for each case, so nothing kept by one run can affect the next.
    EmptyDataDir();
    auto run = Launch(ask + "dump-ui\ntap-text " + c.named + "\nframes 2\ndump-ui\n", kWin, std::string("--lang ") + c.lang);
    auto dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u) << c.lang << " " << c.named << ": " << run.errors;
    // Proves that the question was up before the tap; otherwise its absence in the second dump
    // would say nothing.
    EXPECT_TRUE(ShowsTextWith(dumps[0], c.question)) << c.lang;
    EXPECT_FALSE(ShowsTextWith(dumps[1], c.question)) << c.lang << " " << c.named << ": the question is answered";
  }
}

TEST_F(LangScript, AScriptedRunIgnoresTheSystemLanguage) {
  // Both variables ask for English, so a Chinese notice shows that neither was read.
  EnvVar lang("LANG", "en_US.UTF-8");
  EnvVar all("LC_ALL", "en_GB.UTF-8");
  auto run = Launch("frames 1\ndump-ui\n", kWin);
  EXPECT_TRUE(ShowsTextWith(Dumps(run).at(0), "抵制不良游戏"));
}

TEST(LangOption, AnotherValueIsRefusedWithStatus2) {
  // The match is exact: a known language in capitals or with a region is refused just like an
  // unknown one.
  for (const char* value : {"fr", "EN", "zh_CN", "''"}) {
    auto run = testing_support::RunKivaro(std::string("--headless --lang ") + value, "frames 1\n");
    EXPECT_EQ(run.status, 2) << value;
    EXPECT_NE(run.errors.find("--lang expects zh or en"), std::string::npos) << run.errors;
  }
}

TEST(SystemLanguage, OnlyAPlayersOwnRunReadsTheLocaleInItsOrder) {
  // The machine running the tests may have any of these set, so all three are cleared first. The
  // objects also put the old values back at the end, whatever the setenv calls below have done.
  EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
  app::Options plain;
  EXPECT_EQ(app::SystemLanguage(plain), "");
  ::setenv("LANG", "en_US.UTF-8", 1);
  // The variables are set from the weakest to the strongest, so each new one must win over those
  // already there: LANG, LC_MESSAGES, LC_ALL.
  EXPECT_EQ(app::SystemLanguage(plain), "en_US.UTF-8");
  ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
  EXPECT_EQ(app::SystemLanguage(plain), "zh_CN.UTF-8");
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(app::SystemLanguage(plain), "C");
  ::setenv("LC_ALL", "", 1);
  EXPECT_EQ(app::SystemLanguage(plain), "zh_CN.UTF-8") << "an empty variable counts as unset";

  // Sets one option on otherwise default Options. The environment still offers zh_CN.UTF-8, so an
  // empty answer can come from that option alone.
  auto with = [](auto set) {
    app::Options o;
    set(o);
    return app::SystemLanguage(o);
  };
  EXPECT_EQ(with([](app::Options& o) { o.headless = true; }), "");
  EXPECT_EQ(with([](app::Options& o) { o.script = "-"; }), "");
  EXPECT_EQ(with([](app::Options& o) { o.autoplay = 1; }), "");
  EXPECT_EQ(with([](app::Options& o) { o.replay = "r.jsonl"; }), "");
  EXPECT_EQ(with([](app::Options& o) { o.frames = 10; }), "");
  EXPECT_EQ(with([](app::Options& o) { o.gallery = true; }), "");
  // A window size does not make a run scripted, so the locale is still read.
  EXPECT_EQ(with([](app::Options& o) { o.windowWidth = 540; }), "zh_CN.UTF-8");
}

}  // namespace
