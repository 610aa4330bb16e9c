// Renders a small scene offscreen (EGL surfaceless, llvmpipe in CI) and checks the pixels
// where things must appear. If EGL cannot start, the test fails: a skipped screenshot test
// would hide a broken renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/font.h"
#include "engine/assets/picture_catalog.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Draws small scenes through the real renderer into a 270 by 480 offscreen surface and judges them
// by single pixels. A test builds its objects, calls Capture to run a frame and copy the image
// into pixels_, then asks At for colours at places found with WorldToScreenPoint, CanvasToScreen
// or plain arithmetic. pixels_ is empty before the first Capture and keeps the old picture after a
// scene change until the next one, so At must follow Capture. Test pictures are written to a
// directory of their own, which becomes the picture catalogue's root for the length of a test.
constexpr int kW = 270, kH = 480;

// Channels run from 0 to 255, held as int so that gtest prints them as numbers and not as
// characters.
struct Rgb {
  int r, g, b;
};

class ScreenshotTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Read before SetRoot replaces it; the root is static, so TearDown has to put it back.
    oldRoot_ = engine::PictureCatalog::root();
    picDir_ = dataDir_ / "images";
    std::filesystem::create_directories(picDir_ / "test");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(picDir_ / "test" / "green.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'>"
           "<rect width='100' height='60' fill='#20c040'/></svg>";
    engine::PictureCatalog::SetRoot(picDir_.string());
    // Drops what was cached under the earlier root, so names are looked up in the new directory.
    engine::PictureCatalog::ClearCache();
    platform_ = std::make_unique<engine::OffscreenPlatform>(kW, kH);
    ASSERT_TRUE(platform_->Init(eng())) << "EGL surfaceless must work here: " << platform_->error();
  }
  void TearDown() override {
    if (platform_) platform_->Shutdown();
    platform_.reset();
    engine::PictureCatalog::SetRoot(oldRoot_);
    engine::PictureCatalog::ClearCache();
    engine::RenderSettings::Reset();
    EngineFixture::TearDown();
  }

  // Runs one frame and replaces pixels_ with its image. The size is checked because At works out
  // its offsets from kW and kH. It returns void, as gtest's ASSERT macros require.
  void Capture() {
    Frames(1);
    int w = 0, h = 0;
    ASSERT_TRUE(platform_->renderer()->ReadPixels(&pixels_, &w, &h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
  }
  // x, y in pixels from the bottom-left, as the engine counts them.
  Rgb At(float x, float y) const {
    // pixels_ starts with the top row, so y is turned over: y = 0 reads row 479 and y = 479 reads
    // row 0. Fractions are cut off. There is no range check, so callers keep x within 0 to 269 and
    // y within 0 to 479.
    int ix = static_cast<int>(x), iy = kH - 1 - static_cast<int>(y);
    // Four bytes a pixel, of which the fourth is left out. For (10, 0) the offset is (479 * 270 +
    // 10) * 4 = 517360.
    const uint8_t* p = &pixels_[(static_cast<size_t>(iy) * kW + ix) * 4];
    return Rgb{p[0], p[1], p[2]};
  }

  std::unique_ptr<engine::OffscreenPlatform> platform_;
  std::vector<uint8_t> pixels_;
  std::filesystem::path picDir_;
  std::string oldRoot_;
};

// Stands ten units back from z = 0. With the default 60 degrees of vertical view, the picture
// reaches 10 * tan(30°) * 270 / 480, about 3.2 units, to each side at that depth, so a mesh
// centred at x = 3 still has its middle in the picture. Move the camera closer and such checks
// would read outside the image.
engine::Camera* AddCamera() {
  engine::GameObject* c = engine::GameObject::Create("Main Camera");
  c->transform().SetPosition(Vec3(0, 2, -10));
  c->transform().SetEulerAngles(Vec3(10, 0, 0));
  return c->AddComponent<engine::Camera>();
}

// The mesh is two units across on each axis, so the pixel at its projected centre lies well inside
// it and not on an antialiased edge.
engine::GameObject* AddMesh(engine::PrimitiveType t, Vec3 pos, Vec4 color, int layer = 0) {
  engine::GameObject* g = engine::GameObject::Create("mesh");
  g->transform().SetPosition(pos);
  g->SetLayer(layer);
  g->AddComponent<engine::MeshRenderer>(t, Vec3(2), color);
  return g;
}

TEST_F(ScreenshotTest, SceneCanvasPictureAndOutlinedChineseText) {
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/forest/forestSkyBox"));
  // A failed load leaves the setting as it was, so this is checked before the sky's colour is
  // judged.
  ASSERT_NE(engine::RenderSettings::skybox, nullptr);
  engine::Camera* cam = AddCamera();
  engine::GameObject* l = engine::GameObject::Create("light");
  l->transform().SetEulerAngles(Vec3(50, 30, 0));
  l->AddComponent<engine::Light>();
  AddMesh(engine::PrimitiveType::Box, Vec3(-2.5f, 1, 0), Vec4(0.9f, 0.15f, 0.1f, 1));
  AddMesh(engine::PrimitiveType::Sphere, Vec3(2.5f, 1, 0), Vec4(0.1f, 0.3f, 0.95f, 1));

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* pic = engine::GameObject::Create("pic", canvas);
  auto* picNode = pic->AddComponent<engine::UiNode>();
  // Canvas positions count from the centre with y upwards, so this is below the middle. The colour
  // is read back at (135, 240 - 150 = 90).
  picNode->localPosition = Vec2(0, -150);
  picNode->size = Vec2(100, 60);
  ASSERT_TRUE(pic->AddComponent<engine::UiImage>()->SetPicture("test/green"));

  engine::GameObject* txt = engine::GameObject::Create("txt", canvas);
  auto* txtNode = txt->AddComponent<engine::UiNode>();
  txtNode->localPosition = Vec2(0, 150);
  auto* text = txt->AddComponent<engine::UiText>();
  std::shared_ptr<engine::Font> font = engine::Font::Load("gameFont");
  ASSERT_NE(font, nullptr);
  text->SetFont(font);
  text->SetFontSize(40);
  text->color = Vec3(1, 1, 1);
  text->outline = true;
  text->outlineColor = Vec3(0, 0, 0);
  text->outlineDistance = Vec2(2, -2);
  text->SetText("开始游戏");
  Capture();

  // The meshes, where the camera maths says they are.
  Vec3 boxPx = cam->WorldToScreenPoint(Vec3(-2.5f, 1, 0));
  Vec3 spherePx = cam->WorldToScreenPoint(Vec3(2.5f, 1, 0));
  Rgb box = At(boxPx.x, boxPx.y), sphere = At(spherePx.x, spherePx.y);
  // Light and shade move the exact values, so wide bounds ask only that the box stays red and the
  // sphere blue.
  EXPECT_GT(box.r, 100);
  EXPECT_LT(box.g, 80);
  EXPECT_LT(box.b, 80);
  EXPECT_GT(sphere.b, 100);
  EXPECT_LT(sphere.r, 80);
  // The sky at the top of the screen is its blue.
  Rgb sky = At(kW / 2, kH - 3);
  // Three rows below the top edge, clear of the meshes and of the text.
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 150);
  // The picture, in its own green.
  Rgb green = At(kW / 2, kH / 2 - 150);
  // Unlike the meshes, the picture must keep its fill #20c040 almost exactly; 6 leaves room for
  // rounding.
  EXPECT_NEAR(green.r, 0x20, 6);
  EXPECT_NEAR(green.g, 0xc0, 6);
  EXPECT_NEAR(green.b, 0x40, 6);
  // The text: white strokes and its black outline inside the text's box.
  engine::UiRect r = txtNode->CanvasBounds();
  // Four full-width characters at size 40 come to about 160, so a width under 100 would mean
  // missing glyphs.
  ASSERT_GT(r.width(), 100);
  int white = 0, black = 0;
  for (float y = r.min.y; y < r.max.y; y += 1)
    for (float x = r.min.x; x < r.max.x; x += 1) {
      // The loop walks the box in canvas units while At takes screen pixels, so each step is
      // converted.
      Vec2 s = engine::Canvas::CanvasToScreen(Vec2(x, y));
      Rgb p = At(s.x, s.y);
      // Glyph edges blend white, black and background; such mixed pixels are counted as neither.
      if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
      if (p.r < 30 && p.g < 30 && p.b < 30) ++black;
    }
  EXPECT_GT(white, 80);
  EXPECT_GT(black, 80);

  // The file as the --screenshot option writes it.
  std::string file = (dataDir_ / "shot.png").string();
  std::string error;
  ASSERT_TRUE(platform_->Screenshot(file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file begins with one non-text byte and then these three letters, hence the + 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(ScreenshotTest, LayerFiveIsDrawnOverTheCanvas) {
  AddCamera();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = engine::GameObject::Create("panel", canvas);
  // The panel covers the whole canvas, so anything drawn before it is hidden.
  panel->AddComponent<engine::UiNode>()->size = Vec2(kW, kH);
  panel->AddComponent<engine::UiImage>()->color = Vec3(1, 1, 1);  // no picture: a flat white panel
  // The two boxes differ in layer as well as colour: the red one in layer 5 must show over the
  // panel, the green one in layer 0 must vanish under it.
  AddMesh(engine::PrimitiveType::Box, Vec3(0, 2, 0), Vec4(0.9f, 0.1f, 0.1f, 1), 5);
  AddMesh(engine::PrimitiveType::Box, Vec3(3, 2, 0), Vec4(0.1f, 0.9f, 0.1f, 1), 0);
  Capture();
  engine::Camera* cam = engine::Camera::main();
  Vec3 red = cam->WorldToScreenPoint(Vec3(0, 2, 0));
  Vec3 hidden = cam->WorldToScreenPoint(Vec3(3, 2, 0));
  EXPECT_GT(At(red.x, red.y).r, 100);
  EXPECT_LT(At(red.x, red.y).g, 80);
  Rgb under = At(hidden.x, hidden.y);  // behind the panel
  // Red and blue are tested because the green box has just 0.1 of each. Its green of 0.9 could
  // pass for the white panel.
  EXPECT_GT(under.r, 240);
  EXPECT_GT(under.b, 240);
}

TEST_F(ScreenshotTest, MaterialPropertiesChangeThePixels) {
  engine::Camera* cam = AddCamera();
  engine::GameObject* ghost = AddMesh(engine::PrimitiveType::Box, Vec3(-2.5f, 1, 0), Vec4(0.1f, 0.1f, 0.9f, 1));
  // The box's own colour is opaque, so the translucency has to come from this alpha of 0.3.
  ghost->GetComponent<engine::MeshRenderer>()->material().SetColor("_MainColor", Vec4(1, 1, 1, 0.3f));
  engine::GameObject* flash = AddMesh(engine::PrimitiveType::Box, Vec3(2.5f, 1, 0), Vec4(0.1f, 0.1f, 0.9f, 1));
  // Full brightness must lift a box with 0.1 red and green to nearly white, above 240 in both.
  flash->GetComponent<engine::MeshRenderer>()->material().SetFloat("_Brightness", 1);
  engine::GameObject* gone = AddMesh(engine::PrimitiveType::Box, Vec3(0, 4, 0), Vec4(0.9f, 0.1f, 0.1f, 1));
  // Slightly over 1, so that a dissolve value anywhere from 0 to 1 falls below the cutoff.
  gone->GetComponent<engine::MeshRenderer>()->material().SetFloat("_Cutoff", 1.01f);
  Capture();
  Vec3 g = cam->WorldToScreenPoint(Vec3(-2.5f, 1, 0));
  Vec3 f = cam->WorldToScreenPoint(Vec3(2.5f, 1, 0));
  Vec3 c = cam->WorldToScreenPoint(Vec3(0, 4, 0));
  Rgb translucent = At(g.x, g.y);
  EXPECT_GT(translucent.g, 60) << "the sky shows through";
  Rgb white = At(f.x, f.y);
  EXPECT_GT(white.r, 240);
  EXPECT_GT(white.g, 240);
  Rgb dissolved = At(c.x, c.y);
  // The box is 0.9 red and 0.1 blue, so blue can lead only where the box is not drawn.
  EXPECT_LT(dissolved.r, dissolved.b) << "a fully dissolved model shows the sky";
}

// A see-through model behind a wall shows through it as a faint light silhouette; a plain one
// stays hidden; in the open the see-through model is drawn as it is, also over the wall's
// silhouette of its own other parts.
TEST_F(ScreenshotTest, SeeThroughModelShowsBehindTheWorldOnly) {
  engine::Camera* cam = AddCamera();
  const Vec4 red(0.9f, 0.1f, 0.1f, 1), wall(0.1f, 0.1f, 0.1f, 1);
  engine::GameObject* hidden = AddMesh(engine::PrimitiveType::Box, Vec3(-2.5f, 1, 2), red);
  hidden->GetComponent<engine::MeshRenderer>()->material().seeThrough = true;
  AddMesh(engine::PrimitiveType::Box, Vec3(2.5f, 1, 2), red);
  for (float x : {-2.5f, 2.5f}) {
    engine::GameObject* w = AddMesh(engine::PrimitiveType::Box, Vec3(x, 1, -2), wall);
    w->transform().SetLocalScale(Vec3(1.6f, 1.6f, 0.2f));
  }
  engine::GameObject* open = AddMesh(engine::PrimitiveType::Box, Vec3(0, 4, 0), red);
  open->GetComponent<engine::MeshRenderer>()->material().seeThrough = true;
  Capture();
  Vec3 a = cam->WorldToScreenPoint(Vec3(-2.5f, 1, 0)), b = cam->WorldToScreenPoint(Vec3(2.5f, 1, 0));
  Vec3 c = cam->WorldToScreenPoint(Vec3(0, 4, 0));
  Rgb shown = At(a.x, a.y), plain = At(b.x, b.y), inOpen = At(c.x, c.y);
  EXPECT_GT(shown.r, 60) << "the silhouette lightens the wall";
  EXPECT_GT(shown.b, 60);
  EXPECT_LT(plain.r, 40) << "a plain model stays behind the wall";
  EXPECT_GT(inOpen.r, 150) << "in the open it is its own red";
  EXPECT_LT(inOpen.b, 60);
}

TEST_F(ScreenshotTest, MissingPictureAndFontDrawNothingAndLogOnce) {
  AddCamera();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* pic = engine::GameObject::Create("pic", canvas);
  pic->AddComponent<engine::UiNode>()->size = Vec2(100, 100);
  // Writing the field goes round SetPicture and its answer, so the missing file comes up while
  // drawing.
  pic->AddComponent<engine::UiImage>()->picture = "test/gone";  // as if the file vanished after loading
  engine::GameObject* txt = engine::GameObject::Create("txt", canvas);
  txt->AddComponent<engine::UiNode>();
  txt->AddComponent<engine::UiText>()->SetText("no font");
  std::vector<std::string> lines;
  engine::LogSink old = engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  Capture();
  // The second frame shows that the missing picture is not logged again. The text without a font
  // logs nothing, so one line is expected in all.
  Capture();
  engine::SetLogSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("test/gone"), std::string::npos);
  // The middle of the screen is where both the 100 by 100 picture and the text would have been.
  Rgb centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.b, centre.r) << "only the sky is there";
}

// A picture fills its node's rectangle whatever the node's size (a full-stage mask drawn from a
// small square), and nothing of other pictures shows at a picture's edges: the exit question had
// thin grey lines beside its panel and buttons where stale atlas pixels bled in.
TEST_F(ScreenshotTest, PicturesFillTheirNodeAndNothingBleedsAtTheirEdges) {
  auto write = [&](const char* name, const char* svg) { std::ofstream(picDir_ / "test" / name) << svg; };
  write("dim.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
        "<rect width='16' height='16' fill='#c02020'/></svg>");
  write("dark.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
        "<rect width='200' height='200' fill='#000000'/></svg>");
  write("pill.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'>"
        "<rect x='10' y='10' width='80' height='40' fill='#20c040'/></svg>");
  engine::PictureCatalog::ClearCache();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto add = [&](const char* name, Vec2 pos, Vec2 size, const char* picture) {
    engine::GameObject* g = engine::GameObject::Create(name, canvas);
    auto* n = g->AddComponent<engine::UiNode>();
    n->localPosition = pos;
    n->size = size;
    auto* img = g->AddComponent<engine::UiImage>();
    if (picture) {
      EXPECT_TRUE(img->SetPicture(picture));
    }
    return n;
  };
  add("white", Vec2(0), Vec2(kW, kH), nullptr);
  // Fill the atlas with black, drop its entries (as when it fills), then draw a picture with
  // transparent margins at a fractional position over white.
  engine::UiNode* dark = add("dark", Vec2(0), Vec2(200, 200), "test/dark");
  Capture();
  platform_->renderer()->canvas().ClearCache();
  dark->gameObject()->SetActive(false);
  engine::UiNode* pill = add("pill", Vec2(-0.25f, 0.25f), Vec2(100, 60), "test/pill");
  Capture();
  std::array<Vec2, 4> cc = pill->CanvasCorners();
  Vec2 lo = engine::Canvas::CanvasToScreen(cc[0]), hi = engine::Canvas::CanvasToScreen(cc[2]);
  int stained = 0;
  for (int y = static_cast<int>(lo.y) - 2; y <= static_cast<int>(hi.y) + 2; ++y)
    for (int x = static_cast<int>(lo.x) - 2; x <= static_cast<int>(hi.x) + 2; ++x) {
      bool inner = x >= lo.x + 8 && x <= hi.x - 8 && y >= lo.y + 8 && y <= hi.y - 8;
      Rgb c = At(x, y);
      if (!inner && std::min({c.r, c.g, c.b}) < 235) ++stained;
    }
  EXPECT_EQ(stained, 0) << "pixels of other pictures around the margins";
  Rgb green = At((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
  EXPECT_GT(green.g, 150);

  pill->gameObject()->SetActive(false);
  add("mask", Vec2(0), Vec2(kW, kH), "test/dim");
  Capture();
  for (Vec2 p : {Vec2(kW / 2, kH - 3), Vec2(kW / 2, 2), Vec2(2, kH / 2), Vec2(kW - 3, kH / 2)}) {
    Rgb c = At(p.x, p.y);
    EXPECT_NEAR(c.r, 0xc0, 6) << p.x << "," << p.y;
    EXPECT_LT(c.g, 40) << p.x << "," << p.y;
  }
}

// A fight's worth of translucent effects (a sphere and a box each, alternating back to front)
// over opaque models takes a call per mesh, and the picture is the one drawn model by model;
// where translucent models overlap, the nearer one still shows on top.
TEST_F(ScreenshotTest, SharedMeshesTakeOneCallAndThePictureStaysTheSame) {
  engine::Camera* cam = AddCamera();
  AddMesh(engine::PrimitiveType::Box, Vec3(0, -1, 4), Vec4(0.4f, 0.7f, 0.3f, 1))->transform().SetLocalScale(Vec3(6, 0.2f, 5));
  for (int i = 0; i < 6; ++i) {
    AddMesh(engine::PrimitiveType::Box, Vec3(-4 + 1.6f * i, 0.5f, 6), Vec4(0.8f, 0.2f * i, 0.3f, 1));
    AddMesh(engine::PrimitiveType::Sphere, Vec3(-3.2f + 1.3f * i, 3, 7), Vec4(0.2f, 0.3f, 0.1f * i, 1));
  }
  auto translucent = [&](engine::PrimitiveType t, Vec3 pos, float size, Vec4 color) {
    AddMesh(t, pos, color)->transform().SetLocalScale(Vec3(size / 2));
  };
  for (int i = 0; i < 10; ++i) {
    Vec3 at(-2.7f + 0.6f * i, 1, 0.1f * i);
    translucent(engine::PrimitiveType::Sphere, at, 0.45f, Vec4(0.9f, 0.9f, 0.1f * i, 0.5f));
    translucent(engine::PrimitiveType::Box, at, 0.3f, Vec4(0.1f * i, 0.5f, 0.9f, 0.6f));
  }
  translucent(engine::PrimitiveType::Box, Vec3(0.3f, 3.5f, 1), 1.4f, Vec4(0.95f, 0.1f, 0.1f, 0.7f));
  translucent(engine::PrimitiveType::Sphere, Vec3(0, 3.5f, -1), 1.0f, Vec4(0.1f, 0.2f, 0.95f, 0.7f));
  AddMesh(engine::PrimitiveType::Box, Vec3(0, 2, -30), Vec4(1, 0, 0, 1));  // behind the camera

  engine::Renderer* r = platform_->renderer();
  r->SetBatching(false);
  Capture();
  std::vector<uint8_t> oneByOne = pixels_;
  engine::Renderer::Stats single = r->stats();
  r->SetBatching(true);
  Capture();
  engine::Renderer::Stats batched = r->stats();

  EXPECT_EQ(single.opaqueDraws, 13);
  EXPECT_EQ(single.transparentDraws, 22);
  EXPECT_EQ(batched.opaqueDraws, 2);
  // The red box behind everything, the spheres, the small boxes: each small box overlaps its
  // sphere, so no box can join the red one.
  EXPECT_EQ(batched.transparentDraws, 3);
  EXPECT_EQ(batched.meshInstances, 35) << "the box behind the camera is not drawn";
  ASSERT_EQ(oneByOne.size(), pixels_.size());
  int differ = 0;
  for (size_t i = 0; i < pixels_.size(); ++i) differ += std::abs(oneByOne[i] - pixels_[i]) > 1;
  EXPECT_EQ(differ, 0);
  Vec3 front = cam->WorldToScreenPoint(Vec3(0.1f, 3.5f, -1));
  Rgb overlap = At(front.x, front.y);
  EXPECT_GT(overlap.b, overlap.r + 60) << "the blue sphere is nearer than the red box";
}

// Copies of an effect stacked on one spot are all at one depth: they take a call per mesh,
// and each copy's parts keep their order (the box, its second part, stays on top).
TEST_F(ScreenshotTest, StackedEffectsShareCallsAndKeepTheOrderOfTheirParts) {
  engine::Camera* cam = AddCamera();
  AddMesh(engine::PrimitiveType::Box, Vec3(3, 0, 5), Vec4(0.5f, 0.5f, 0.5f, 1));  // the box mesh comes first
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* spark = engine::GameObject::Create("spark");
    spark->transform().SetPosition(Vec3(0, 2, 0));
    for (auto [type, color] : {std::pair{engine::PrimitiveType::Sphere, Vec4(0.1f, 0.2f, 0.95f, 0.6f)},
                               std::pair{engine::PrimitiveType::Box, Vec4(0.95f, 0.1f, 0.1f, 0.6f)}}) {
      engine::GameObject* part = engine::GameObject::Create("part", spark);
      part->AddComponent<engine::MeshRenderer>(type, Vec3(type == engine::PrimitiveType::Box ? 0.8f : 1.0f), color);
    }
  }
  Capture();
  EXPECT_EQ(platform_->renderer()->stats().transparentDraws, 2);
  Vec3 c = cam->WorldToScreenPoint(Vec3(0, 2, 0));
  Rgb centre = At(c.x, c.y);
  EXPECT_GT(centre.r, centre.b + 60) << "the boxes are drawn over the spheres";
}

}  // namespace

// What the renderer worked out for a mesh is kept from frame to frame: every change to the
// mesh, its material or an ancestor's pose must show in the next frame.
TEST_F(ScreenshotTest, KeptDrawsFollowEveryChangeOfTheMesh) {
  engine::Camera* cam = AddCamera();
  engine::GameObject* holder = engine::GameObject::Create("holder");
  holder->transform().SetPosition(Vec3(-2, 1, 5));
  engine::GameObject* box = engine::GameObject::Create("box", holder);
  auto* mr = box->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, Vec3(2), Vec4(0.9f, 0.1f, 0.1f, 1));
  auto red = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; };
  auto blue = [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; };
  auto at = [&](Vec3 world) {
    Vec3 s = cam->WorldToScreenPoint(world);
    return At(s.x, s.y);
  };
  Capture();
  ASSERT_TRUE(red(at(Vec3(-2, 1, 5))));
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shows;
  } cases[] = {
      {"the parent moves", [&] { holder->transform().SetPosition(Vec3(2, 1, 5)); },
       [&] { return red(at(Vec3(2, 1, 5))) && !red(at(Vec3(-2, 1, 5))); }},
      {"the material turns blue", [&] { mr->material().SetColor(Vec4(0.1f, 0.1f, 0.9f, 1)); },
       [&] { return blue(at(Vec3(2, 1, 5))); }},
      {"the mesh shrinks", [&] { mr->size = Vec3(0.6f); },
       [&] { return blue(at(Vec3(2, 1, 5))) && !blue(at(Vec3(2.8f, 1.8f, 5))); }},
      {"the mesh becomes a sphere", [&] { mr->size = Vec3(2), mr->primitive = engine::PrimitiveType::Sphere; },
       [&] { return blue(at(Vec3(2, 1, 5))) && !blue(at(Vec3(2.9f, 1.9f, 4))); }},
      {"the material becomes see-through", [&] { mr->material().SetColor(Vec4(0.1f, 0.1f, 0.9f, 0.001f)); },
       [&] { return !blue(at(Vec3(2, 1, 5))); }},
      {"it is opaque again and its parent turns it away", [&] {
         mr->material().SetColor(Vec4(0.1f, 0.1f, 0.9f, 1));
         holder->transform().SetEulerAngles(Vec3(0, 0, 0));
         box->transform().SetLocalPosition(Vec3(0, 0, -30));  // behind the camera
       },
       [&] { return !blue(at(Vec3(2, 1, 5))); }},
      {"it comes back and its parent is switched off", [&] {
         box->transform().SetLocalPosition(Vec3(0));
         holder->SetActive(false);
       },
       [&] { return !blue(at(Vec3(2, 1, 5))); }},
      {"its parent is switched on", [&] { holder->SetActive(true); }, [&] { return blue(at(Vec3(2, 1, 5))); }},
  };
  for (const Case& c : cases) {
    c.change();
    Capture();
    EXPECT_TRUE(c.shows()) << c.what;
  }
}

