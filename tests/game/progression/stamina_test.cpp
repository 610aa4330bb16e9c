// Stamina recovery checks and the cap.
#include "game/flow/shell_reset.h"
#include "game/progression/stamina.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/progression/all_global.h"

namespace {

using game::StorageBase;
namespace Stamina = game::Stamina;

constexpr int64_t kT0 = 1767225600000;
constexpr int64_t kMin = 60000;

TEST(StaminaTest, RecoverCases) {
  struct Case {
    const char* what;
    int32_t phy;
    int32_t cap;
    int64_t elapsed;
    int32_t phyAfter;
    bool moved;  // the recovery moment becomes now
  } cases[] = {
      {"three periods, capped", 29, 30, 45 * kMin, 30, true},
      {"remainder dropped", 10, 30, 20 * kMin, 11, true},
      {"exactly one period", 10, 30, 15 * kMin, 11, true},
      {"just short of a period", 10, 30, 15 * kMin - 1, 10, false},
      {"at the cap nothing moves", 30, 30, 600 * kMin, 30, false},
      {"above the cap stays", 45, 40, 600 * kMin, 45, false},
      {"talent cap", 30, 40, 60 * kMin, 34, true},
      {"clock set back: nothing given, the moment comes back to now", 10, 30, -600 * kMin, 10, true},
      {"clock set back at the cap: the moment still comes back", 30, 30, -1, 30, true},
      {"years away", 0, 30, int64_t{3} * 365 * 24 * 60 * kMin, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StorageBase s;
    s.phyNum = c.phy;
    s.lastRecoverPhyTime = kT0;
    EXPECT_EQ(Stamina::Recover(s, kT0 + c.elapsed, c.cap), c.moved);
    EXPECT_EQ(s.phyNum, c.phyAfter);
    EXPECT_EQ(s.lastRecoverPhyTime, c.moved ? kT0 + c.elapsed : kT0);
  }
}

// An edited save may hold any moment: the time since it is held at the ends of the range.
TEST(StaminaTest, SavedMomentsAtTheEndsOfTheRange) {
  struct Case {
    int64_t saved, now;
    int32_t phyAfter;
  } cases[] = {{INT64_MIN, kT0, 30}, {INT64_MIN, INT64_MAX, 30}, {INT64_MAX, kT0, 10}, {INT64_MAX, INT64_MIN, 10}};
  for (const auto& c : cases) {
    StorageBase s;
    s.phyNum = 10;
    s.lastRecoverPhyTime = c.saved;
    Stamina::Recover(s, c.now, 30);
    EXPECT_EQ(s.phyNum, c.phyAfter) << c.saved << " " << c.now;
  }
}

// The clock set forward, a recovery saved there, the clock set back: eleven days later the
// points must have come back, not wait for the moment set in the future.
TEST(StaminaTest, AMomentLeftInTheFutureNoLongerHoldsRecoveryBack) {
  StorageBase s;
  s.phyNum = 5;
  s.lastRecoverPhyTime = kT0 + int64_t{365} * 24 * 60 * kMin;
  EXPECT_TRUE(Stamina::Recover(s, kT0, 30));
  EXPECT_EQ(s.lastRecoverPhyTime, kT0);
  EXPECT_EQ(s.phyNum, 5);
  EXPECT_TRUE(Stamina::Recover(s, kT0 + int64_t{11} * 24 * 60 * kMin, 30));
  EXPECT_EQ(s.phyNum, 30);
}

TEST(StaminaTest, PointsSpentAtTheCapComeBackAtTheNextCheck) {
  StorageBase s;
  s.phyNum = 30;
  s.lastRecoverPhyTime = kT0;
  EXPECT_FALSE(Stamina::Recover(s, kT0 + 120 * kMin, 30));
  s.phyNum -= Stamina::kLevelCost;
  EXPECT_TRUE(Stamina::Recover(s, kT0 + 120 * kMin + 1000, 30));
  EXPECT_EQ(s.phyNum, 30);
}

TEST(StaminaTest, RareTalentRaisesTheCap) {
  game::ResetShellState();
  EXPECT_EQ(Stamina::MaxPhyNum(), 30);
  game::allGlobal::storage.specialTalentIndex = 8;  // talents 0..7 owned
  EXPECT_EQ(Stamina::MaxPhyNum(), 30);
  game::allGlobal::storage.specialTalentIndex = 9;
  EXPECT_EQ(Stamina::MaxPhyNum(), 40);
  game::ResetShellState();
}

}  // namespace
