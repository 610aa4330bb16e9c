#pragma once
// The test player's attack on the enemies: each check that finds a target plans three throws
// 20, 40 and 60 frames on and the next check 100 on (one that finds none checks again the next
// frame); each throw lands on whichever enemy is nearest when it is due.
#include <vector>

namespace testing_support {

class ThrowCycle {
 public:
  // One frame of the cycle. `nearest()` returns the target or null; `land(target)` hits it.
  template <class Nearest, class Land>
  void Step(int frame, Nearest nearest, Land land) {
    if (frame >= cycleAt_) {
      if (nearest()) {
        throws_.insert(throws_.end(), {frame + 20, frame + 40, frame + 60});
        cycleAt_ = frame + 100;
      } else {
        cycleAt_ = frame + 1;
      }
    }
    while (!throws_.empty() && throws_.front() <= frame) {
      throws_.erase(throws_.begin());
      if (auto* target = nearest()) land(target);
    }
  }
  // Throws in the air are lost (the fight ended); the next check stays where it was.
  void DropThrows() { throws_.clear(); }

 private:
  int cycleAt_ = 0;
  std::vector<int> throws_;
};

}  // namespace testing_support