// A scene that stands still is shown from a kept copy of its picture: the copy must be the
// picture drawing gives, and any change to the scene must be drawn in the very next frame.
TEST_F(ScreenshotTest, AStillSceneIsShownFromItsCopyUntilAnythingInItChanges) {
  engine::Camera* cam = AddCamera();
  engine::GameObject* box = AddMesh(engine::PrimitiveType::Box, Vec3(-2, 1, 5), Vec4(0.9f, 0.1f, 0.1f, 1));
  engine::GameObject* ball = AddMesh(engine::PrimitiveType::Sphere, Vec3(2, 1, 6), Vec4(0.2f, 0.3f, 0.9f, 1));
  engine::GameObject* glass = AddMesh(engine::PrimitiveType::Sphere, Vec3(0, 2, 3), Vec4(0.9f, 0.9f, 0.2f, 0.5f));
  engine::GameObject* beam = engine::GameObject::Create("beam");
  auto* line = beam->AddComponent<engine::LineRenderer>();
  line->SetPositions({Vec3(-3, 0, 4), Vec3(3, 3, 4)});
  line->startWidth = line->endWidth = 0.3f;
  engine::GameObject* lamp = engine::GameObject::Create("lamp");
  auto* light = lamp->AddComponent<engine::Light>();
  lamp->transform().SetEulerAngles(Vec3(50, -30, 0));
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/forest/forestSkyBox"));
  engine::Renderer* r = platform_->renderer();

  // The picture drawn afresh (keeping off), then the frames after it with keeping on.
  auto drawn = [&] {
    r->SetSceneKeeping(false);
    Capture();
    r->SetSceneKeeping(true);
    return pixels_;
  };
  std::vector<uint8_t> fresh = drawn();
  Capture();
  Capture();
  EXPECT_FALSE(r->stats().sceneKept) << "the second frame of a still scene draws into the copy";
  EXPECT_EQ(pixels_, fresh);
  Capture();
  EXPECT_TRUE(r->stats().sceneKept);
  EXPECT_EQ(pixels_, fresh) << "the kept copy is the drawn picture";

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a mesh moves", [&] { box->transform().SetPosition(Vec3(-1, 1, 5)); }},
      {"a colour changes", [&] { ball->GetComponent<engine::MeshRenderer>()->material().SetColor(Vec4(0.1f, 0.8f, 0.2f, 1)); }},
      {"a blended mesh fades", [&] { glass->GetComponent<engine::MeshRenderer>()->material().SetColor(Vec4(0.9f, 0.9f, 0.2f, 0.2f)); }},
      {"a mesh is switched off", [&] { ball->SetActive(false); }},
      {"the camera turns", [&] { cam->transform().SetEulerAngles(Vec3(12, 3, 0)); }},
      {"the camera jolts", [&] { cam->drawOffset = Vec3(0.2f, 0.1f, 0); }},
      {"the line bends", [&] { line->SetPositions({Vec3(-3, 0, 4), Vec3(3, 1, 4)}); }},
      {"the light dims", [&] { light->intensity = 0.5f; }},
      {"the fog comes", [&] {
         engine::RenderSettings::fog = true;
         engine::RenderSettings::fogStartDistance = 2;
         engine::RenderSettings::fogEndDistance = 20;
       }},
      {"the sky changes", [&] { engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/desert/desertSkyBox")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> before = pixels_;
    c.change();
    Capture();
    EXPECT_FALSE(r->stats().sceneKept);
    std::vector<uint8_t> next = pixels_;
    EXPECT_NE(next, before) << "the change shows";
    EXPECT_EQ(next, drawn()) << "as drawing it afresh gives";
    Capture();
    Capture();
    EXPECT_TRUE(r->stats().sceneKept);
    EXPECT_EQ(pixels_, next);
  }
}

// A flat picture stretched over the screen is drawn from a swatch of its colour, not from a
// raster of the screen's size: it must come out as the same picture drawn small (rasterised
// at its size) does, with the node's colour and alpha applied.
TEST_F(ScreenshotTest, AStretchedFlatPictureKeepsItsColourAndAlpha) {
  struct Case {
    const char* fill;
    float opacity;
    Vec3 tint;
    float alpha;
  };
  const Case cases[] = {
      {"#0b1420", 0.72f, Vec3(1), 1.0f},            // the game's dimming mask
      {"#c02020", 1.0f, Vec3(1), 1.0f},             // opaque
      {"#20c040", 0.5f, Vec3(1, 0.5f, 1), 0.6f},    // tinted, fading
  };
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto add = [&](const char* name, Vec2 size, const char* picture) {
    engine::GameObject* g = engine::GameObject::Create(name, canvas);
    auto* n = g->AddComponent<engine::UiNode>();
    n->size = size;
    auto* img = g->AddComponent<engine::UiImage>();
    if (picture) {
      EXPECT_TRUE(img->SetPicture(picture));
    }
    return img;
  };
  add("white", Vec2(kW, kH), nullptr);
  int index = 0;
  for (const Case& c : cases) {
    std::string name = "flat" + std::to_string(index++);
    std::ofstream(picDir_ / "test" / (name + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'><rect width='16' "
           "height='16' fill='"
        << c.fill << "' fill-opacity='" << c.opacity << "'/></svg>";
    engine::PictureCatalog::ClearCache();
    std::string picture = "test/" + name;
    engine::UiImage* full = add("full", Vec2(kW, kH), picture.c_str());
    engine::UiImage* small = add("small", Vec2(120, 120), picture.c_str());
    for (engine::UiImage* img : {full, small}) {
      img->color = c.tint;
      img->alpha = c.alpha;
    }
    small->gameObject()->SetActive(false);
    Capture();
    Rgb stretched = At(3, 3), centre = At(kW / 2, kH / 2), corner = At(kW - 2, kH - 2);
    full->gameObject()->SetActive(false);
    small->gameObject()->SetActive(true);
    Capture();
    Rgb drawnSmall = At(kW / 2, kH / 2);
    unsigned v = std::stoul(c.fill + 1, nullptr, 16);
    int fill[3] = {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    float a = c.opacity * c.alpha;
    for (int ch = 0; ch < 3; ++ch) {
      int got[] = {stretched.r, stretched.g, stretched.b};
      int mid[] = {centre.r, centre.g, centre.b};
      int end[] = {corner.r, corner.g, corner.b};
      int ref[] = {drawnSmall.r, drawnSmall.g, drawnSmall.b};
      float expect = fill[ch] * c.tint[ch] * a + 255.0f * (1 - a);
      EXPECT_NEAR(got[ch], expect, 3) << c.fill << " channel " << ch;
      EXPECT_EQ(got[ch], ref[ch]) << c.fill << " channel " << ch << ": stretched and small differ";
      EXPECT_EQ(mid[ch], got[ch]) << c.fill << " channel " << ch;
      EXPECT_EQ(end[ch], got[ch]) << c.fill << " channel " << ch;
    }
    engine::Destroy(full->gameObject());
    engine::Destroy(small->gameObject());
  }
}

// A switch of the pictures' language shows the other language's file at the next frame, for a
// picture on the atlas, one with a texture of its own and a flat one stretched over a large node,
// without anyone asking the renderer; a picture both languages share is not rasterised again.
TEST_F(ScreenshotTest, ALanguageSwitchRedrawsThePicturesWhoseFileChanged) {
  const std::filesystem::path enDir = dataDir_ / "images-en" / "test";
  std::filesystem::create_directories(enDir);
  auto write = [](const std::filesystem::path& file, int w, int h, const char* fill) {
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
                        << "'><rect width='" << w << "' height='" << h << "' fill='" << fill << "'/></svg>";
  };
  struct Case {
    const char* name;
    Vec2 pos, size;
    int w, h;  // native size
    bool english;
  };
  const Case cases[] = {
      {"flat", Vec2(0), Vec2(kW, kH), 16, 16, true},             // a swatch, under the others
      {"word", Vec2(-70, 150), Vec2(100, 60), 100, 60, true},    // on the atlas
      {"big", Vec2(0, -60), Vec2(260, 280), 260, 280, true},     // a texture of its own
      {"plain", Vec2(60, 150), Vec2(60, 40), 60, 40, false},     // shared
  };
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  std::vector<engine::UiNode*> nodes;
  for (const Case& c : cases) {
    write(picDir_ / "test" / (std::string(c.name) + ".svg"), c.w, c.h, c.english ? "#e02020" : "#2040e0");
    if (c.english) write(enDir / (std::string(c.name) + ".svg"), c.w, c.h, "#20c040");
    engine::GameObject* g = engine::GameObject::Create(c.name, canvas);
    auto* n = g->AddComponent<engine::UiNode>();
    n->localPosition = c.pos;
    n->size = c.size;
    EXPECT_TRUE(g->AddComponent<engine::UiImage>()->SetPicture(std::string("test/") + c.name));
    nodes.push_back(n);
  }
  auto colours = [&] {
    Capture();
    std::vector<std::string> out;
    for (engine::UiNode* n : nodes) {
      std::array<Vec2, 4> cc = n->CanvasCorners();
      Vec2 lo = engine::Canvas::CanvasToScreen(cc[0]), hi = engine::Canvas::CanvasToScreen(cc[2]);
      // The full-screen one is looked at in a corner no other covers.
      Rgb c = n == nodes.front() ? At(3, 3) : At((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
      out.push_back(c.r > 150 && c.g < 80 ? "red" : c.g > 150 && c.r < 80 ? "green" : c.b > 150 ? "blue" : "?");
    }
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(colours(), (V{"red", "red", "red", "blue"}));
  const int rasters = platform_->renderer()->canvas().rasterCount();
  engine::PictureCatalog::SetLanguage("en");
  EXPECT_EQ(colours(), (V{"green", "green", "green", "blue"}));
  // The word, the big one and the swatch: the shared picture kept its raster.
  EXPECT_EQ(platform_->renderer()->canvas().rasterCount(), rasters + 3);
  engine::PictureCatalog::SetLanguage("zh");
  EXPECT_EQ(colours(), (V{"red", "red", "red", "blue"}));
}
