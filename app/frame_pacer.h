#pragma once
// Turns the wall clock into the milliseconds each frame plays, so that the game keeps real
// time whatever a frame costs: the part of a millisecond left over counts in the next frame,
// and a stall is caught up to the engine's bound of 0.333 s of game time per frame (what lies
// beyond it is dropped, as the engine would drop it).
#include <cstdint>

namespace app {

class FramePacer {
 public:
  static constexpr int kMaxFrameMs = 333;  // the engine's bound on game time per frame

  explicit FramePacer(double nowMs) : last_(nowMs) {}

  // Whole milliseconds of wall time since the last call (or the start), at most kMaxFrameMs.
  int Take(double nowMs);

 private:
  double last_;
};

// Splits a frame's milliseconds into pieces of at most one physics step (20 ms), so that a
// watched built-in player still decides before every step. Returns the next piece and takes
// it from `owed`.
int TakePiece(int* owed);

}  // namespace app
