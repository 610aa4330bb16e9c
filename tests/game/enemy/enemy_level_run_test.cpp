// Levels 1 to 3 play all 33 wave sets once each: whole runs through the run controller with
// the real enemies, a player kept alive, and throws (3 per 100 frames) that each kill the
// nearest enemy whose birth has finished. Every combat must end and the run reach its end.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_bullet.h"
#include "game/player/player_sc.h"
#include "tests/game/level/level_run_fixture.h"
#include "tests/support/throw_cycle.h"

namespace enemy_test {
namespace {

using game::EnemyBase;
using game::EnemyBullet;
using game::SegStep;

// Drives full runs frame by frame and counts the combats that end. Each frame refills the player's
// hit points, lets the throw cycle pick targets through NearestBorn while a combat is on, advances
// the game, then compares the current step with the previous one. The level object can vanish
// while frames pass, so it is fetched anew and tested after each advance.
class EnemyLevelRunTest : public level_test::LevelRunFixture {
 protected:
  EnemyBase* NearestBorn() {
    EnemyBase* best = nullptr;
    float bestDist = 0;
    engine::Vec3 p = game::RunPlayer::Position();
    for (const auto& r : Level()->bornEnemyList()) {
      engine::GameObject* g = r.Get();
      EnemyBase* e = g ? g->GetComponent<EnemyBase>() : nullptr;
      // A listed enemy can already be gone or marked destroyed. Skipping it leaves null as the
      // answer when no target remains.
      if (!e || g->IsDestroyed()) continue;
      float d = glm::distance(p, g->transform().position());
      if (!best || d < bestDist) {
        best = e;
        bestDist = d;
      }
    }
    return best;
  }
};

TEST_F(EnemyLevelRunTest, LevelsOneToThreePlayEveryWaveSet) {
  std::set<int> setsWon;
  int peak = 0, peakSet = 0;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Read before GameBegin, so that PassRunStart can tell choices made in this run from earlier
    // ones.
    const int offers = chooser_->taken;
    game::allGlobal::stageSc->GameBegin(level);
    Frames(1);
    PassRunStart(offers);
    ASSERT_TRUE(Level());
    testing_support::ThrowCycle attack;
    int combats = 0;
    SegStep last = Level()->curStep;
    int frame = 0;
    for (; frame < 60000 && Level() && Level()->curStep != SegStep::end; ++frame) {
      game::LevelMgr* lm = Level();
      if (game::PlayerSc* sc = game::globalSc::playerSc.Get()) sc->playerData.hp = sc->playerData.maxHp();
      // Taken before the frame runs, because winning the combat may move the run on to another
      // set. The clamp to 10 keeps the index inside the 11 stages of a level.
      int set = lm->curLevelData[std::min(lm->passSegNum, 10)].waveSetNum;
      if (lm->curStep == SegStep::combat)
        attack.Step(frame, [&] { return NearestBorn(); }, [](EnemyBase* target) { target->BeenShoot(target->hp); });
      else
        attack.DropThrows();
      Frames(1);
      if (!Level()) break;
      int live = EnemyBullet::LiveCount();
      if (live > peak) {
        peak = live;
        peakSet = set;
      }
      // The last combat is counted too: this check runs in the same pass that reaches the end
      // step, before the loop condition stops it.
      if (last == SegStep::combat && Level()->curStep != SegStep::combat) {
        ++combats;
        setsWon.insert(set);
      }
      last = Level()->curStep;
    }
    EXPECT_EQ(combats, 11) << "combats won before the level's end (" << frame << " frames)";
    std::cout << "level " << level << ": " << combats << " combats in " << frame << " frames" << std::endl;
  }
  // Three levels of 11 combats give 33 wins, so 33 distinct sets also means that no set was
  // repeated.
  EXPECT_EQ(setsWon.size(), 33u);
  std::cout << "most enemy bullets alive at once in a run: " << peak << ", in wave set " << peakSet << std::endl;
}

}  // namespace
}  // namespace enemy_test
