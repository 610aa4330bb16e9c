// The secondary weapons by level: what one cycle fires, the damage of one hit on an enemy
// (with and without the damage modifier) and the period of the cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/weapon_laser.h"
#include "tests/game/player/weapon_fixture.h"

namespace player_test {
namespace {

using game::BuffType;

struct Row {
  BuffType weapon;
  int level;
  bool damageMod;
  const char* model;  // what one cycle copies (for lasers: the beams' model)
  int perCycle;       // copies per cycle (lasers: beams switched on)
  int damage;         // one hit, the player's damage being 20
  int period;         // frames from one cycle to the next
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << game::BuffTypeName(r.weapon) << " L" << r.level << (r.damageMod ? " +damage" : "");
}

const std::vector<Row> kRows = {
    {BuffType::dart, 1, false, "feibiao_4-1", 4, 40, 108},
    {BuffType::dart, 1, true, "feibiao_4-1", 4, 60, 108},
    {BuffType::dart, 2, false, "feibiao_4-1", 8, 40, 108},
    {BuffType::dart, 3, false, "feibiao_4-1", 8, 40, 47},
    {BuffType::dart, 4, false, "feibiao_5-1", 8, 80, 39},
    {BuffType::dart, 4, true, "feibiao_5-1", 8, 120, 39},
    {BuffType::dart, 5, false, "Skill_shoulijian", 4, 80, 90},
    {BuffType::dart, 5, true, "Skill_shoulijian", 4, 120, 90},
    {BuffType::fireBall, 1, false, "Skill_huoqiu1", 1, 80, 120},
    {BuffType::fireBall, 1, true, "Skill_huoqiu1", 1, 120, 120},
    {BuffType::fireBall, 2, false, "Skill_huoqiu1", 1, 80, 120},
    {BuffType::fireBall, 3, false, "Skill_huoqiu1", 2, 80, 120},
    {BuffType::fireBall, 4, false, "Skill_huoqiu2", 2, 160, 120},
    {BuffType::fireBall, 4, true, "Skill_huoqiu2", 2, 240, 120},
    {BuffType::fireBall, 5, false, "Skill_huoqiu2", 2, 25, 120},
    {BuffType::fireBall, 5, true, "Skill_huoqiu2", 2, 37, 120},
    {BuffType::lightning, 1, false, "Skill_lightning_1", 2, 12, 70},
    {BuffType::lightning, 1, true, "Skill_lightning_1", 2, 18, 70},
    {BuffType::lightning, 2, false, "Skill_lightning_1", 3, 12, 70},
    {BuffType::lightning, 3, false, "Skill_lightning_1", 4, 12, 70},
    {BuffType::lightning, 4, false, "Skill_lightning_2", 4, 20, 80},
    {BuffType::lightning, 4, true, "Skill_lightning_2", 4, 30, 80},
    {BuffType::lightning, 5, false, "Skill_lightning_3", 4, 40, 20},
    {BuffType::lightning, 5, true, "Skill_lightning_3", 4, 60, 20},
    {BuffType::laser, 1, false, "Skill_laser1", 1, 12, 180},
    {BuffType::laser, 1, true, "Skill_laser1", 1, 18, 180},
    {BuffType::laser, 2, false, "Skill_laser1", 2, 12, 180},
    {BuffType::laser, 3, false, "Skill_laser1", 2, 24, 180},
    {BuffType::laser, 3, true, "Skill_laser1", 2, 37, 180},
    {BuffType::laser, 4, false, "Skill_laser2", 2, 24, 180},
    {BuffType::laser, 5, false, "Skill_laser3", 2, 62, 300},
    // 3.1 x 1.5 x 20 in single precision: 92.99..., truncated.
    {BuffType::laser, 5, true, "Skill_laser3", 2, 92, 300},
};

class WeaponTableTest : public WeaponFixture, public testing::WithParamInterface<Row> {
 protected:
  // Beams of the laser emitter switched on now.
  int LasersOn() {
    auto* l = sc_->gameObject()->GetComponent<game::SecondaryWeaponLaserPlayer>();
    int n = 0;
    if (l)
      for (auto& r : l->laserList)
        if (r && r->activeSelf()) ++n;
    return n;
  }
};

TEST_P(WeaponTableTest, OneCycle) {
  const Row& r = GetParam();
  // Lasers reach the enemy only along their lines: one beam at z 0, two at -2 and 2.
  Enemy(12, 0);
  if (r.weapon == BuffType::laser && r.perCycle == 2) Enemy(12, -2);
  if (r.damageMod) Take(BuffType::secondaryWeaponDamage);
  Take(r.weapon, r.level);
  const bool laser = r.weapon == BuffType::laser;
  std::vector<int> counts;  // per frame: copies made so far, or beams on
  const int frames = 2 * r.period + 130;
  for (int f = 0; f < frames; ++f) {
    Run(1);
    counts.push_back(laser ? LasersOn() : game::weapon::CopyCount(r.model));
  }
  int t0 = -1;
  for (int f = 0; f < frames && t0 < 0; ++f)
    if (counts[static_cast<size_t>(f)] > 0) t0 = f;
  ASSERT_GE(t0, 0) << "nothing fired";
  if (laser) {
    EXPECT_EQ(counts[static_cast<size_t>(t0)], r.perCycle);
    int off = t0;
    while (off < frames && counts[static_cast<size_t>(off)] > 0) ++off;
    int again = off;
    while (again < frames && counts[static_cast<size_t>(again)] == 0) ++again;
    EXPECT_EQ(again - t0, r.period);
  } else {
    const int end = t0 + r.period - 1;
    ASSERT_LT(end + 1, frames);
    EXPECT_EQ(counts[static_cast<size_t>(end)], r.perCycle) << "copies in one cycle";
    EXPECT_GT(counts[static_cast<size_t>(end + 1)], counts[static_cast<size_t>(end)]) << "the next cycle starts";
  }
  ASSERT_FALSE(hits_.empty()) << "no hit";
  EXPECT_EQ(hits_[0], r.damage);
  // The burns and tornados of the fire balls hit with damages of their own.
  if (r.weapon != BuffType::fireBall) {
    for (int h : hits_) EXPECT_EQ(h, r.damage);
  }
}

INSTANTIATE_TEST_SUITE_P(Weapons, WeaponTableTest, testing::ValuesIn(kRows));

}  // namespace
}  // namespace player_test
