/*
 * Checks the helpers that screens are built from: placement and stretching, picture paths, styled
 * text, the life of screens and popups, and scroll areas. The fixture writes small SVG pictures of
 * known size into the test's data folder and points the picture catalog at them. Each test then
 * calls SetUpStage, makes nodes and reads back their positions, pictures or counters, running
 * frames first where layout or screen callbacks are needed. References held through engine::Ref
 * show when a closed screen's root is gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/picture_catalog.h"
#include "engine/ui/ui_graphic.h"
#include "game/screens/popup_base.h"
#include "game/screens/screen_kit.h"
#include "tests/framework/sprite_fixture.h"

namespace {

using game::At;
using pexa::Image2D;
using pexa::Stage;

class ScreenKitTest : public testing_support::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The catalog root is static and would carry over into later tests, so it is kept here and put
    // back in TearDown.
    oldRoot_ = engine::PictureCatalog::root();
    auto dir = dataDir_ / "images";
    // Writes one solid picture whose declared size becomes the node's size. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    auto svg = [&](const char* folder, const char* name, int w, int h) {
      std::filesystem::create_directories(dir / folder);
      std::ofstream(dir / folder / (std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"><rect width=\""
          << w << "\" height=\"" << h << "\" fill=\"#ff0000\"/></svg>";
    };
    // Two folders hold a "btn" of different sizes, so a picture taken from the wrong folder shows
    // up in the width as well as in the path.
    svg("here", "btn", 200, 80);
    svg("other", "btn", 120, 40);
    svg("other", "mask", 16, 16);
    engine::PictureCatalog::SetRoot(dir.string());
  }
  void TearDown() override {
    engine::PictureCatalog::SetRoot(oldRoot_);
    StageFixture::TearDown();
  }
  static std::string PictureOf(Image2D* img) { return img->imgCom()->picture; }
  std::string oldRoot_;
};

TEST_F(ScreenKitTest, PlacementPutsTheNamedPointOfTheNodeAtThePoint) {
  SetUpStage();
  // The same point gives a different top-left corner for each placement. With a 200 x 80 node,
  // Centre(300, 500) gives 300 - 100 = 200 and 500 - 40 = 460, while a plain At takes the point as
  // the top-left corner itself.
  struct Case {
    const char* name;
    At at;
    engine::Vec2 topLeft;  // of a 200 x 80 node
  };
  const Case cases[] = {
      {"top-left", {300, 500}, {300, 500}},
      {"centre", game::Centre(300, 500), {200, 460}},
      {"top", game::Top(300, 500), {200, 500}},
      {"bottom-right", game::BottomRight(300, 500), {100, 420}},
      {"bottom-left", game::BottomLeft(300, 500), {300, 420}},
      {"right", game::Right(300, 500), {100, 460}},
  };
  for (const Case& c : cases) {
    Image2D* img = game::Img(Stage::stageSp.Get(), "here/btn", c.at);
    Frames(1);
    EXPECT_NEAR(img->globalLuPos().x, c.topLeft.x, 0.5f) << c.name;
    EXPECT_NEAR(img->globalLuPos().y, c.topLeft.y, 0.5f) << c.name;
  }
}

TEST_F(ScreenKitTest, StretchCoversATallStageAndStageCentreIsItsMiddle) {
  // The stage stays 750 units wide and grows in height with the screen's shape: 2340 * 750 / 1080
  // = 1625.
  SetUpStage(1080, 2340);
  // The 16 x 16 mask starts off-centre at (10, 10), so the corner checks below prove that Stretch
  // replaces both its size and its place.
  Image2D* mask = game::Stretch(game::Img(Stage::stageSp.Get(), "other/mask", game::Centre(10, 10)));
  Image2D* wide = game::StretchWidth(game::Img(Stage::stageSp.Get(), "here/btn", game::StageCentre()));
  Frames(1);
  EXPECT_NEAR(mask->globalLuPos().x, 0, 0.5f);
  EXPECT_NEAR(mask->globalLuPos().y, 0, 0.5f);
  EXPECT_NEAR(mask->globalRdPos().x, 750, 0.5f);
  EXPECT_NEAR(mask->globalRdPos().y, 1625, 0.5f);
  EXPECT_NEAR(wide->width(), 750, 1e-3f);
  EXPECT_NEAR(wide->height(), 80, 1e-3f);
  EXPECT_NEAR(wide->globalCetPos().y, 1625 / 2.0f, 0.5f);
}

TEST_F(ScreenKitTest, FullPathsIgnoreTheCurrentFolderAndLeaveIt) {
  SetUpStage();
  // A name without a folder is looked up under this base path; one that has a folder is taken as
  // it stands.
  Stage::SetImgBasePath("here/");
  Image2D* here = game::Img(nullptr, "btn");
  Image2D* other = game::Img(nullptr, "other/btn");
  EXPECT_EQ(PictureOf(here), "here/btn");
  EXPECT_EQ(PictureOf(other), "other/btn");
  EXPECT_FLOAT_EQ(other->width(), 120);
  EXPECT_EQ(Stage::basePath, "here/");

  // A swap keeps the node's size and writes nothing when the picture is already shown.
  game::SetPicture(here, "other/btn");
  EXPECT_EQ(PictureOf(here), "other/btn");
  // The new picture is 120 wide, so 200 shows that the node did not take its size.
  EXPECT_FLOAT_EQ(here->width(), 200);
  EXPECT_EQ(Stage::basePath, "here/");
}

// A screen that counts its Build and Refresh calls.
class CountingScreen : public game::Screen {
 public:
  const char* TypeName() const override { return "CountingScreen"; }
  // Static because the counts are read after the screen has closed; a test sets them back before
  // it adds a screen.
  static int builds, refreshes;
  static bool closeInBuild;

 protected:
  void Build(Image2D& root) override {
    ++builds;
    game::Txt(&root, game::TextStyle::Number(), "0", game::StageCentre());
    if (closeInBuild) Close();
  }
  void Refresh() override { ++refreshes; }
};
int CountingScreen::builds = 0;
int CountingScreen::refreshes = 0;
bool CountingScreen::closeInBuild = false;

TEST_F(ScreenKitTest, ScreensBuildOnceRefreshEveryFrameAndCloseOnce) {
  SetUpStage();
  CountingScreen::builds = CountingScreen::refreshes = 0;
  CountingScreen::closeInBuild = false;
  CountingScreen* s = Stage::AddViewCom<CountingScreen>();
  // Tells after the close whether the root still exists, which a plain pointer could not.
  engine::Ref<Image2D> root(s->pr());
  Frames(3);
  EXPECT_EQ(CountingScreen::builds, 1);
  EXPECT_GE(CountingScreen::refreshes, 3);  // after Build, then every frame

  // Read just before closing, so a single refresh in the two frames after it would break the
  // equality.
  int before = CountingScreen::refreshes;
  s->Close();
  s->Close();
  Frames(2);
  EXPECT_EQ(CountingScreen::refreshes, before) << "nothing refreshes once closed";
  EXPECT_TRUE(root.Empty());

  // Closing while building skips the first refresh.
  CountingScreen::closeInBuild = true;
  CountingScreen::refreshes = 0;
  Stage::AddViewCom<CountingScreen>();
  Frames(2);
  EXPECT_EQ(CountingScreen::refreshes, 0);
}

// A popup with one button; a tap elsewhere closes it.
class TapPopup : public game::Popup {
 public:
  const char* TypeName() const override { return "TapPopup"; }
  int buttonClicks = 0;

 protected:
  std::string maskPath() const override { return "other/mask"; }
  void Build(Image2D& root) override {
    CloseOnTap();
    // The click handler holds a reference instead of a bare this, so a click that arrives after
    // the popup is gone does nothing.
    engine::Ref<TapPopup> self(this);
    game::Btn(&root, "here/btn", game::Centre(375, 300), [self] {
      if (TapPopup* p = self.Get()) ++p->buttonClicks;
    });
  }
};

TEST_F(ScreenKitTest, PopupsDimTheStageCatchThePointerAndCloseOnATapOutsideTheirButtons) {
  SetUpStage();
  int below = 0;
  // Sits where the later taps land, well clear of the popup's own button, which spans y 260 to
  // 340. Its counter shows whether a tap gets through the popup.
  Image2D* under = game::Btn(Stage::stageSp.Get(), "here/btn", game::Centre(375, 900), [&] { ++below; });
  ASSERT_NE(under, nullptr);
  TapPopup* popup = Stage::AddViewCom<TapPopup>();
  engine::Ref<Image2D> root(popup->pr());
  Frames(1);

  // The popup makes its mask itself, so the test finds it among the root's descendants by the
  // picture that maskPath names.
  Image2D* mask = nullptr;
  for (engine::UiImage* img : root->gameobject()->GetComponentsInChildren<engine::UiImage>())
    if (img->picture == "other/mask") mask = dynamic_cast<Image2D*>(pexa::Sprite2D::Of(img->gameObject()));
  ASSERT_NE(mask, nullptr);
  EXPECT_NEAR(mask->globalRdPos().x, Stage::width(), 0.5f);
  EXPECT_NEAR(mask->globalRdPos().y, Stage::height(), 0.5f);

  Tap(375, 300);
  EXPECT_EQ(popup->buttonClicks, 1);
  EXPECT_FALSE(root.Empty()) << "a button's click does not close the popup";

  // Outside the popup's button, so this tap closes the popup and is used up by it: the button
  // below must not count it.
  Tap(375, 900);  // over the button beneath
  EXPECT_EQ(below, 0);
  Frames(1);
  EXPECT_TRUE(root.Empty());

  Tap(375, 900);
  EXPECT_EQ(below, 1) << "once closed, the stage beneath takes the pointer again";
}

TEST_F(ScreenKitTest, TextStylesAndRefreshesWriteOnlyChanges) {
  SetUpStage(750, 1334);  // one pixel per unit: font sizes read back exactly
  pexa::Text2D* t = game::Txt(nullptr, game::TextStyle::Heading(), "Level 1", game::Top(375, 340));
  EXPECT_EQ(t->fontSize(), 50);
  EXPECT_TRUE(t->isBold());
  EXPECT_EQ(t->stroke(), 2);
  EXPECT_EQ(t->strokeColor(), "000000");
  EXPECT_FLOAT_EQ(t->pivotY(), 0);

  // The width stands in for the text: the same string must leave it alone and one more character
  // must widen it.
  float w = t->width();
  game::SetText(t, "Level 1");
  EXPECT_FLOAT_EQ(t->width(), w);
  game::SetText(t, "Level 12");
  EXPECT_GT(t->width(), w);
  game::SetText(nullptr, "x");  // a node already gone: nothing
  game::SetShown(nullptr, false);
}

}  // namespace

namespace {

// A scroll area clips its zone, scrolls it by dragging once Slide() is called, and Watch()
// reports the zone's span in sight as it moves.
TEST_F(ScreenKitTest, AScrollAreaScrollsItsZoneAndReportsTheSpanInSight) {
  SetUpStage();
  game::ScrollArea area = game::ScrollZone(Stage::stageSp.Get(), 200, 750, 400, "listClip", "listZone");
  ASSERT_NE(area.clip, nullptr);
  ASSERT_NE(area.zone, nullptr);
  EXPECT_EQ(area.clip->gameobject()->name(), "listClip");
  EXPECT_EQ(area.zone->gameobject()->name(), "listZone");
  EXPECT_NEAR(area.zone->width(), 750, 1e-3f);
  // The zone is made three times as tall as the 400-unit clip, which leaves 800 units to scroll.
  area.zone->height(1200);
  area.Slide();
  // Neither start value can pass the checks below, so they hold only if Watch has reported, even
  // before any drag.
  float top = -1, bottom = -1;
  EXPECT_NE(area.Watch([&](float t, float b) {
    top = t;
    bottom = b;
  }),
            nullptr);
  Frames(1);
  EXPECT_NEAR(top, 0, 0.5f);
  EXPECT_NEAR(bottom, 400, 0.5f);
  // The drag starts inside the clip, which covers y 200 to 600, and moves up 200 units in steps of
  // 10. The check asks only for more than 100, so it does not depend on the exact distance
  // scrolled.
  Down(300, 550);
  for (float y = 540; y >= 350; y -= 10) Move(300, y);
  Up(300, 350);
  Frames(60);
  EXPECT_GT(top, 100) << "dragged up, the zone shows further down";
  // Scrolling moves the span without resizing it, so it stays as tall as the clip.
  EXPECT_NEAR(bottom - top, 400, 0.5f);
}

}  // namespace
