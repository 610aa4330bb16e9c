#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

int FramePacer::Take(double nowMs) {
  double ahead = nowMs - last_;
  if (ahead < 0) last_ = nowMs;  // a clock that steps back plays nothing and starts again there
  if (ahead <= 0) return 0;
  if (ahead > kMaxFrameMs) {
    last_ = nowMs;
    return kMaxFrameMs;
  }
  int ms = static_cast<int>(std::floor(ahead));
  last_ += ms;
  return ms;
}

int TakePiece(int* owed) {
  constexpr int kStepMs = 20;
  int ms = std::clamp(*owed, 0, kStepMs);
  *owed -= ms;
  return ms;
}

}  // namespace app
