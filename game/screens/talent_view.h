#pragma once
// The talent page: one tall strip with the 150 normal steps rising from the bottom, a level
// badge at the first step of every level, and the 19 rare talents in a second column at the
// height of their level. It scrolls by itself to what can be bought next and marks it.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/screen_base.h"

namespace game {

class TalentView : public Screen {
 public:
  float iconHeight = 136;
  float iconDisY = 50;
  float rareIconHeight = 207;
  float zoneOffset = 400;
  int32_t rareDetailFontSize = 20;

  void Build(pexa::Image2D& root) override;
  void Refresh() override;
  const char* TypeName() const override { return "TalentView"; }

  // 28,514 for the 150 steps: 149 gaps of 186 and a margin of 400 at each end.
  float ZoneHeight() const;
  static std::string ConvertNumStr(int64_t num);

  // Presses, public so tests can drive them without coordinates.
  void OpenNormalPanel(int index);
  void OpenRarePanel(int index);
  void ClosePanel();
  // The buy button of the open panel; false when it takes no presses.
  bool PressBuy();

  pexa::Image2D* zone() const { return zone_.Get(); }
  pexa::Image2D* lockPanel() const { return lockPanel_.Get(); }
  pexa::Image2D* tips() const { return tips_.Get(); }
  pexa::Image2D* normalBar() const { return bar_.Get(); }
  pexa::Image2D* rareBar() const { return rareBar_.Get(); }
  pexa::Image2D* NormalIcon(int index) const;
  pexa::Image2D* RareIcon(int index) const;
  pexa::Image2D* LevelBadge(int level) const;
  pexa::Image2D* OpenPanel() const;
  float zoneBaseY() const { return zoneBaseY_; }

 private:
  void BuildIcons();
  void DestroyIcons();
  void ScaleBars();
  void AutoScroll();
  void UpdateHint();
  void AfterPurchase();
  void BuildTips();
  // What tells the coin panel from the diamond one; the layout is the same.
  struct PanelText {
    const char* picture;  // the panel
    std::string title, desc;
    int32_t descSize;
    const char* buyPicture;  // the buy button, enabled picture name ending "1", disabled "0"
    std::string price;
  };
  // The panel over `icon` for a talent at `index` of a line whose next buy is `nextIndex`.
  pexa::Image2D* BuildPanel(pexa::Image2D* icon, pexa::Image2D* zone, const PanelText& text, int index,
                            int nextIndex, int32_t needLevel, bool rare);
  pexa::Image2D* Solid(pexa::Sprite2D* parent, const std::string& name, const std::string& color, float w, float h);

  engine::Ref<pexa::Image2D> zone_;
  float zoneBaseY_ = 0;
  float iconBaseY_ = 0;
  float lineX_ = 0, rareX_ = 0;
  engine::Ref<pexa::Image2D> line_, bar_, rareLine_, rareBar_;
  std::vector<engine::Ref<pexa::Image2D>> iconList_;
  std::vector<engine::Ref<pexa::Image2D>> rareIconList_;
  std::map<int32_t, engine::Ref<pexa::Image2D>> levelIconDic_;
  engine::Ref<pexa::Image2D> tips_;
  engine::Ref<pexa::Image2D> lockPanel_;
  engine::Ref<pexa::Image2D> coinZone_;
  engine::Ref<pexa::Image2D> diamondZone_;
  engine::Ref<pexa::Image2D> buyBtn_;
  bool buyEnabled_ = false;
  bool buyRare_ = false;
};

}  // namespace game
