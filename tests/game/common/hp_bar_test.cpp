/*
 * Draws a health bar from two small pictures written for the test and checks where its corners
 * land, then checks the hp ratio on plain numbers without a stage.
 */
#include "game/common/hp_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/picture_catalog.h"
#include "tests/framework/sprite_fixture.h"

namespace {

class HpBarTest : public testing_support::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The picture root is static and outlives the test, so the old one is kept here and put back
    // in TearDown.
    oldRoot_ = engine::PictureCatalog::root();
    auto dir = dataDir_ / "images";
    std::filesystem::create_directories(dir / "bars");
    auto svg = [&](const char* name, int w, int h) {
      std::ofstream(dir / "bars" / (std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"><rect width=\""
          << w << "\" height=\"" << h << "\" fill=\"#ff0000\"/></svg>";
    };
    svg("back", 100, 20);
    svg("bar", 80, 10);
    engine::PictureCatalog::SetRoot(dir.string());
  }
  void TearDown() override {
    engine::PictureCatalog::SetRoot(oldRoot_);
    StageFixture::TearDown();
  }
  std::string oldRoot_;
};

TEST_F(HpBarTest, ABarSitsCentredInItsFrameAndShrinksTowardsItsLeftEnd) {
  SetUpStage();
  pexa::Stage::basePath = "elsewhere/";  // the bars load by their whole path whatever the folder
  pexa::Image2D* frame = game::HpBar::Frame(pexa::Stage::stageSp.Get(), "bars/back");
  frame->pos(300, 400);  // its middle
  pexa::Image2D* bar = game::HpBar::Fill(frame, "bars/bar");
  EXPECT_EQ(pexa::Stage::basePath, "elsewhere/");
  pexa::Stage::basePath.clear();
  Frames(1);
  // The 100 wide frame centred on x 300 starts at 250. The 80 x 10 bar shares that middle, so it
  // runs from 300 - 40 = 260 to 340 and its top is 400 - 5 = 395.
  EXPECT_NEAR(frame->globalLuPos().x, 250, 0.5f);
  EXPECT_NEAR(bar->globalLuPos().x, 260, 0.5f);
  EXPECT_NEAR(bar->globalLuPos().y, 395, 0.5f);
  EXPECT_NEAR(bar->globalRdPos().x, 340, 0.5f);
  // With the pivot at 0, a half-full bar would still start at 260 and end at 300.
  EXPECT_EQ(bar->pivotX(), 0) << "scaled about its left end";
}

TEST(HpBarRatioTest, IsTheShareLeftAndZeroWithoutAMaximum) {
  struct Case {
    int32_t hp, maxHp;
    float ratio;
  };
  // 30 / 120 gives 0.25; a maximum of 0 must give 0 and not a division by zero.
  for (const Case& c : {Case{30, 120, 0.25f}, Case{120, 120, 1}, Case{0, 120, 0}, Case{5, 0, 0}})
    EXPECT_FLOAT_EQ(game::HpBar::Ratio(c.hp, c.maxHp), c.ratio) << c.hp << "/" << c.maxHp;
}

}  // namespace
