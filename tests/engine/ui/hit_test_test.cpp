#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::UiSystem;
using engine::Vec2;

class UiHitTest : public testing_support::UiFixture {};

TEST_F(UiHitTest, HonoursRotationScaleAndDrawingOrder) {
  engine::UiNode* back = Node("back", nullptr, {0, 0}, {400, 400});
  engine::UiNode* diamond = Node("diamond", nullptr, {0, 0}, {200, 200});
  diamond->rotation = 45;
  engine::UiNode* scaledParent = Node("scaled", nullptr, {300, 300}, {10, 10}, false);
  scaledParent->scale = {2, 2};
  engine::UiNode* child = Node("child", scaledParent->gameObject(), {20, 0}, {20, 20});

  struct Case {
    Vec2 p;
    engine::UiNode* expected;
  };
  const Case cases[] = {
      {{0, 0}, diamond},      // centre of the rotated square, drawn last of the two
      {{90, 90}, back},       // inside the unrotated box's corner, outside the diamond
      {{0, 135}, diamond},    // a tip of the diamond reaches 141 px up
      {{339, 300}, child},    // the child's centre is 40 px right of its parent (scaled 2)
      {{359, 300}, child},    // its half width is 20 px after scaling
      {{362, 300}, nullptr},  // the scaled parent itself is not hit-testable
      {{250, 250}, nullptr},
  };
  for (const Case& c : cases) {
    engine::UiNode* hit = UiSystem::HitTest(c.p);
    EXPECT_EQ(hit, c.expected) << c.p.x << "," << c.p.y << " hit " << (hit ? hit->gameObject()->name() : "nothing");
  }
  // Children are drawn over their parents and later siblings over earlier ones.
  engine::UiNode* over = Node("over", back->gameObject(), {0, 0}, {50, 50});
  EXPECT_EQ(UiSystem::HitTest({0, 0}), diamond);
  back->gameObject()->transform().SetAsLastSibling();
  EXPECT_EQ(UiSystem::HitTest({0, 0}), over);
  EXPECT_EQ(UiSystem::HitTest({100, -150}), back);
  over->gameObject()->SetActive(false);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), back);
}

TEST_F(UiHitTest, MasksClipDescendants) {
  engine::UiNode* below = Node("below", nullptr, {0, 0}, {800, 800});
  engine::UiNode* view = Node("view", nullptr, {0, 0}, {200, 200}, false);
  view->gameObject()->AddComponent<engine::UiMask>();
  engine::UiNode* tall = Node("tall", view->gameObject(), {0, 0}, {100, 600});
  EXPECT_EQ(UiSystem::HitTest({0, 90}), tall);
  EXPECT_EQ(UiSystem::HitTest({0, 150}), below);  // the part of tall outside the mask is clipped
  EXPECT_TRUE(UiSystem::InsideMasks(*tall, {0, 90}));
  EXPECT_FALSE(UiSystem::InsideMasks(*tall, {0, 150}));
  (void)below;
}

TEST_F(UiHitTest, NodesOutsideACanvasAreNeitherDrawnNorHit) {
  engine::GameObject* loose = engine::GameObject::Create("loose");
  auto* n = loose->AddComponent<engine::UiNode>();
  n->size = {100, 100};
  loose->AddComponent<engine::UiImage>();
  EXPECT_FALSE(n->IsShown());
  EXPECT_EQ(UiSystem::HitTest({0, 0}), nullptr);
  EXPECT_TRUE(UiSystem::NodesInDrawOrder().empty());
}

