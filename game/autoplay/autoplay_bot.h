#pragma once
// The built-in player of --autoplay: every frame it looks at the run (the segment's ground,
// hazards and mushrooms, the enemy bullets, the screens on top) and answers with the input a
// person would give: steering keys held or released, taps on buttons. It never touches the
// game's state; what it sends goes through the engine's input queue like any device event.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/autoplay/autoplay_map.h"

namespace game {

// What a finished (or abandoned) run gave, as the summary line reports it.
struct AutoplayResult {
  int32_t level = 0;
  bool won = false;
  int32_t stages = 0;  // finished stages
  int32_t falls = 0;
  int32_t hp = 0, maxHp = 0;
  int32_t coins = 0, diamonds = 0, exp = 0;
};

class AutoplayBot {
 public:
  enum class Phase { menu, run, result, done };

  // `observe`: only follow the run and keep its result (a replay supplies the input).
  explicit AutoplayBot(int32_t level, bool observe = false) : observe_(observe) { result_.level = level; }

  // The input for the coming frame. `frame` counts the frames the bot has seen.
  std::vector<engine::InputEvent> Decide();

  Phase phase() const { return phase_; }
  bool Done() const { return phase_ == Phase::done; }
  const AutoplayResult& result() const { return result_; }
  // The bot stands at the menu and wants its level begun (once).
  bool TakeStartRequest() {
    const bool s = startWanted_;
    startWanted_ = false;
    return s;
  }
  // Stages finished so far in this run (for the progress lines).
  int32_t stagesSoFar() const { return result_.stages; }

 private:
  void ReadRun();
  void Steer(float targetZ, std::vector<engine::InputEvent>& out);
  void ReleaseKeys(std::vector<engine::InputEvent>& out);
  float ParkourTarget();
  float CombatTarget();
  bool TapScreens(std::vector<engine::InputEvent>& out);

  bool observe_ = false;
  bool startWanted_ = false;
  Phase phase_ = Phase::menu;
  AutoplayResult result_;
  int64_t frame_ = 0;
  int64_t waitFrames_ = 0;    // frames with nothing the bot knows how to answer
  bool sawRun_ = false;
  bool reachedEnd_ = false;   // the last combat was won: the way to the finish
  bool died_ = false;
  int32_t heldKey_ = 0;       // +1 left held, -1 right held, 0 none
  float targetZ_ = 0;
  float jumpFromX_ = -1e9f;   // where the last mushroom took the player up
  bool pendingUp_ = false;    // a tap's release is due this frame
  engine::Vec2 tapAt_{0, 0};
  int32_t tapCooldown_ = 0;
  SegmentMap map_;
  engine::Ref<engine::GameObject> mappedSeg_;
};

}  // namespace game
