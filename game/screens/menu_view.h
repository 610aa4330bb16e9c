#pragma once
// The menu's tab bar: combat (the level select), shop, a locked tab, equipment and talents.
// The selected tab grows and its neighbour shrinks; the shop and talent tabs carry badges.
// The tab screens open between the level select and the bar.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/tween.h"
#include "game/screens/screen_base.h"

namespace game {

enum class MainBtnState : int32_t { combat = 1, shop = 2, eventS = 3, equip = 4, talent = 5 };

class MenuView : public Screen {
 public:
  static constexpr float btnRatio = 1.4468085f;
  static constexpr int32_t btnTweenTime = 120;
  static float btnNormalWidth();
  static float btnShineWidthAdd() { return 0.2f * btnNormalWidth(); }

  MainBtnState btnState = MainBtnState::combat;

  void OnDestroy() override;
  const char* TypeName() const override { return "MenuView"; }

  // A tab was clicked: selects it, or goes back to combat when it was already selected.
  void OnTabClick(MainBtnState state);
  // The screens the tabs opened, still alive.
  size_t OpenScreenCount() const;

 private:
  // The picture and width of one tab for a selection.
  struct TabLook {
    const char* picture;
    float width;
  };
  enum Tab { kCombat, kShop, kEvent, kEquip, kTalent, kTabCount };
  static TabLook LookOf(Tab tab, MainBtnState selected);

 protected:
  void Build(pexa::Image2D& root) override;
  void Refresh() override;

 private:
  void Select(MainBtnState state);
  void AnimateTab(Tab tab, const TabLook& look);
  void OpenTabScreen(MainBtnState state);
  void Pulse(int index, bool up);
  void PlaceBadges();

  engine::Ref<pexa::Image2D> combatBtn, eventBtn, shopBtn, shopTips, talentBtn, talentTips, equipBtn;
  std::vector<engine::Ref<engine::GameObject>> viewList;
  std::array<pexa::EaseDic, kTabCount> tabEase_;
  std::array<pexa::EaseDic, 2> badgeEase_;
};

}  // namespace game
