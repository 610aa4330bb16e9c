// What a player sees of a combat at 540 x 960: each model is rendered where it stands in a
// fight, on a theme's combat floor under that theme's sky, seen from the combat camera, and
// compared with the same frame without it. The pixels that changed are the model as seen: their
// extent is its size on screen, their mean luminance against the floor's under them its
// contrast. The figures are printed for every model; the aims are asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "game/common/resource_mgr.h"
#include "game/flow/shell_reset.h"
#include "game/level/game_config.h"
#include "game/level/json_cfg.h"
#include "game/player/player_control_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;
using game::GameConfig;
using game::ResourceMgr;
using game::SegType;

constexpr int kW = 540, kH = 960;
constexpr float kMinEnemyPx = 40, kMinPlayerPx = 48, kMinBulletPx = 10, kMinContrast = 3;

const std::vector<std::string> kEnemyKinds = {
    "Bud",   "Bee",    "Spider", "SpiderToxin", "Egglet", "Bumble",         "Bloom",  "GolemEarth", "Scorpling",
    "Cacti", "Scorpion", "Gloom", "SunBlossom", "SunflowerFairy", "Cactus", "Shadow", "Spike",      "Mushroom",
    "Seed",  "Shell",  "Ghost",  "Fungi",       "Sprout", "HermitKing",     "Shade"};

struct Seen {
  int width = 0, height = 0;  // pixels
  double contrast = 1;        // the larger luminance + 0.05 over the smaller + 0.05
};

double Linear(uint8_t c) {
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double Luminance(const uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }

class CombatSightTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::ResetShellState();
    platform_ = std::make_unique<engine::OffscreenPlatform>(kW, kH);
    ASSERT_TRUE(platform_->Init(eng())) << "EGL surfaceless must work here: " << platform_->error();
    ResourceMgr::LoadResource();
  }
  void TearDown() override {
    for (auto& o : scene_) engine::Destroy(o.Get());
    scene_.clear();
    Frames(1);
    if (platform_) platform_->Shutdown();
    platform_.reset();
    game::ResetShellState();
    engine::RenderSettings::Reset();
    EngineFixture::TearDown();
  }

  // The theme's combat floor, sky and sun, and the camera of a combat where the player runs at
  // `playerX`: the combat view's offset and angles turned to the run direction (+x).
  void BuildCombat(SegType theme) {
    engine::RenderSettings::SetSkybox(ResourceMgr::skyDic[theme]);
    const auto& blocks = ResourceMgr::combatMapList[theme];
    ASSERT_FALSE(blocks.empty());
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* b = game::InstantiateModel(blocks[i % blocks.size()]);
      ASSERT_NE(b, nullptr);
      b->transform().SetPosition(Vec3(-40.0f + 40.0f * i, 0, 0));
      scene_.push_back(b);
    }
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>();
    sun->transform().SetEulerAngles(Vec3(50, 60, 0));  // as the start scene sets it
    scene_.push_back(sun);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->nearClipPlane = 28;  // the combat view's
    const engine::Quat facing = engine::AngleAxis(90, Vec3(0, 1, 0));
    cam->transform().SetPosition(Vec3(playerX, 0, 0) + engine::Rotate(facing, GameConfig::combatCameraVec));
    cam->transform().SetRotation(facing * engine::Euler(GameConfig::combatCameraRot));
    scene_.push_back(cam);
    base_ = Capture();
  }

  std::vector<uint8_t> Capture() {
    Frames(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform_->renderer()->ReadPixels(&px, &w, &h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return px;
  }

  // The model placed at `pos` turned by `yaw`, as it shows against the floor: without its blob
  // shadow (it darkens the floor) and its lines (the player's trail streams behind it), which
  // are not the figure.
  Seen Look(const game::Model& model, const Vec3& pos, float yaw) {
    engine::GameObject* g = game::InstantiateModel(model);
    EXPECT_NE(g, nullptr);
    if (!g) return {};
    g->transform().SetPosition(pos);
    g->transform().SetEulerAngles(Vec3(0, yaw, 0));
    for (auto* s : g->GetComponentsInChildren<engine::BlobShadow>(true)) s->SetEnabled(false);
    for (auto* l : g->GetComponentsInChildren<engine::LineRenderer>(true)) l->SetEnabled(false);
    const std::vector<uint8_t> shot = Capture();
    engine::Destroy(g);
    int x0 = kW, x1 = -1, y0 = kH, y1 = -1, n = 0;
    double seen = 0, floor = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(shot[i + c]) - int(base_[i + c])));
        if (d <= 12) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        seen += Luminance(&shot[i]);
        floor += Luminance(&base_[i]);
        ++n;
      }
    Seen s;
    if (n == 0) return s;
    s.width = x1 - x0 + 1;
    s.height = y1 - y0 + 1;
    const double a = seen / n + 0.05, b = floor / n + 0.05;
    s.contrast = std::max(a, b) / std::min(a, b);
    return s;
  }

  static bool Ordinary(const std::string& kind) {
    auto in = [&](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), kind) != names.end();
    };
    return !in(game::JsonCfg::eliteEnemyName()) && !in(game::JsonCfg::bossEnemyName());
  }

  static constexpr float playerX = game::PlayerControlConfig::playerBornOffsetX;
  std::unique_ptr<engine::OffscreenPlatform> platform_;
  std::vector<engine::Ref<engine::GameObject>> scene_;
  std::vector<uint8_t> base_;
};

// Each enemy at the far row of the birth grid (the smallest it is seen), each enemy bullet
// halfway, the player where it runs; in the three themes.
TEST_F(CombatSightTest, EnemiesBulletsAndPlayerStandOutOnEveryFloor) {
  const std::pair<SegType, const char*> themes[] = {
      {SegType::glass, "glass"}, {SegType::sea, "sea"}, {SegType::desert, "desert"}};
  const float farRow = GameConfig::enemyBornVecX + GameConfig::enemyBornDisX;
  for (const auto& [theme, themeName] : themes) {
    SCOPED_TRACE(themeName);
    BuildCombat(theme);
    if (HasFatalFailure()) return;
    const Seen player = Look(ResourceMgr::kivaroPref, Vec3(playerX, 0, 0), 90);
    std::printf("%-7s %-16s %4d x %4d px  contrast %5.2f\n", themeName, "Kivaro", player.width, player.height,
                player.contrast);
    EXPECT_GE(player.height, kMinPlayerPx) << "the character";
    for (const std::string& kind : kEnemyKinds) {
      const Seen e = Look(ResourceMgr::EnemyPref(kind), Vec3(playerX + farRow, 0, 0), -90);
      std::printf("%-7s %-16s %4d x %4d px  contrast %5.2f\n", themeName, kind.c_str(), e.width, e.height, e.contrast);
      if (Ordinary(kind)) EXPECT_GE(e.height, kMinEnemyPx) << kind;
      EXPECT_GE(e.contrast, kMinContrast) << kind;
    }
    for (const auto& [name, bullet] : ResourceMgr::enemyBulletDic) {
      const Seen b = Look(bullet, Vec3(playerX + GameConfig::enemyBornVecX / 2, GameConfig::enemyBulletHeight, 0), -90);
      std::printf("%-7s %-16s %4d x %4d px  contrast %5.2f\n", themeName, name.c_str(), b.width, b.height, b.contrast);
      EXPECT_GE(std::min(b.width, b.height), kMinBulletPx) << name;
      EXPECT_GE(b.contrast, kMinContrast) << name;
    }
    for (auto& o : scene_) engine::Destroy(o.Get());
    scene_.clear();
  }
}

}  // namespace
