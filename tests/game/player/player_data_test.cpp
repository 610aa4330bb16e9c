// The player's stats: base values, talents, rare talents, equipment and buffs, the heals and
// the regeneration tick.
#include <gtest/gtest.h>

#include "framework/storage.h"
#include "game/flow/shell_reset.h"
#include "game/player/player_sc.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::BuffType;
using game::RareTalentType;

// Talents live in global storage, not in the player, so the shell state is reset before and after
// each test; otherwise one test's talents would change the next one's stats.
class PlayerDataTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::ResetShellState();
    pexa::StorageMgr::InitStorageData(game::allGlobal::storage);
    // Created after the storage is set up, because the player takes its starting stats from the
    // talents owned at that moment.
    obj_ = engine::GameObject::Create("player");
    sc_ = obj_->AddComponent<game::PlayerSc>();
  }
  void TearDown() override {
    engine::Destroy(obj_.Get());
    // Destruction takes effect at the end of a frame, so one frame runs before the state is reset.
    Frames(1);
    game::ResetShellState();
    EngineFixture::TearDown();
  }
  // Owns every rare talent up to and including `t` (they are bought in order).
  void OwnRareUpTo(RareTalentType t) { game::allGlobal::storage.specialTalentIndex = static_cast<int32_t>(t) + 1; }
  game::PlayerData& data() { return sc_->playerData; }

  engine::Ref<engine::GameObject> obj_;
  game::PlayerSc* sc_ = nullptr;
};

TEST_F(PlayerDataTest, BareStatsAreTheBaseValues) {
  EXPECT_EQ(data().maxHp(), 120);
  EXPECT_EQ(data().baseDmg(), 20);
  EXPECT_EQ(data().hp, 120);
  EXPECT_EQ(data().damage, 20);
  EXPECT_EQ(data().coolFrame, 40);
  EXPECT_EQ(data().criticalRate, 0.0f);
  // Without buffs or talents Fresh must give back the starting values.
  data().Fresh();
  EXPECT_EQ(data().damage, 20);
  EXPECT_EQ(data().coolFrame, 40);
}

TEST_F(PlayerDataTest, TalentsAndRareTalentsFollowAtOnce) {
  // maxHp() and baseDmg() are worked out on each call: 120 + 50 = 170 and 20 + 15 = 35. The fields
  // damage and coolFrame are stored and change later.
  game::allGlobal::storage.normalTalentIndex = 2;  // the first atk (+15) and maxHp (+50) steps
  EXPECT_EQ(data().maxHp(), 170);
  EXPECT_EQ(data().baseDmg(), 35);
  OwnRareUpTo(RareTalentType::atkAdd);  // hpAdd and atkAdd among them
  EXPECT_EQ(data().maxHp(), 187);       // 170 x 1.1 truncated
  EXPECT_EQ(data().baseDmg(), 38);      // 35 x 1.1 = 38.5 truncated
  // Until a stat buff is taken the stored values stay those of the start.
  EXPECT_EQ(data().damage, 20);
}

TEST_F(PlayerDataTest, FreshAppliesBuffLevelsAndNeverMakesCoolFrameNegative) {
  struct Case {
    int atk, atkSpeed, crit, drain;
    int damage, coolFrame;
    float criticalRate, hpDrain;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 30, 40, 0.0f, 0.0f},
      {0, 1, 0, 0, 20, 20, 0.0f, 0.0f},
      {0, 2, 0, 0, 20, 0, 0.0f, 0.0f},
      {0, 3, 0, 0, 20, 0, 0.0f, 0.0f},  // c1 = -20 is clamped
      {3, 0, 3, 1, 50, 40, 1.2f, 0.03f},
  };
  // All cases share one player, so Fresh must compute from the base each time and not add up: the
  // last case follows a coolFrame of 0 and must return to 40.
  for (const Case& c : cases) {
    sc_->buffData.SetBuffLevel(BuffType::atk, c.atk);
    sc_->buffData.SetBuffLevel(BuffType::atkSpeed, c.atkSpeed);
    sc_->buffData.SetBuffLevel(BuffType::criticalRate, c.crit);
    sc_->buffData.SetBuffLevel(BuffType::hpDrain, c.drain);
    data().Fresh();
    EXPECT_EQ(data().damage, c.damage) << c.atk;
    EXPECT_EQ(data().coolFrame, c.coolFrame) << c.atkSpeed;
    EXPECT_FLOAT_EQ(data().criticalRate, c.criticalRate);
    EXPECT_FLOAT_EQ(data().hpDrain, c.hpDrain);
  }
}