TEST_F(UiHitTest, PressedButtonDarkensUntilRelease) {
  engine::UiNode* n = Node("btn", nullptr, {0, 0}, {100, 100});
  auto* btn = n->gameObject()->AddComponent<engine::UiButton>();
  int clicks = 0;
  btn->AddListener([&] { ++clicks; });
  auto* g = n->graphic();
  g->color = {1, 1, 1};
  Down({0, 0});
  EXPECT_TRUE(btn->pressed());
  EXPECT_LT(g->EffectiveColor().r, 1.0f);
  Up({0, 0});
  EXPECT_FALSE(btn->pressed());
  EXPECT_FLOAT_EQ(g->EffectiveColor().r, 1.0f);
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click.
  Down({0, 0});
  Up({300, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, DestroyedPressNodeGetsNothingMore) {
  engine::UiNode* n = Node("btn", nullptr, {0, 0}, {100, 100});
  int ups = 0, moves = 0;
  Handlers(n)->Set(engine::PointerKind::Down, [&] { engine::Destroy(n->gameObject()); });
  Handlers(n)->Set(engine::PointerKind::Up, [&] { ++ups; });
  Handlers(n)->Set(engine::PointerKind::Move, [&] { ++moves; });
  Down({0, 0});  // the frame ends: the node is freed
  Move({5, 0});
  Up({5, 0});
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(moves, 0);
}

// Inactive objects get no callbacks: a press node hidden (itself or an ancestor) before the
// gesture ends gets no more moves, leaving or release.
TEST_F(UiHitTest, HiddenPressNodeGetsNothingMore) {
  for (bool hideParent : {false, true}) {
    SCOPED_TRACE(hideParent);
    engine::UiNode* panel = Node("panel", nullptr, {0, 0}, {300, 300}, false);
    engine::UiNode* n = Node("btn", panel->gameObject(), {0, 0}, {100, 100});
    int ups = 0, moves = 0, exits = 0;
    Handlers(n)->Set(engine::PointerKind::Down, [&] { (hideParent ? panel : n)->gameObject()->SetActive(false); });
    Handlers(n)->Set(engine::PointerKind::Up, [&] { ++ups; });
    Handlers(n)->Set(engine::PointerKind::Move, [&] { ++moves; });
    Handlers(n)->Set(engine::PointerKind::Exit, [&] { ++exits; });
    Down({0, 0});
    Move({5, 0});
    Move({400, 0});
    Up({400, 0});
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(exits, 0);
    engine::Destroy(panel->gameObject());
  }
}

}  // namespace

// Handlers registered by a press handler hear the rest of that press: a touch panel starts
// listening for moves, the release and leaving inside its own mouseDown; a button may get its
// click listener there too. Each event goes to the handlers the node has when it happens.
TEST_F(UiHitTest, HandlersAddedDuringAPressHearTheRestOfIt) {
  engine::UiNode* panel = Node("panel", nullptr, {0, 0}, {300, 300});
  engine::UiNode* pad = Node("pad", panel->gameObject(), {0, 0}, {100, 100});
  int moves = 0, ups = 0, exits = 0, clicks = 0, parentUps = 0;
  auto* h = Handlers(pad);
  h->Set(engine::PointerKind::Down, [&] {
    h->Set(engine::PointerKind::Move, [&] { ++moves; });
    h->Set(engine::PointerKind::Up, [&] { ++ups; });
    h->Set(engine::PointerKind::Exit, [&] { ++exits; });
    Handlers(panel)->Set(engine::PointerKind::Up, [&] { ++parentUps; });
    if (!pad->gameObject()->GetComponent<engine::UiButton>())
      pad->gameObject()->AddComponent<engine::UiButton>()->AddListener([&] { ++clicks; });
  });
  Down({0, 0});
  Move({5, 0});
  Move({400, 0});
  Up({0, 0});
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(parentUps, 0);  // the nearest node with an Up handler takes the release
  EXPECT_EQ(clicks, 1);

  // A handler cleared during the press hears nothing more; the next one up takes over.
  h->Set(engine::PointerKind::Down, [&] {
    h->Clear(engine::PointerKind::Up);
    h->Clear(engine::PointerKind::Move);
  });
  Down({0, 0});
  Move({5, 0});
  Up({0, 0});
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(parentUps, 1);
}

// Hit-testing keeps the canvas's node list and matrices between events; every change of the
// tree or of a node's geometry shows in the next test.
TEST_F(UiHitTest, CachedListAndMatricesFollowTreeAndGeometryChanges) {
  engine::UiNode* a = Node("a", nullptr, {0, 0}, {100, 100});
  engine::UiNode* b = Node("b", nullptr, {0, 0}, {100, 100});
  engine::UiNode* panel = Node("panel", nullptr, {200, 0}, {20, 20}, false);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), b);
  b->gameObject()->transform().SetSiblingIndex(0);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), a);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), b);
  b->gameObject()->transform().SetParent(&panel->gameObject()->transform(), false);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), nullptr);
  EXPECT_EQ(UiSystem::HitTest({200, 0}), b);
  panel->localPosition = {300, 0};  // the parent's geometry moves the child
  EXPECT_EQ(UiSystem::HitTest({200, 0}), nullptr);
  EXPECT_EQ(UiSystem::HitTest({300, 0}), b);
  panel->scale = {2, 2};
  EXPECT_EQ(UiSystem::HitTest({390, 0}), b);
  b->gameObject()->GetComponent<engine::UiImage>()->SetEnabled(false);
  EXPECT_EQ(UiSystem::HitTest({300, 0}), nullptr);
  engine::UiNode* c = Node("c", panel->gameObject(), {0, 0}, {10, 10});
  EXPECT_EQ(UiSystem::HitTest({300, 0}), c);
  engine::Destroy(c->gameObject());
  EXPECT_EQ(UiSystem::HitTest({300, 0}), nullptr);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(UiSystem::HitTest({0, 0}), a);
}
