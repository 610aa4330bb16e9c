#pragma once
// The one contract of every screen: Build once when it starts, Refresh every rendered frame
// (write only what changed: the Set* calls of screen_kit.h), Close to go away. Closing
// destroys the screen's root node, and with it every node, timer and tween bound to it.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class Screen : public pexa::ScBase2D {
 public:
  void Start() final;
  void Update() override;
  // Destroys the root node (at the end of the frame); again does nothing.
  void Close();
  bool closed() const { return closed_; }
  const char* TypeName() const override { return "Screen"; }

 protected:
  // Draws the screen into `root` (the full-stage node); runs once, from Start.
  virtual void Build(pexa::Image2D& root) = 0;
  // Brings the nodes up to date with the game's state; runs after Build and every frame.
  virtual void Refresh() {}
  // What every screen of a kind draws before Build (the popup base's mask).
  virtual void Frame(pexa::Image2D& /*root*/) {}

 private:
  bool built_ = false;
  bool closed_ = false;
};

}  // namespace game
