// A save with many items: the equipment page and the compose screen build only the rows near
// the shown part of their list, and what they build as the list scrolls shows the right item,
// level, place and marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/compose_view.h"
#include "game/screens/equipment_view.h"
#include "game/screens/main_view.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "tests/support/shell_fixture.h"

namespace {

constexpr int kItems = 1000;

class EquipmentLongListTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    for (int f = 0; f < 200 && game::globalSc::mainView.Empty(); ++f) Frames(1);
    ASSERT_FALSE(game::globalSc::mainView.Empty());
    // Normal items of three kinds in turn, levels 1 to 10; serials in order.
    auto& s = game::allGlobal::storage;
    const char* kinds[] = {"0-4-0", "0-5-0", "0-1-0"};
    for (int i = 0; i < kItems; ++i) {
      s.equipmentStrList.push_back(std::string(kinds[i % 3]) + "-" + std::to_string(i + 1));
      s.equipmentLevelList.push_back(1 + i % 10);
    }
    s.equipmentId = kItems;
  }
  // Scrolls the list under `node` to its end (or back to its top) and lets the frame pass.
  void ScrollTo(pexa::Image2D* zone, float normalized) {
    engine::GameObject* clip = zone->gameobject()->transform().parent()->gameObject();
    engine::UiScrollView* scroll = clip->GetComponent<engine::UiScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetNormalizedPosition(normalized);
    Frames(2);
  }
  static std::string LevelText(pexa::Sprite2D* tile) {
    for (engine::Transform* c : tile->gameobject()->transform().children())
      if (auto* t = dynamic_cast<pexa::Text2D*>(pexa::Sprite2D::Of(c->gameObject()))) return t->text();
    return "";
  }
  static int Built(const game::EquipmentView& v) {
    int n = 0;
    for (const auto& t : v.unEquipBoxList()) n += t.Get() ? 1 : 0;
    return n;
  }
};

TEST_F(EquipmentLongListTest, ThePageBuildsTheRowsItShowsAndFollowsTheScroll) {
  game::EquipmentView* v = pexa::Stage::AddViewCom<game::EquipmentView>();
  Frames(2);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->unEquipItems().size(), static_cast<size_t>(kItems));
  const auto& tiles = v->unEquipBoxList();
  // The top rows are built, the far end is not; the content still spans every row.
  ASSERT_NE(tiles.front().Get(), nullptr);
  EXPECT_EQ(tiles.back().Get(), nullptr);
  EXPECT_LT(Built(*v), kItems / 2);
  const float gridTop = 56 + 25 + 125 + 30 + 125 + 25 + 56;
  EXPECT_NEAR(v->dragZone()->height(), gridTop + 25 + (kItems / 5 - 1) * 155 + 125 + 200, 0.5);

  ScrollTo(v->dragZone(), 0);
  ASSERT_EQ(tiles.front().Get(), nullptr);
  pexa::Sprite2D* last = tiles.back().Get();
  ASSERT_NE(last, nullptr);
  // The last of the listed order (quality, slot, then as obtained): the last pair of shoes, in
  // the grid's last place, with its own level.
  const game::OwnedItem& item = v->unEquipItems().back();
  EXPECT_EQ(item.id, "0-5-0-998");
  EXPECT_EQ(LevelText(last), "Lv." + std::to_string(game::EquipmentMgr::GetEquipmentLevel(item.id)));
  EXPECT_NEAR(last->y(), gridTop + 25 + 125 / 2.0f + (kItems / 5 - 1) * 155, 0.5);
  EXPECT_LT(Built(*v), kItems / 2);

  // An item gone from the middle and a new one: every level still comes from its own item.
  game::EquipmentMgr::RemoveEquipmentStorage("0-1-0-3");
  const std::string added = game::EquipmentMgr::GetEqupmentByEquipStr("0-5-0");
  v->FreshEquipmentZone();
  Frames(1);
  ASSERT_EQ(v->unEquipItems().back().id, added);
  ASSERT_NE(tiles.back().Get(), nullptr);
  EXPECT_EQ(LevelText(tiles.back().Get()), "Lv.1");
  for (size_t i = 0; i < tiles.size(); ++i)
    if (pexa::Sprite2D* t = tiles[i].Get()) {
      SCOPED_TRACE(v->unEquipItems()[i].id);
      EXPECT_EQ(LevelText(t), "Lv." + std::to_string(game::EquipmentMgr::GetEquipmentLevel(v->unEquipItems()[i].id)));
    }
}

TEST_F(EquipmentLongListTest, TilesTheComposeScreenBuildsLaterShowTheSelectionAndLocks) {
  auto* c = pexa::Stage::AddViewCom<game::ComposeView>();
  Frames(2);
  ASSERT_NE(c, nullptr);
  const auto& entries = c->equipDic();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kItems));
  EXPECT_EQ(entries.back().tile.Get(), nullptr);
  // Selecting the first ring locks every pair of trousers and of shoes, built or not.
  const std::string ring = entries.front().id;
  ASSERT_EQ(ring.rfind("0-1-0-", 0), 0u);
  c->OnTile(ring);
  auto* zone = dynamic_cast<pexa::Image2D*>(pexa::Sprite2D::Of(entries.front().tile->gameobject()->parent()));
  ASSERT_NE(zone, nullptr);
  ScrollTo(zone, 0);
  int builtAtEnd = 0;
  for (const auto& e : entries) {
    pexa::Image2D* lock = e.lock.Get();
    if (!lock) continue;
    ++builtAtEnd;
    SCOPED_TRACE(e.id);
    EXPECT_EQ(lock->visible(), e.id.rfind("0-1-0-", 0) != 0);
    EXPECT_FALSE(e.select->visible());
  }
  EXPECT_GT(builtAtEnd, 0);
  EXPECT_EQ(entries.front().tile.Get(), nullptr);
  // Back at the top the selected tile is built again with its mark.
  ScrollTo(zone, 1);
  const game::ComposeView::Entry* chosen = nullptr;
  for (const auto& e : entries)
    if (e.id == ring) chosen = &e;
  ASSERT_NE(chosen, nullptr);
  ASSERT_NE(chosen->select.Get(), nullptr);
  EXPECT_TRUE(chosen->select->visible());
  EXPECT_FALSE(chosen->lock->visible());
  // Deselecting it unlocks the tiles that are built now and those that come later.
  c->OnTile(ring);
  ScrollTo(zone, 0);
  for (const auto& e : entries)
    if (pexa::Image2D* lock = e.lock.Get()) {
      EXPECT_FALSE(lock->visible()) << e.id;
    }
}

TEST_F(EquipmentLongListTest, AnIdListedTwiceTakesTwoPlacesOnTheComposeGrid) {
  auto& s = game::allGlobal::storage;
  s.equipmentStrList = {"0-4-0-1", "0-5-0-2", "0-4-0-1", "0-1-0-3"};  // an odd save repeats an id
  s.equipmentLevelList = {1, 2, 3, 4};
  auto* c = pexa::Stage::AddViewCom<game::ComposeView>();
  Frames(2);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->equipDic().size(), 4u);
  std::vector<engine::Vec2> places;
  for (const auto& e : c->equipDic()) {
    ASSERT_NE(e.tile.Get(), nullptr);
    for (const engine::Vec2& p : places) EXPECT_FALSE(p == e.tile->posVec()) << e.id << " sits on another tile";
    places.push_back(e.tile->posVec());
  }
}

}  // namespace
