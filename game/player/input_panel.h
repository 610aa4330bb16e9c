#pragma once
// The full-screen touch panel of a run: records whether a finger is down, whether it has
// moved, and its last movement, for the player's movement to read every physics step. On the
// desktop the left and right arrow keys (and A, D) steer too; whichever was used last leads.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class InputPanel : public pexa::ScBase2D {
 public:
  bool isMouseDown = false;
  bool hasMouseMove = false;
  engine::Vec2 moveVec{0, 0};
  engine::Vec2 lastPoint{0, 0};
  // The keys took over from the finger; the finger's next touch or move takes it back.
  bool keyLeads = false;

  void Awake() override;
  void Start() override;
  // Every frame: a steering key pressed in a frame without a physics step still takes the lead.
  void Update() override;
  const char* TypeName() const override { return "InputPanel"; }

  void OnPanelDown();
  void OnPanelMove();
  void OnPanelUp();

  // The finger steers: down, moved, and the keys are not leading.
  bool FingerSteers() const { return isMouseDown && hasMouseMove && !keyLeads; }
  // The steering keys held now, as a stage direction: +1 right, -1 left, 0 none (or both). A
  // key pressed since the last call takes the lead from the finger.
  int32_t KeySteer();

 private:
  void NoteKeyPresses();
};

}  // namespace game