TEST_F(PlayerDataTest, TalentSpeedAndCriticalActOnlyThroughFresh) {
  game::allGlobal::storage.normalTalentIndex = 150;  // eight atkSpeed steps
  OwnRareUpTo(RareTalentType::criticalAdd);
  EXPECT_EQ(data().coolFrame, 40);
  EXPECT_EQ(data().criticalRate, 0.0f);
  data().Fresh();
  // The speed is read from the talent table, so the test checks how it is applied and truncated,
  // not its amount.
  const float speed = game::TalentMgr::GetTalentProperty()["atkSpeed"];
  EXPECT_EQ(data().coolFrame, static_cast<int>((1.0f - speed) * 40.0f));
  EXPECT_FLOAT_EQ(data().criticalRate, 0.1f);
}

TEST_F(PlayerDataTest, LowHitPointsSpeedUpOnlyWithItsRareTalent) {
  data().hp = 60;  // five tenths missing
  data().Fresh();
  EXPECT_EQ(data().coolFrame, 40);
  // The maximum is now 120 x 1.1 = 132, and 72 missing is 5.45 tenths, of which only the 5 whole
  // ones count.
  OwnRareUpTo(RareTalentType::lowHpAtkSpeedAdd);  // also hpAdd: max 132, missing 72 -> 5 tenths
  data().Fresh();
  // On paper this is 40 x 0.925 = 37. The float expression is repeated because rounding just below
  // 37 would truncate to 36.
  EXPECT_EQ(data().coolFrame, static_cast<int>(40.0f * (1.0f - 0.015f * 5)));
}

TEST_F(PlayerDataTest, HealsCapAtTheMaximum) {
  data().hp = 10;
  data().GetHeart();
  // A heart gives a fifth of the maximum, 24 of 120, and Cure gives half, 60. The second Cure
  // would reach 154 and stops at 120.
  EXPECT_EQ(data().hp, 34);
  data().Cure();
  EXPECT_EQ(data().hp, 94);
  data().Cure();
  EXPECT_EQ(data().hp, 120);
  data().hp = 1;
  data().Reborn();
  // Rebirth sets the hit points to 30 % of the maximum rather than adding them: from 1, adding
  // would give 37.
  EXPECT_EQ(data().hp, 36);
  game::allGlobal::storage.normalTalentIndex = 6;  // the first hpRecover step (+20); max 220
  data().CombatTalentRecoverHp();
  EXPECT_EQ(data().hp, 56);
  data().hpDrain = 0.03f;
  data().DrainHp();
  // 3 % of 220 is 6.6, truncated to 6, so 56 becomes 62.
  EXPECT_EQ(data().hp, 62);  // 3 % of 220
}

TEST_F(PlayerDataTest, RegenerationTicksOnThe301stStepAndThenEvery301) {
  data().MoonsonCure();
  EXPECT_EQ(data().curFrame, 0);  // not owned: nothing counts
  data().GetMoonson();
  // Far enough below the maximum that the cap cannot hide a tick.
  data().hp = 50;
  int ticks = 0;
  // 602 is twice 301, so the second tick falls on the very last step and a period one step longer
  // would miss it.
  for (int step = 1; step <= 602; ++step) {
    const int before = data().hp;
    data().MoonsonCure();
    if (data().hp != before) {
      ++ticks;
      EXPECT_EQ(step, 301 * ticks);
      EXPECT_EQ(data().hp - before, 3);
    }
  }
  EXPECT_EQ(ticks, 2);
}

}  // namespace
