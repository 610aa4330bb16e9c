#pragma once
// The count-in after the start-of-run buff choice: "ready" with the steering arrows while the
// run stands still, then "go" and the run starts. Its timing runs on the unscaled list.
#include "game/screens/run_screen.h"

namespace engine {
class Animator;
}

namespace game {

class GamePrepareView : public RunScreen {
 public:
  static constexpr int32_t kReadyFrames = 60;
  static constexpr int32_t kGoFrames = 30;

  void OnDestroy() override;
  const char* TypeName() const override { return "GamePrepareView"; }
  bool holdsRun() const override { return !started_; }

  engine::Ref<engine::Animator> playerAni;
  engine::Ref<engine::Animator> shadowAni;

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void Go();
  void SetAnimators(bool unscaled, const char* state);

  engine::Ref<pexa::Image2D> ready_, go_, left_, right_;
  bool started_ = false;
};

}  // namespace game
