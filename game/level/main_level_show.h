#pragma once
// The menu's 3D backdrop: the player copy runs for ever over combat blocks of the chosen
// level's theme, seen from the side. Lives on its own "Level" object while the menu shows.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/level/seg_mgr.h"
#include "game/common/seg_type.h"

namespace game {

class MainLevelShow : public engine::ComponentT<MainLevelShow> {
 public:
  SegType curSegType = SegType::glass;
  int32_t curLevel = 1;  // the save record's highest level unless Init says otherwise
  std::shared_ptr<CombatSegMgr> curCombatSegMgr;
  std::shared_ptr<BlockList> combatBlockList = std::make_shared<BlockList>();
  engine::Ref<engine::GameObject> player;

  // The level chooser's call: destroys the previous backdrop's "Level" object and shows
  // level `level` on a new one. Returns the new component.
  static MainLevelShow* Show(int32_t level);

  void Init(int32_t inCurLevel) { curLevel = inCurLevel; }
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MainLevelShow"; }

 private:
  void PlaceCamera();
};

}  // namespace game
