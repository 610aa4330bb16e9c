#pragma once
// The one-time tip after the first fall of a run: the stages passed, a warning about gaps and
// a notice that the run goes on. The run controller opens it and closes it when it resumes.
#include "game/screens/run_screen.h"

namespace game {

class DropView : public RunScreen {
 public:
  const char* TypeName() const override { return "DropView"; }
  static void Open();
  // Closes every drop tip on the stage.
  static void CloseAll();

 protected:
  void Build(pexa::Image2D& root) override;
};

}  // namespace game
