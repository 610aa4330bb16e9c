/*
 * Gives wall-clock readings to a FramePacer and checks the whole milliseconds it returns for each,
 * then checks how TakePiece cuts such an amount into steps of at most 20.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Wall-clock readings (ms) after the start at 0, and the milliseconds each frame must play.
TEST(FramePacer, PlaysTheWallClockWholeUpToTheEnginesBound) {
  struct Case {
    const char* what;
    // Readings count from the start, not from the reading before: 16.7 plays 16 and keeps 0.7, so
    // 33.4 has 17.4 to play and gives 17.
    std::vector<double> readings;
    std::vector<int> played;
  } cases[] = {
      {"steady frames", {16.7, 33.4, 50.1}, {16, 17, 17}},
      {"fractions carry into the next frame", {0.6, 1.2, 1.8, 2.4}, {0, 1, 0, 1}},
      {"slow frames are played whole", {45, 90, 180}, {45, 45, 90}},
      {"a stall is played to the bound and the rest dropped", {1000, 1020}, {333, 20}},
      {"a clock that steps back plays nothing, then goes on from there", {50, 30, 50}, {50, 0, 20}},
  };
  for (const Case& c : cases) {
    app::FramePacer pacer(0);
    std::vector<int> got;
    for (double t : c.readings) got.push_back(pacer.Take(t));
    EXPECT_EQ(got, c.played) << c.what;
  }
}

TEST(FramePacer, ASlowFrameIsCutIntoPiecesOfOneStep) {
  struct Case {
    int owed;
    std::vector<int> pieces;
  } cases[] = {{45, {20, 20, 5}}, {20, {20}}, {7, {7}}, {333, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 13}}};
  for (const Case& c : cases) {
    // TakePiece takes its piece off the number it is pointed at, so the loop works on a copy.
    int owed = c.owed;
    std::vector<int> got;
    while (owed > 0) got.push_back(app::TakePiece(&owed));
    EXPECT_EQ(got, c.pieces) << c.owed;
    EXPECT_EQ(owed, 0);
  }
}

}  // namespace
