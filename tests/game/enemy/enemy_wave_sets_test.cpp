// Every wave set of the tables fought to its end: the next wave comes when at most one enemy
// is left, and a player that cannot die throws three darts per cycle, each one killing the
// nearest enemy whose birth has finished. Reports the most bullets alive at once.
#include <gtest/gtest.h>

#include <iostream>

#include "game/level/json_cfg.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "tests/support/throw_cycle.h"

namespace enemy_test {
namespace {

using game::EnemyBase;
using game::EnemyBullet;
using game::JsonCfg;

class EnemyWaveSetsTest : public EnemyFixture {
 protected:
  // The first stage of the level plan that plays the set, for its hit points and drops.
  static std::pair<int, int> StageOf(int set) {
    for (int l = 1; l <= JsonCfg::kLevelCount; ++l)
      for (int s = 1; s <= JsonCfg::kStageCount; ++s)
        if (JsonCfg::levelData()[l - 1][s - 1].waveSetNum == set) return {l, s};
    return {1, 1};
  }

  void BornWave(const game::EnemyWave& wave) {
    for (const game::EnemyWaveEntry& entry : wave) ASSERT_TRUE(Spawn(entry.name, entry.behavior, run_->EmptyCell(entry.cell)));
  }

  EnemyBase* NearestBorn() {
    EnemyBase* best = nullptr;
    float bestDist = 0;
    Vec3 p = run_->player->transform().position();
    for (auto& r : run_->enemies) {
      GameObject* g = r.Get();
      EnemyBase* e = g ? g->GetComponent<EnemyBase>() : nullptr;
      if (!e || !e->isBornEnd || g->IsDestroyed()) continue;
      float d = glm::distance(p, g->transform().position());
      if (!best || d < bestDist) {
        best = e;
        bestDist = d;
      }
    }
    return best;
  }

  // Frames until the set is over, or -1 past the limit. Elites and bosses take
  // `bigThrows` throws (each that share of their hit points); every other throw kills.
  int Fight(int set, int limit, int bigThrows, int* peakBullets) {
    const game::EnemyWaveSet& waves = JsonCfg::enemyData()[set - 1];
    int waveNum = 0;
    BornWave(waves[0]);
    testing_support::ThrowCycle attack;
    for (int frame = 0; frame < limit; ++frame) {
      std::erase_if(run_->enemies, [](const engine::Ref<GameObject>& r) { return !r || r->IsDestroyed(); });
      if (run_->enemies.size() <= 1) {
        if (waveNum + 1 < static_cast<int>(waves.size()))
          BornWave(waves[++waveNum]);
        else if (run_->enemies.empty())
          return frame;
      }
      attack.Step(frame, [&] { return NearestBorn(); }, [bigThrows](EnemyBase* target) {
        bool big = !target->IsNormalEnemy && target->gameObject()->name() != "Shade";
        int32_t hit = big && bigThrows > 1 ? std::max(1, target->maxHp / bigThrows) : target->hp;
        target->BeenShoot(hit);
      });
      Frames(1);
      *peakBullets = std::max(*peakBullets, EnemyBullet::LiveCount());
    }
    return -1;
  }

  void ClearSet() {
    for (auto& r : run_->enemies) pexa::GameObject3D::DestroyObj(r);
    for (EnemyBullet* b : EnemyBullet::LiveBullets()) pexa::GameObject3D::DestroyObj(b->gameObject());
    for (auto& c : run_->coins) pexa::GameObject3D::DestroyObj(c);
    for (auto& h : run_->hearts) pexa::GameObject3D::DestroyObj(h);
    run_->enemies.clear();
    run_->coins.clear();
    run_->hearts.clear();
    Frames(1);
  }
};

TEST_F(EnemyWaveSetsTest, EveryWaveSetCanBeFoughtToItsEnd) {
  // First every throw kills; then elites and bosses stand ten throws, so their patterns run
  // for a while (the peak of live bullets is then a boss's).
  for (int bigThrows : {1, 10}) {
    int peak = 0, peakSet = 0;
    for (int set = 1; set <= JsonCfg::kWaveSetCount; ++set) {
      SCOPED_TRACE("wave set " + std::to_string(set) + ", " + std::to_string(bigThrows) + " throws per elite");
      auto [level, stage] = StageOf(set);
      run_->level = level;
      run_->seg = stage;
      int setPeak = 0;
      int frames = Fight(set, 30000, bigThrows, &setPeak);
      EXPECT_GE(frames, 0) << "the set did not end";
      std::cout << "throws per elite " << bigThrows << ", wave set " << set << " (level " << level << " stage "
                << stage << "): " << frames << " frames, at most " << setPeak << " enemy bullets alive" << std::endl;
      if (setPeak > peak) {
        peak = setPeak;
        peakSet = set;
      }
      ClearSet();
      EXPECT_EQ(EnemyBullet::LiveCount(), 0);
    }
    std::cout << "throws per elite " << bigThrows << ": most enemy bullets alive at once " << peak << ", in wave set "
              << peakSet << std::endl;
    RecordProperty("peakEnemyBullets_" + std::to_string(bigThrows), peak);
    RecordProperty("peakWaveSet_" + std::to_string(bigThrows), peakSet);
  }
}

}  // namespace
}  // namespace enemy_test
