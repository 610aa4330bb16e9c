#pragma once
// Stand-ins for the menu's three screens until they exist: each opens an empty full-stage
// node, so the menu state can be entered and seen.
// TODO: replace with the real main view, level select and tab bar.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class MainView : public pexa::ScBase2D {
 public:
  void Awake() override;
  const char* TypeName() const override { return "MainView"; }
};

class CombatView : public pexa::ScBase2D {
 public:
  const char* TypeName() const override { return "CombatView"; }
};

class MenuView : public pexa::ScBase2D {
 public:
  const char* TypeName() const override { return "MenuView"; }
};

}  // namespace game
