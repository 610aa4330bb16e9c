#pragma once
// The game's shell on the interface canvas: starts the framework, loads the save, opens the
// loading screen, and from then on switches the game between the menu and a run. It also
// runs the stamina loop, the back key and the publishing facade's frame.
#include <cstdint>

#include "engine/core/component.h"
#include "game/screens/screen_flow.h"

namespace game {

class StageSc : public engine::ComponentT<StageSc>, public ScreenFlow {
 public:
  // The text shown once at start when the save is there but cannot be read.
  static constexpr const char* kSaveUnreadableTip = "tip.save.unreadable";

  void Awake() override;
  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "StageSc"; }

  // A run of level `gameLevel` (1-based); the begin button has already taken the stamina.
  void GameBegin(int32_t gameLevel) override;
  // The menu: main view, level select and tab bar, then a pending age notice.
  void EnterMainView() override;
  // The stamina cap: 40 with the rare stamina talent, else 30.
  int32_t maxPhyNum() const override;

  // One check of the stamina loop (public for tests; the loop calls it every second).
  void CheckPhy();

 private:
  void ClearStage();
  void CheckRecoverPhy();
  void JudgeShowNovice();
  void JudgeAddAgeView();
};

}  // namespace game
