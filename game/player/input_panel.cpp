/*
 * Turns touches on the panel's root image and presses of the steering keys into state for the
 * player's movement. A touch installs the move, up and out handlers and its end removes them, so
 * moves count only while a finger is down. keyLeads settles who steers: a key press sets it, the
 * next touch or move clears it, and the control module then measures its offset again.
 */
#include "game/player/input_panel.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "framework/stage.h"
#include "game/player/player_control_module.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {

void InputPanel::Awake() { globalSc::InputPanel = this; }

void InputPanel::Start() {
  engine::Ref<InputPanel> self(this);
  if (pexa::Image2D* root = pr())
    root->on(pexa::Event::mouseDown, [self] {
      if (InputPanel* p = self.Get()) p->OnPanelDown();
    });
}

void InputPanel::OnPanelDown() {
  // A second down during a touch would install the handlers again.
  if (isMouseDown) return;
  pexa::Image2D* root = pr();
  isMouseDown = true;
  // FingerSteers stays false until the first move, so a touch alone does not steer.
  hasMouseMove = false;
  keyLeads = false;
  lastPoint = pexa::Stage::mousePos();
  moveVec = engine::Vec2(0, 0);
  if (root) {
    engine::Ref<InputPanel> self(this);
    root->on(pexa::Event::mouseMove, [self] {
      if (InputPanel* p = self.Get()) p->OnPanelMove();
    });
    auto up = [self] {
      if (InputPanel* p = self.Get()) p->OnPanelUp();
    };
    root->on(pexa::Event::mouseUp, up);
    root->on(pexa::Event::mouseOut, up);
  }
  if (PlayerSc* sc = globalSc::playerSc.Get(); sc && sc->controlModule) sc->controlModule->FreshMouseDownVec();
}

void InputPanel::OnPanelMove() {
  const engine::Vec2 now = pexa::Stage::mousePos();
  moveVec = now - lastPoint;
  lastPoint = now;
  hasMouseMove = true;
  if (keyLeads) {
    // Back from the keys: measure the offset anew so the character does not jump back.
    keyLeads = false;
    if (PlayerSc* sc = globalSc::playerSc.Get(); sc && sc->controlModule) sc->controlModule->FreshMouseDownVec();
  }
}

void InputPanel::OnPanelUp() {
  isMouseDown = false;
  moveVec = engine::Vec2(0, 0);
  if (pexa::Image2D* root = pr()) {
    root->off(pexa::Event::mouseMove);
    root->off(pexa::Event::mouseUp);
    root->off(pexa::Event::mouseOut);
  }
}

void InputPanel::NoteKeyPresses() {
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng) return;
  for (const engine::InputEvent& e : eng->input().frameEvents())
    if (e.type == engine::InputEventType::KeyDown && (e.key == engine::Key::left || e.key == engine::Key::right))
      keyLeads = true;
}

// Frames come faster than physics steps on a quick screen: a press seen only by the steps
// would be lost whenever it falls in a frame without one.
void InputPanel::Update() { NoteKeyPresses(); }

// Notes presses itself, so one counts here even if Update has not yet run this frame. Both keys
// held give 1 - 1 = 0; after a finger move, a held key gives 0 until a new KeyDown.
int32_t InputPanel::KeySteer() {
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng) return 0;
  const engine::Input& in = eng->input();
  NoteKeyPresses();
  if (!keyLeads) return 0;
  return (in.keyHeld(engine::Key::right) ? 1 : 0) - (in.keyHeld(engine::Key::left) ? 1 : 0);
}

}  // namespace game
