// Pictures of a language: a name keeps its meaning in every language, and only the file behind
// it changes, where the language has a file of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/picture_catalog.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

class PictureLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kivaro-picture-lang-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    Write("images/ui/label.svg", 100, 40);    // a button with a word: both languages
    Write("images-en/ui/label.svg", 120, 40);
    Write("images/ui/plain.svg", 50, 50);     // no word: shared
    Write("images-en/ui/only.svg", 10, 10);   // an English file with no shared one
    fs::create_directories(dir_ / "images-en" / "ui" / "folder.svg");  // not a file
    Write("images/ui/folder.svg", 30, 30);
    old_ = engine::PictureCatalog::root();
    engine::PictureCatalog::SetRoot((dir_ / "images").string());
  }
  void TearDown() override {
    engine::PictureCatalog::SetLanguage("zh");
    engine::PictureCatalog::SetRoot(old_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, int w, int h) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                              << "\"/>";
  }
  std::string Shared(const std::string& name) const { return (dir_ / "images" / (name + ".svg")).string(); }
  std::string English(const std::string& name) const { return (dir_ / "images-en" / (name + ".svg")).string(); }

  fs::path dir_;
  std::string old_;
};

TEST_F(PictureLanguageTest, EachNameFindsItsLanguagesFileOrTheSharedOne) {
  struct Case {
    const char* name;
    bool english;  // in English, the file of the English set
  };
  const Case cases[] = {
      {"ui/label", true},
      {"ui/plain", false},
      {"ui/only", true},
      {"ui/folder", false},    // a folder of that name is no picture
      {"ui/missing", false},   // neither: the shared path, as in Chinese
      {"../images-en/ui/label", false},
  };
  for (const char* code : {"zh", "", "en", "zh"}) {
    engine::PictureCatalog::SetLanguage(code);
    bool en = std::string(code) == "en";
    EXPECT_EQ(engine::PictureCatalog::language(), en ? "en" : "zh");
    for (const Case& c : cases)
      EXPECT_EQ(engine::PictureCatalog::PathOf(c.name), en && c.english ? English(c.name) : Shared(c.name))
          << c.name << " in '" << code << "'";
  }
}

TEST_F(PictureLanguageTest, ASwitchForgetsTheSizesAndCountsAChange) {
  // The sizes read in one language are not those of the other: the cache goes with a switch.
  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/label"), engine::Vec2(100, 40));
  uint64_t before = engine::PictureCatalog::generation();
  engine::PictureCatalog::SetLanguage("en");
  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/label"), engine::Vec2(120, 40));
  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/plain"), engine::Vec2(50, 50));
  uint64_t switched = engine::PictureCatalog::generation();
  EXPECT_NE(switched, before);
  engine::PictureCatalog::SetLanguage("en");  // the same language again changes nothing
  EXPECT_EQ(engine::PictureCatalog::generation(), switched);
  engine::PictureCatalog::SetLanguage("zh");
  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/label"), engine::Vec2(100, 40));
  EXPECT_NE(engine::PictureCatalog::generation(), switched);
}

TEST_F(PictureLanguageTest, ACodeThatWouldNameAnotherFolderIsRefused) {
  std::vector<std::string> logged;
  auto sink = engine::SetLogSink([&](const std::string& l) { logged.push_back(l); });
  for (const char* code : {"../images-en", "EN", "en/", "x y"}) {
    engine::PictureCatalog::SetLanguage("en");
    engine::PictureCatalog::SetLanguage(code);
    EXPECT_EQ(engine::PictureCatalog::language(), "zh") << code;
    EXPECT_EQ(engine::PictureCatalog::PathOf("ui/label"), Shared("ui/label")) << code;
  }
  engine::SetLogSink(sink);
  EXPECT_EQ(logged.size(), 4u);
}

}  // namespace
