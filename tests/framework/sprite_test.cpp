/*
 * Drives 2D nodes on a live stage: placement and sizing first, then pictures and text, then
 * pointer events, and last timers and tweenable fields. A test calls SetUpStage before it makes
 * nodes, because the fixture leaves the screen size to it. Positions are in stage units, which at
 * a 1080 px wide screen are 1.44 pixels each. In the pointer tests a tap becomes a press and a
 * release with a frame run after each, the handlers write words to a Recorder, and the order of
 * the log is what gets compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/assets/picture_catalog.h"
#include "engine/audio/audio_device.h"
#include "engine/core/fields.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_text.h"
#include "tests/framework/sprite_fixture.h"

namespace {

using pexa::Event;
using pexa::Image2D;
using pexa::Stage;
using pexa::Text2D;

class SpriteTest : public testing_support::StageFixture {
 protected:
  // The base SetUp has to run first, as dataDir_ comes from it. The picture root is global, so the
  // old one is saved before it is replaced and TearDown puts it back.
  void SetUp() override {
    StageFixture::SetUp();
    oldRoot_ = engine::PictureCatalog::root();
    auto dir = dataDir_ / "images";
    std::filesystem::create_directories(dir / "test");
    // Writes a picture whose native size is exactly w by h.
    auto svg = [&](const char* name, int w, int h) {
      std::ofstream(dir / "test" / (std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"><rect width=\""
          << w << "\" height=\"" << h << "\" fill=\"#ff0000\"/></svg>";
    };
    // The two pictures differ in both size and aspect ratio, so a node that wrongly takes over the
    // second one's size is noticed.
    svg("btn", 200, 80);
    svg("icon", 64, 32);
    engine::PictureCatalog::SetRoot(dir.string());
  }
  void TearDown() override {
    engine::PictureCatalog::SetRoot(oldRoot_);
    StageFixture::TearDown();
  }
  // Gives a sized node with no picture and no parent; the test adds it to the stage if it needs to
  // be seen or hit.
  Image2D* Box(float w, float h) {
    Image2D* img = Image2D::Create();
    img->width(w);
    img->height(h);
    return img;
  }
  std::string oldRoot_;
};

TEST_F(SpriteTest, AddChildResetsPositionScaleAndRotation) {
  SetUpStage();
  Image2D* parent = Box(300, 300);
  Stage::AddChild(parent);
  parent->pos(100, 200);
  Image2D* child = Box(50, 50);
  // Position, scale and rotation are set to values other than the defaults, or the reset done by
  // AddChild could not be told from doing nothing.
  child->pos(40, 60);
  child->Scale(2, 3);
  child->rotation(30);
  parent->AddChild(child);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_FLOAT_EQ(child->x(), 0);
  EXPECT_FLOAT_EQ(child->y(), 0);
  EXPECT_FLOAT_EQ(child->scaleX(), 1);
  EXPECT_FLOAT_EQ(child->rotation(), 0);
  // The child's own position is now 0, 0, so it sits at its parent's 100, 200.
  EXPECT_NEAR(child->globalX(), 100, 1e-3);
  EXPECT_NEAR(child->globalY(), 200, 1e-3);
  // A node cannot go inside its own child.
  child->AddChild(parent);
  // The refused call changes neither link: the parent stays under the stage and the child under
  // the parent.
  EXPECT_EQ(parent->parent(), Stage::stageSp.Get());
  EXPECT_EQ(child->parent(), parent);
}

TEST_F(SpriteTest, CentredNodeIsCentredOnAnyAspectRatio) {
  const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2340}, {720, 1280}, {1536, 2048}};
  for (auto [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SetUpStage(w, h);
    Image2D* img = Box(200, 100);
    img->MiddlePivot();
    Stage::AddChild(img);
    img->pos(Stage::width() / 2, Stage::height() / 2);
    // Canvas bounds are in pixels with the origin at the screen centre, so a centred node is
    // expected at 0, 0. On the 1080 x 1920 screen its 200 units become 288 pixels.
    engine::UiRect r = img->node()->CanvasBounds();
    EXPECT_NEAR(r.center().x, 0, 0.01);
    EXPECT_NEAR(r.center().y, 0, 0.01);
    EXPECT_NEAR(r.width(), 200 * Stage::designRatio, 0.01);
    engine::Destroy(canvas_);
    // Destruction is not finished at once; the frame lets the old canvas go before the next screen
    // gets its own.
    Frames(1);
  }
}

TEST_F(SpriteTest, ParentSizeChangeKeepsChildrenAtTheirOffsetsFromTheTopLeft) {
  SetUpStage();
  Image2D* parent = Box(200, 200);
  parent->MiddlePivot();
  Stage::AddChild(parent);
  parent->pos(375, 600);
  Image2D* child = Box(20, 20);
  parent->AddChild(child);
  child->pos(30, 40);
  // The pivot is in the middle, so a resize moves the top left corner: at width 400 it lies 200
  // left of the pivot, at width 0 right on it. The child is therefore measured from the corner.
  // The zero size would expose an offset stored as a share of the parent's size.
  for (float w : {400.0f, 80.0f, 0.0f}) {
    parent->width(w);
    parent->height(w * 2);
    engine::Vec2 lu = parent->globalLuPos();
    EXPECT_NEAR(child->globalX() - lu.x, 30, 1e-3) << w;
    EXPECT_NEAR(child->globalY() - lu.y, 40, 1e-3) << w;
  }
}

TEST_F(SpriteTest, FirstPictureSetsSizeAndASecondKeepsIt) {
  SetUpStage();
  // The base path goes in front of the names passed to loadImage: "btn" is stored as "test/btn".
  Stage::SetImgBasePath("test/");
  Image2D* img = Image2D::Create();
  // A new image is transparent, and its first picture turns alpha to 1.
  EXPECT_FLOAT_EQ(img->alpha(), 0);
  img->loadImage("btn");
  EXPECT_FLOAT_EQ(img->width(), 200);
  EXPECT_FLOAT_EQ(img->height(), 80);
  EXPECT_FLOAT_EQ(img->alpha(), 1);
  EXPECT_EQ(img->imgCom()->picture, "test/btn");
  img->loadImage("icon");
  EXPECT_FLOAT_EQ(img->width(), 200);
  EXPECT_FLOAT_EQ(img->height(), 80);
  EXPECT_EQ(img->imgCom()->picture, "test/icon");
  // The drawable's native size follows the new picture while the node keeps its 200 x 80 box.
  EXPECT_FLOAT_EQ(img->imgCom()->nativeSize.x, 64);
  // A missing picture leaves the node as it was.
  img->loadImage("missing");
  EXPECT_EQ(img->imgCom()->picture, "test/icon");
  EXPECT_FLOAT_EQ(img->width(), 200);
}

TEST_F(SpriteTest, RatioSetKeepsAspectRatio) {
  SetUpStage();
  Image2D* a = Box(100, 50);
  // Doubling the width from 100 to 200 doubles the height from 50 to 100. The flag says whether
  // the pivot moves to the middle; false leaves it at 0.
  a->RatioSetWidth(200, false);
  EXPECT_FLOAT_EQ(a->width(), 200);
  EXPECT_FLOAT_EQ(a->height(), 100);
  EXPECT_FLOAT_EQ(a->pivotX(), 0);
  // 25 is a quarter of the present height of 100, so the width goes from 200 to 50.
  a->RatioSetHeight(25, true);
  EXPECT_FLOAT_EQ(a->width(), 50);
  EXPECT_FLOAT_EQ(a->height(), 25);
  EXPECT_FLOAT_EQ(a->pivotX(), 0.5f);
  // An empty node has no ratio: the other side stays, nothing becomes infinite.
  Image2D* empty = Box(0, 0);
  empty->RatioSetWidth(100, false);
  EXPECT_FLOAT_EQ(empty->width(), 100);
  EXPECT_FLOAT_EQ(empty->height(), 0);
  // The height is still 0 here, so there is no factor to apply and the width stays at 100.
  empty->RatioSetHeight(30, false);
  EXPECT_FLOAT_EQ(empty->width(), 100);
  EXPECT_FLOAT_EQ(empty->height(), 30);
}

TEST_F(SpriteTest, FontSizeTruncatesBothWays) {
  SetUpStage(1080, 1920);
  Stage::SetDefaultFont("gameFont");
  Text2D* t = Text2D::Create();
  t->fontSize(30);
  // 30 x 1.44 = 43.2, cut to 43 whole pixels. Reading cuts again, so a size that is read and
  // written back shrinks: 29 x 1.44 = 41.76 would be stored as 41.
  EXPECT_EQ(t->txtCom()->fontSize(), 43);
  EXPECT_EQ(t->fontSize(), 29);  // 43 / 1.44 = 29.86
  t->text("开始游戏");
  // Pixel metrics of the real font, back in design units.
  EXPECT_NEAR(t->width(), t->txtCom()->preferredWidth() / 1.44f, 1e-3);
  // Four ideographs at about 29.9 units each; 25 leaves slack for the font's metrics.
  EXPECT_GT(t->width(), 4 * 25);
  EXPECT_GT(t->height(), 25);
  EXPECT_FLOAT_EQ(t->rdPos().x, t->width());
}

TEST_F(SpriteTest, TextOptionsReachTheDrawable) {
  SetUpStage();
  Stage::SetDefaultFont("gameFont");
  Text2D* t = Text2D::Create();
  t->text("a b c d e f g h i j k l m n o p");
  float oneLine = t->height();
  t->maxWidth(60);
  EXPECT_GT(t->height(), oneLine * 2);
  EXPECT_LE(t->width(), 60.01f);
  EXPECT_EQ(t->strokeColor(), "");
  t->strokeColor("#FF0000");  // ignored without an outline
  EXPECT_EQ(t->strokeColor(), "");
  t->stroke(2);
  t->strokeColor("#00ff00");
  // Colours read back in upper case and without the leading #.
  EXPECT_EQ(t->strokeColor(), "00FF00");
  // The stroke goes to the drawable unscaled, unlike the font size, which is multiplied by 1.44.
  EXPECT_EQ(t->txtCom()->outlineDistance, engine::Vec2(2, -2));
  t->stroke(0);
  EXPECT_FALSE(t->txtCom()->outline);
  t->alignment(4);
  EXPECT_EQ(t->alignment(), 4);
  t->alignment(12);  // not an anchor
  EXPECT_EQ(t->alignment(), 4);
  // The colour is put into the tag as given, with its # and lower case kept.
  EXPECT_EQ(Text2D::GetColorStr("#feb376", "9"), "<color=#feb376>9</color>");
}

// Whatever a text went through (a wrap width set and lifted, a fixed height lifted, its node
// stretched from outside, the same option asked again), its box is that of a text made with
// its final options at once.
TEST_F(SpriteTest, ATextsBoxIsItsOwnAfterAnyRouteOfChanges) {
  SetUpStage();
  Stage::SetDefaultFont("gameFont");
  const std::string words = "a b c d e f g h i j k l m n o p";
  struct Case {
    const char* route;
    std::function<void(Text2D*)> go;
  };
  // -1 lifts a limit. The stretched cases write the node's size behind the text's back, then set a
  // value it already has: a setter that returned early on an unchanged value would leave the box
  // at 999 x 3.
  const std::vector<Case> cases = {
      {"wrapped, then free", [](Text2D* t) { t->maxWidth(60); t->maxWidth(-1); }},
      {"a fixed height, then free", [](Text2D* t) { t->maxHeight(10); t->maxHeight(-1); }},
      {"stretched, then the same words again", [&words](Text2D* t) {
         t->node()->size = engine::Vec2(999, 3);
         t->text(words);
       }},
      {"stretched, then the same weight", [](Text2D* t) {
         t->node()->size.x = 1;
         t->isBold(t->isBold());
       }},
  };
  // The reference text: it gets its final options once and is not touched again.
  Text2D* plain = Text2D::Create();
  plain->fontSize(30);
  plain->text(words);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Text2D* t = Text2D::Create();
    t->fontSize(30);
    t->text(words);
    c.go(t);
    EXPECT_EQ(t->node()->size, plain->node()->size);
    EXPECT_FLOAT_EQ(t->width(), plain->width());
    EXPECT_FLOAT_EQ(t->height(), plain->height());
  }
}

TEST_F(SpriteTest, ColourAndAlphaAreIndependent) {
  SetUpStage();
  Image2D* img = Box(10, 10);
  img->alpha(0.5f);
  img->color("#925b1c");
  EXPECT_EQ(img->color(), "925B1C");
  EXPECT_FLOAT_EQ(img->alpha(), 0.5f);
  img->color("not a colour");
  // A string that is no colour gives black; it does not keep the previous colour.
  EXPECT_EQ(img->color(), "000000");
  img->alpha(1);
  EXPECT_EQ(img->color(), "000000");
}

// A node that reports clicks, downs and ups in order.
struct Recorder {
  std::vector<std::string> log;
  // The returned handler holds a pointer to this recorder, so the recorder must stay in place for
  // as long as the handler can be called.
  pexa::EventFun Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(SpriteTest, OnPlaysTheButtonSoundAndAddClickFunDoesNot) {
  SetUpStage();
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "btnClick";
  // Silence is enough, since the test only asks which effects are active.
  clip->samples.assign(44100, 0);
  pexa::SoundMgr::clipDic["btnClick"] = clip;
  pexa::SoundMgr::SetBtnClickSoundName("btnClick");
  Recorder rec;
  Image2D* withOn = Box(100, 100);
  Image2D* withFun = Box(100, 100);
  Stage::AddChild(withOn);
  Stage::AddChild(withFun);
  withOn->pos(0, 0);
  withFun->pos(300, 0);
  withOn->on(Event::click, rec.Note("on"));
  withOn->on(Event::click, rec.Note("second on"));  // ignored
  withFun->AddClickFun(rec.Note("first fun"));
  withFun->AddClickFun(rec.Note("fun"));  // replaces the first

  // The plain click function is tapped first, while no button sound has been started, so an empty
  // effect list proves that it plays none.
  Tap(350, 50);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"fun"}));
  EXPECT_TRUE(engine::AudioDevice::Get().ActiveEffects().empty());
  Tap(50, 50);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"fun", "on"}));
  EXPECT_EQ(engine::AudioDevice::Get().ActiveEffects(), (std::vector<std::string>{"btnClick"}));

  // off, then on again, replaces the handler.
  withOn->off(Event::click);
  withOn->on(Event::click, rec.Note("replaced"));
  Tap(50, 50);
  EXPECT_EQ(rec.log.back(), "replaced");
}

TEST_F(SpriteTest, PopupRootBlocksWhatIsBeneathAndPlainNodesDoNot) {
  SetUpStage();
  Recorder rec;
  Image2D* button = Box(200, 100);
  Stage::AddChild(button);
  button->pos(100, 100);
  button->on(Event::click, rec.Note("button"));
  // Nodes without handlers (an empty full-stage root, a picture, a text) let the pointer through.
  Image2D* layer = Box(750, Stage::height());
  Stage::AddChild(layer);
  Image2D* picture = Box(750, 500);
  // Being opaque does not make a picture catch the pointer; this one covers the button and still
  // lets the tap through.
  picture->alpha(1);
  Stage::AddChild(picture);
  Text2D* label = Text2D::Create();
  Stage::AddChild(label);
  label->text("Hello over the button");
  label->pos(100, 120);
  // 150, 150 lies inside the button and beneath the layer and the picture, which were added after
  // it.
  Tap(150, 150);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"button"}));

  Image2D* popup = Box(750, Stage::height());
  Stage::AddChild(popup);
  // This alone makes the popup take the pointer, with no handler set: the tap below is swallowed.
  // Hiding the popup opens the way to the button again.
  popup->mouseEnable(true);
  Tap(150, 150);
  EXPECT_EQ(rec.log.size(), 1u);
  popup->visible(false);
  Tap(150, 150);
  EXPECT_EQ(rec.log.size(), 2u);
}

TEST_F(SpriteTest, PointerEventsFollowThePress) {
  SetUpStage();
  Recorder rec;
  Image2D* a = Box(200, 200);
  Image2D* b = Box(200, 200);
  Stage::AddChild(a);
  Stage::AddChild(b);
  b->pos(400, 0);
  a->on(Event::mouseDown, rec.Note("down"));
  a->on(Event::mouseMove, rec.Note("move"));
  a->on(Event::mouseUp, rec.Note("up"));
  a->on(Event::mouseOut, rec.Note("out"));
  a->on(Event::click, rec.Note("click"));
  b->on(Event::click, rec.Note("b click"));
  // Press on a, drag over b, release there: the moves, the leave and the release go to a;
  // nobody clicks.
  Down(100, 100);
  EXPECT_TRUE(a->gameobject()->GetComponent<engine::UiButton>()->pressed());
  Move(150, 100);
  Move(500, 100);
  EXPECT_FALSE(a->gameobject()->GetComponent<engine::UiButton>()->pressed());
  Up(500, 100);
  // The second move, already over b, still goes to a and comes before the leave. The press stays
  // with the node it began on until the release, so b gets no click either.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "move", "move", "out", "up"}));
  rec.log.clear();
  // Back inside before the release: a click.
  Down(100, 100);
  Move(500, 100);
  Move(100, 100);
  Up(100, 100);
  // Coming back inside is reported only as a move. The click follows the release, an order the
  // next tests rely on too.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "move", "out", "move", "up", "click"}));
}

TEST_F(SpriteTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  SetUpStage();
  Recorder rec;
  Image2D* card = Box(300, 300);
  Stage::AddChild(card);
  card->on(Event::click, rec.Note("card"));
  card->on(Event::mouseDown, rec.Note("card down"));
  Image2D* icon = Box(100, 100);
  card->AddChild(icon);
  icon->pos(50, 50);
  icon->mouseEnable(true);  // hit-testable, but no handler of its own
  icon->on(Event::mouseUp, rec.Note("icon up"));
  Tap(80, 80);
  // The handler is looked up separately for each kind of event. The icon is hit, but only its
  // release handler exists, so the press and the click go on to the card, and the click still
  // comes although the icon took the release.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"card down", "icon up", "card"}));
}

TEST_F(SpriteTest, HandlerMayDestroyItsOwnNode) {
  SetUpStage();
  // The reference empties itself when the node is gone, so the check below can ask without
  // touching a freed object.
  engine::Ref<Image2D> btn = Box(100, 100);
  Stage::AddChild(btn.Get());
  int clicks = 0;
  // The release is handled before the click, so the node is already destroyed when its click would
  // be due.
  btn->on(Event::mouseUp, [&] { btn->Destroy(); });
  btn->on(Event::click, [&] { ++clicks; });
  Tap(50, 50);
  Frames(1);
  EXPECT_FALSE(btn);
  EXPECT_EQ(clicks, 0);  // destroyed before the click would go out
  // Nothing is left at this spot; the tap checks that no stale press or hit target is followed.
  Tap(50, 50);
}

TEST_F(SpriteTest, TimersBoundToANodeEndWithIt) {
  SetUpStage();
  Image2D* img = Box(10, 10);
  int calls = 0;
  // The second argument ties the timer to the node's object, which is what ends it; nothing here
  // cancels it by hand.
  pexa::Timer::FrameLoop(1, img->gameobject(), [&](const pexa::TimerData&) { ++calls; });
  Frames(2);
  EXPECT_GT(calls, 0);
  img->Destroy();
  // The count is taken after this frame, so a call made while the destruction goes through is not
  // held against the timer.
  Frames(1);
  int before = calls;
  Frames(3);
  EXPECT_EQ(calls, before);
}

TEST_F(SpriteTest, TweenableMembersAreRegisteredByName) {
  SetUpStage();
  Image2D* img = Box(10, 10);
  // typeid on the dereferenced pointer gives the object's dynamic type, the key under which the
  // fields are looked up.
  const engine::FieldTable* table = engine::FieldRegistry::Find(typeid(*img));
  ASSERT_NE(table, nullptr);
  for (const char* name : {"x", "y", "width", "height", "scaleX", "scaleY", "scaleVec", "posVec", "alpha", "rotation"})
    EXPECT_NE(table->Find(name), nullptr) << name;
  table->Find("x")->set(img, engine::FieldValue(42.0f));
  // Set after "x" on purpose: reading 3 instead of 42 shows that posVec writes the same position.
  table->Find("posVec")->set(img, engine::FieldValue(engine::Vec2(3, 4)));
  table->Find("alpha")->set(img, engine::FieldValue(0.25f));
  EXPECT_FLOAT_EQ(img->x(), 3);
  EXPECT_FLOAT_EQ(img->y(), 4);
  // std::get throws if the getter hands back another type, so this also checks that alpha is read
  // as a float.
  EXPECT_FLOAT_EQ(std::get<float>(table->Find("alpha")->get(img)), 0.25f);
}

}  // namespace
