// The enemy side of the run controller: waves and the birth grid ahead of the player.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/level/game_config.h"
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"
#include "game/common/resource_mgr.h"

namespace game {

// Lays out three rows of three: i / 3 picks the row along x, i % 3 the place along z. Cell 1 (i =
// 0) gets x enemyBornVecX + enemyBornDisX and z enemyBornDisZ, cell 5 gets enemyBornVecX and 0,
// cell 9 gets enemyBornVecX - enemyBornDisX and -enemyBornDisZ. Clearing first keeps the size at
// kGridCells, which GetEnemyBornPos tests.
void LevelMgr::FillBornGrid() {
  enemyPosVecList.clear();
  for (int i = 0; i < kGridCells; ++i) {
    float x = GameConfig::enemyBornVecX + GameConfig::enemyBornDisX - GameConfig::enemyBornDisX * (i / 3);
    float z = GameConfig::enemyBornDisZ - (i % 3) * GameConfig::enemyBornDisZ;
    enemyPosVecList.emplace_back(x, 0, z);
  }
}

void LevelMgr::BornWave() {
  if (bornEnemyWaveNum < 0 || bornEnemyWaveNum >= static_cast<int32_t>(curEnemyData.size())) return;
  for (const EnemyWaveEntry& entry : curEnemyData[bornEnemyWaveNum]) {
    Model model = ResourceMgr::EnemyPref(entry.name);
    // A missing model ends this wave here; the entries before it fight on.
    if (!model) {
      engine::Log("level: no enemy model " + entry.name + "; the rest of the wave is skipped");
      return;
    }
    engine::GameObject* enemy = InstantiateModel(model);
    if (!enemy) return;
    enemy->transform().SetPosition(GetEmptyEnemyBornPos(entry.cell));
    if (const auto& add = RunContext::Get().links.addEnemyBehavior) add(enemy, entry.behavior);
    enemyList.push_back(enemy);
  }
}

const std::vector<engine::Ref<engine::GameObject>>& LevelMgr::bornEnemyList() {
  curBornEnemyList.clear();
  const auto& isBornEnd = RunContext::Get().links.isBornEnd;
  for (const auto& e : enemyList) {
    engine::GameObject* g = e.Get();
    if (!g || g->IsDestroyed()) continue;
    if (!isBornEnd || isBornEnd(g)) curBornEnemyList.push_back(e);
  }
  return curBornEnemyList;
}

void LevelMgr::AddEnemy(engine::GameObject* enemy) {
  if (!enemy) return;
  for (const auto& e : enemyList)
    if (e.Is(enemy)) return;
  enemyList.push_back(enemy);
}

void LevelMgr::RemoveEnemy(const engine::GameObject* enemy) {
  // Erases from enemyList in place, so it must not be called from inside a loop over that list.
  std::erase_if(enemyList, [enemy](const engine::Ref<engine::GameObject>& e) { return e.Is(enemy); });
}

engine::Vec3 LevelMgr::GetEnemyBornPos(int32_t posIndex) const {
  float px = RunPlayer::Position().x;
  // Until FillBornGrid has run, every cell number gives this one point, the same as cell 5 of a
  // filled grid.
  if (enemyPosVecList.size() != kGridCells) return engine::Vec3(px + GameConfig::enemyBornVecX, 0, 0);
  // Cells are 1 to 9; a number from outside the tables is kept on the grid.
  int i = std::clamp(posIndex, 1, kGridCells) - 1;
  return enemyPosVecList[i] + engine::Vec3(px, 0, 0);
}

bool LevelMgr::CellTaken(const engine::Vec3& p) const {
  for (const auto& e : enemyList) {
    engine::GameObject* g = e.Get();
    if (g && !g->IsDestroyed() && glm::distance(g->transform().position(), p) < GameConfig::gridEmptyCheckDis) return true;
  }
  return false;
}

engine::Vec3 LevelMgr::GetEmptyEnemyBornPos(int32_t posIndex) const {
  engine::Vec3 p = GetEnemyBornPos(posIndex);
  return CellTaken(p) ? GetRndEmptyBornPos() : p;
}

engine::Vec3 LevelMgr::GetRndEmptyBornPos() const {
  std::vector<engine::Vec3> free;
  for (int cell = 1; cell <= kGridCells; ++cell) {
    engine::Vec3 p = GetEnemyBornPos(cell);
    if (!CellTaken(p)) free.push_back(p);
  }
  // With all nine cells taken an overlap is accepted. The upper bound is exclusive, so this draws
  // 1 to 9.
  if (free.empty()) return GetEnemyBornPos(engine::Random::Range(1, kGridCells + 1));
  return free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

engine::Vec3 LevelMgr::GetRndEnemyBornPos() const {
  engine::Vec3 c9 = GetEnemyBornPos(9), c1 = GetEnemyBornPos(1);
  // One draw per statement: the order of a call's arguments is the compiler's choice, and the
  // same seed must give the same wave in every build (z has always been drawn first).
  const float dz = engine::Random::Range(0.0f, c1.z - c9.z);
  const float dx = engine::Random::Range(0.0f, c1.x - c9.x);
  return engine::Vec3(c9.x + dx, 0, c9.z + dz);
}

}  // namespace game
