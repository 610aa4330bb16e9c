#pragma once
// The controller of one run of one level, on the scene object "Level": the step machine
// that alternates parkour, combat and buff choice, the enemy waves on the birth grid ahead
// of the player, the run's rewards, the fall respawn, the theme's sky and the run's
// analytics events. The world itself is built by SegMgr and CombatSegMgr, the camera moved
// by CameraSc. Registers itself as globalSc::levelMgr on creation.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/level/json_cfg.h"
#include "game/level/seg_mgr.h"
#include "game/level/seg_step.h"

namespace game {

class CoinSc;
class HeartSc;

class LevelMgr : public engine::ComponentT<LevelMgr> {
 public:
  static constexpr int kGridCells = 9;

  // Every enemy of the current combat not yet dead, in creation order; an enemy removes
  // itself when it dies (RemoveEnemy).
  std::vector<engine::Ref<engine::GameObject>> enemyList;
  // Combat blocks alive in the world, shared with each combat builder (which appends).
  std::shared_ptr<BlockList> combatBlockList = std::make_shared<BlockList>();
  int32_t curGameLevel = 1;
  SegStep curStep = SegStep::normalRun;
  int32_t gameCoinNum = 0;
  int32_t gameDiamondNum = 0;
  int32_t gameExpNum = 0;
  std::vector<engine::Vec3> enemyPosVecList;  // birth grid offsets from the player's x
  JsonCfg::LevelRow curLevelData{};
  EnemyWaveSet curEnemyData;
  int32_t bornEnemyWaveNum = 0;  // index of the last wave created in this combat
  int32_t passSegNum = 0;        // finished stages
  int32_t freeFreshBuffTime = 3;
  int64_t combatBeginTime = 0;
  std::shared_ptr<SegMgr> curSegMgr;
  std::shared_ptr<CombatSegMgr> curCombatSegMgr;
  std::vector<engine::Ref<engine::GameObject>> curBornEnemyList;
  SegType curSegType = SegType::glass;
  bool hasShowDropTips = false;
  bool isCombatResistDamage = true;
  bool isParkourResistDamage = true;
  int32_t levelScrollId = 0;
  int32_t levelScrollNum = 0;
  bool isEliteOrBossSeg = false;
  std::vector<engine::Ref<CoinSc>> coinScList;
  std::vector<engine::Ref<HeartSc>> heartScList;

  // Besides the table: falls in this run, and the wave text as the HUD shows it.
  int32_t fallNum = 0;
  std::string waveText;
  bool isWaveTextShown = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "LevelMgr"; }

  int32_t gameLevel() const { return curGameLevel; }
  void SetGameLevel(int32_t inLevel) { curGameLevel = inLevel; }
  SegType segType() const { return curSegType; }
  int32_t curSegNum() const { return passSegNum + 1; }
  // "3-7": level and stage, the value of the run's analytics events.
  std::string LevelSegStr() const;
  // "4/11": finished stages.
  std::string finishSegProgress() const;
  // "5/11": the current stage, never above 11.
  std::string currentSegProgress() const;
  // The segment model number of the current stage (dump-run's "segment").
  int32_t curSegModelNum() const;
  // The enemies of enemyList whose birth has finished; overwritten by the next call.
  const std::vector<engine::Ref<engine::GameObject>>& bornEnemyList();

  // After the buff choice: finishes the stage and starts the next one.
  void OnBuffGet();
  // The player fell into a gap: puts it 50 above the same x, freezes the world for 45
  // unscaled frames, then calls endFun.
  void PlayerDrop(std::function<void()> endFun);
  // Birth grid: cell 1 to 9 at the player's x now; a free cell near it; a random free cell;
  // a random point of the grid's rectangle.
  engine::Vec3 GetEnemyBornPos(int32_t posIndex) const;
  engine::Vec3 GetEmptyEnemyBornPos(int32_t posIndex) const;
  engine::Vec3 GetRndEmptyBornPos() const;
  engine::Vec3 GetRndEnemyBornPos() const;
  void ClearAllCombatBlock();

  // For the enemy core: an enemy of the run adds itself when born outside a wave (merged
  // enemies) and removes itself when it dies.
  void AddEnemy(engine::GameObject* enemy);
  void RemoveEnemy(const engine::GameObject* enemy);
  // The wave text of the wave check (the table's "hud.wave"): current/total.
  std::string WaveText() const;

  // A buff pickup waits for its choice (false once the choice is taken).
  bool AwaitingBuff() const { return awaitingBuff_; }

 private:
  void StageStart(const engine::Vec3& pos);
  void RunEndCheck();
  void CombatPrepareCheck();
  void WaveCheck();
  void CombatWon();
  void BornWave();
  void PlaceBuffCore();
  void PlaceLevelEnd();
  void ShowWaveText(bool visible);
  void BlockCleanUp();
  void FillBornGrid();
  bool CellTaken(const engine::Vec3& p) const;
  void PruneEnemies();

  bool awaitingBuff_ = false;  // a buff pickup was placed and its choice not yet taken
  bool frozen_ = false;        // the fall freeze holds the time scale at 0
  engine::Ref<engine::GameObject> buffCore_;
  engine::Ref<engine::GameObject> endBlock_;
};

}  // namespace game
