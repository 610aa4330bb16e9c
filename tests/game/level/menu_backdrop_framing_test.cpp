// The menu's backdrop on phones of every shape: its character stands whole on the screen, where
// it stands on a 9:16 screen (in stage units from the screen's middle), and a run that follows
// gets the camera's own field of view back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "game/level/main_level_show.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

class MenuBackdropFramingTest : public level_test::LevelRunFixture {
 protected:
  // The phone turns into another shape: the screen, and the stage adapted to it.
  static void Shape(int w, int h) {
    engine::Screen::Set(w, h);
    pexa::Stage::screenWidth = static_cast<float>(w);
    pexa::Stage::screenHeight = static_cast<float>(h);
    pexa::Stage::ScreenAdapter();
  }
  static engine::GameObject* Character() {
    for (engine::GameObject* g : engine::Engine::Get().scene().roots())
      if (!g->IsDestroyed())
        if (auto* show = g->GetComponent<game::MainLevelShow>()) return show->player.Get();
    return nullptr;
  }
  // Where the character's feet and a point two units above them fall, y from the stage's middle.
  struct Anchor {
    engine::Vec2 feet, head;
  };
  static Anchor Place(engine::GameObject* c) {
    const engine::Vec3 p = c->transform().position();
    const engine::Vec2 mid(0, pexa::Stage::height() / 2);
    return {pexa::Stage::WorldPosToStage(p) - mid, pexa::Stage::WorldPosToStage(p + engine::Vec3(0, 2, 0)) - mid};
  }
  // The stage rectangle its meshes cover (x0, y0, x1, y1).
  static engine::Vec4 Bounds(engine::GameObject* c) {
    engine::Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (engine::MeshRenderer* m : c->GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Mat4 w = m->gameObject()->transform().localToWorldMatrix();
      const engine::Vec3 lo = m->LocalBoundsMin(), hi = m->LocalBoundsMax();
      for (int k = 0; k < 8; ++k) {
        const engine::Vec3 local(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        const engine::Vec2 at = pexa::Stage::WorldPosToStage(engine::Vec3(w * engine::Vec4(local, 1.0f)));
        b = engine::Vec4(std::min(b.x, at.x), std::min(b.y, at.y), std::max(b.z, at.x), std::max(b.w, at.y));
      }
    }
    return b;
  }
};

TEST_F(MenuBackdropFramingTest, TheCharacterStandsWholeWhereA916ScreenShowsIt) {
  Frames(2);
  ASSERT_NE(Character(), nullptr) << "no backdrop character";
  const Anchor design = Place(Character());
  struct Size {
    int w, h;
  };
  for (const Size& s : {Size{540, 960}, Size{1080, 1920}, Size{1080, 2340}, Size{720, 1600}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Shape(s.w, s.h);
    Frames(2);
    engine::GameObject* c = Character();
    ASSERT_NE(c, nullptr);
    const Anchor a = Place(c);
    EXPECT_NEAR(a.feet.x, design.feet.x, 1) << "the character keeps its place";
    EXPECT_NEAR(a.feet.y, design.feet.y, 1);
    EXPECT_NEAR(a.head.y - a.feet.y, design.head.y - design.feet.y, 1) << "and its size";
    const engine::Vec4 b = Bounds(c);
    EXPECT_GE(b.x, 0) << "cut at the left edge";
    EXPECT_LE(b.z, pexa::Stage::width()) << "cut at the right edge";
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.w, pexa::Stage::height());
  }
  Shape(750, 1334);
  ASSERT_NE(BeginControlled(1), nullptr);
  Frames(2);
  EXPECT_FLOAT_EQ(engine::Camera::main()->fieldOfView, 60.0f) << "a run sees with the camera's own view";
}

}  // namespace
