// The run controller end to end on the test segments: the step machine, waves on the birth
// grid, the buff choice, the last stage and the fall respawn.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/level/game_config.h"
#include "game/level/run_context.h"
#include "game/level/pickups.h"
#include "game/player/buff_core.h"
#include "game/common/resource_mgr.h"
#include "tests/game/level/level_run_fixture.h"
#include "game/player/player_sc.h"

namespace {

using game::SegStep;
using level_test::LevelRunFixture;

class LevelMgrTest : public LevelRunFixture {};

int SegmentsAlive(engine::Engine& eng) {
  int n = 0;
  for (engine::GameObject* g : eng.scene().roots())
    if (!g->IsDestroyed() && (g->name().rfind("seg", 0) == 0 || g->name().rfind("test_", 0) == 0)) ++n;
  return n;
}

TEST_F(LevelMgrTest, StartPlacesStageOneAtTheOriginAndFixesThemeSkyAndGrid) {
  game::LevelMgr* level = BeginControlled(1);
  ASSERT_NE(level, nullptr);
  Frames(1);
  EXPECT_EQ(level->curStep, SegStep::normalRun);
  EXPECT_EQ(level->curSegType, game::SegType::glass);
  ASSERT_TRUE(level->curSegMgr);
  EXPECT_NEAR(glm::length(level->curSegMgr->beginPos), 0, 1e-4);
  EXPECT_GT(level->curSegMgr->endPos.x, 300);
  EXPECT_EQ(engine::RenderSettings::skybox, game::ResourceMgr::skyDic[game::SegType::glass]);
  EXPECT_GE(level->levelScrollId, 0);
  EXPECT_LT(level->levelScrollId, 6);
  ASSERT_EQ(level->enemyPosVecList.size(), 9u);
  EXPECT_EQ(level->currentSegProgress(), "1/11");
  EXPECT_EQ(level->finishSegProgress(), "0/11");
  EXPECT_EQ(level->LevelSegStr(), "1-1");
}

TEST_F(LevelMgrTest, BirthGridCellsAndQueries) {
  game::LevelMgr* level = BeginControlled(1);
  Frames(1);
  const float px = game::RunPlayer::Position().x;
  struct Cell {
    int cell;
    float x, z;
  };
  for (Cell c : {Cell{1, 42, 5}, Cell{2, 42, 0}, Cell{3, 42, -5}, Cell{4, 35, 5}, Cell{5, 35, 0}, Cell{6, 35, -5},
                 Cell{7, 28, 5}, Cell{8, 28, 0}, Cell{9, 28, -5}}) {
    engine::Vec3 p = level->GetEnemyBornPos(c.cell);
    EXPECT_NEAR(p.x, px + c.x, 1e-3) << c.cell;
    EXPECT_NEAR(p.z, c.z, 1e-3) << c.cell;
    EXPECT_EQ(p.y, 0) << c.cell;
  }
  // A free cell is itself; a taken one sends the query to a free cell.
  engine::GameObject* a = engine::GameObject::Create("Blocker");
  a->transform().SetPosition(level->GetEnemyBornPos(1) + engine::Vec3(1.5f, 0, 0));
  level->enemyList.push_back(a);
  EXPECT_EQ(level->GetEmptyEnemyBornPos(2), level->GetEnemyBornPos(2));
  for (int i = 0; i < 20; ++i) EXPECT_GT(glm::distance(level->GetEmptyEnemyBornPos(1), level->GetEnemyBornPos(1)), 2);
  // All cells taken: any cell, even a taken one.
  for (int c = 2; c <= 9; ++c) {
    engine::GameObject* g = engine::GameObject::Create("Blocker");
    g->transform().SetPosition(level->GetEnemyBornPos(c));
    level->enemyList.push_back(g);
  }
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    engine::Vec3 p = level->GetRndEmptyBornPos();
    for (int c = 1; c <= 9; ++c)
      if (glm::distance(p, level->GetEnemyBornPos(c)) < 1e-3) seen.insert(c);
  }
  EXPECT_GT(seen.size(), 4u);
  for (int i = 0; i < 50; ++i) {
    engine::Vec3 p = level->GetRndEnemyBornPos();
    EXPECT_GE(p.x, px + 28 - 1e-3);
    EXPECT_LE(p.x, px + 42 + 1e-3);
    EXPECT_GE(p.z, -5 - 1e-3);
    EXPECT_LE(p.z, 5 + 1e-3);
  }
  // Numbers from outside the tables stay on the grid.
  EXPECT_EQ(level->GetEnemyBornPos(0), level->GetEnemyBornPos(1));
  EXPECT_EQ(level->GetEnemyBornPos(12), level->GetEnemyBornPos(9));
  for (auto& e : level->enemyList) engine::Destroy(e.Get());
  level->enemyList.clear();
}

TEST_F(LevelMgrTest, ParkourThenCombatThenBuffThenTheNextStage) {
  game::LevelMgr* level = BeginControlled(1);
  ASSERT_TRUE(RunToStep(SegStep::enterCombat));
  // The combat area joins the segment's end while the segment still stands.
  ASSERT_TRUE(level->curCombatSegMgr);
  EXPECT_EQ(level->curCombatSegMgr->runSegEndPos, level->curSegMgr->endPos);
  EXPECT_LT(level->curSegMgr->endPos.x - Cam()->transform().position().x, game::GameConfig::generateBlockDisX);
  EXPECT_EQ(SegmentsAlive(eng()), 1);

  ASSERT_TRUE(RunToStep(SegStep::combatCameraPrepare));
  EXPECT_GT(game::RunPlayer::Position().x, level->curSegMgr->endPos.x + 30);
  EXPECT_EQ(Cam()->curState, game::CameraState::enterCombat);
  Frames(1);
  EXPECT_EQ(SegmentsAlive(eng()), 0) << "the segment goes when the combat begins";

  // The camera arrives after 500 ms, then the first wave: two Bud for cell 1.
  ASSERT_TRUE(RunToStep(SegStep::combat, 40));
  EXPECT_EQ(Cam()->curState, game::CameraState::stayCombat);
  ASSERT_EQ(level->enemyList.size(), 2u);
  engine::Vec3 first = level->enemyList[0]->transform().position();
  engine::Vec3 second = level->enemyList[1]->transform().position();
  EXPECT_EQ(level->enemyList[0]->name(), "Bud");
  EXPECT_LT(glm::distance(first, level->GetEnemyBornPos(1)), 2.0f);
  EXPECT_GT(glm::distance(second, first), 2.0f) << "the second Bud takes a free cell";
  EXPECT_TRUE(level->isWaveTextShown);
  Frames(1);
  EXPECT_EQ(level->waveText, "波次：1/3");

  // The next wave comes when one enemy is left, not when all are dead.
  KillOne();
  Frames(1);
  EXPECT_EQ(level->bornEnemyWaveNum, 1);
  EXPECT_EQ(level->enemyList.size(), 3u);
  Frames(1);
  EXPECT_EQ(level->waveText, "波次：2/3");

  KillAll();
  Frames(1);
  KillAll();
  Frames(1);
  EXPECT_EQ(level->waveText, "波次：3/3");
  KillAll();
  Frames(1);
  EXPECT_EQ(level->curStep, SegStep::getBuff);
  EXPECT_FALSE(level->isWaveTextShown);
  engine::GameObject* core = eng().scene().FindRoot("EneryCore");
  ASSERT_NE(core, nullptr);
  EXPECT_NEAR(core->transform().position().x, level->curCombatSegMgr->lastEndPos.x, 1e-3);
  EXPECT_NEAR(core->transform().position().y, game::GameConfig::buffCoreY, 1e-3);

  // Blocks keep coming during the choice; OnBuffGet starts stage 2 at their end at once,
  // the step changes when the camera is back in its run view.
  engine::Vec3 joint = level->curCombatSegMgr->lastEndPos;
  game::CameraSc* cam = Cam();
  cam->SwitchCamera(game::CameraState::buff);
  level->OnBuffGet();
  EXPECT_EQ(level->passSegNum, 1);
  EXPECT_EQ(level->gameExpNum, 100);
  EXPECT_GE(level->gameDiamondNum, 1);
  EXPECT_LE(level->gameDiamondNum, 3);
  EXPECT_EQ(level->currentSegProgress(), "2/11");
  EXPECT_NEAR(glm::distance(level->curSegMgr->beginPos, joint), 0, 1e-3);
  EXPECT_EQ(level->curStep, SegStep::getBuff);
  level->OnBuffGet();  // a second call for the same pickup changes nothing
  EXPECT_EQ(level->passSegNum, 1);
  ASSERT_TRUE(RunToStep(SegStep::normalRun, 30));
  EXPECT_EQ(cam->curState, game::CameraState::run);
  EXPECT_EQ(SegmentsAlive(eng()), 1);
  // Snapped up on arrival; a rise still running ends at 0 too.
  Frames(30);
  for (const auto& b : *level->combatBlockList) EXPECT_NEAR(b->transform().position().y, 0, 1e-4);
}

// On a quick screen a frame can pass without a physics step: a card tapped in it is taken
// before the pickup's own next step, which turns the camera to the buff view.
TEST_F(LevelMgrTest, ACardTakenBeforeThePickupsNextStepStillLetsTheRunGoOn) {
  game::LevelMgr* level = BeginControlled(1);
  WinCombat();
  ASSERT_EQ(level->curStep, SegStep::getBuff);
  engine::GameObject* core = eng().scene().FindRoot("EneryCore");
  ASSERT_NE(core, nullptr);
  core->AddComponent<game::BuffCore>()->Take();
  level->OnBuffGet();  // the tap, in the same frame
  ASSERT_TRUE(RunToStep(SegStep::normalRun, 60)) << "the run stays in its buff step";
  EXPECT_EQ(Cam()->curState, game::CameraState::run);
  EXPECT_EQ(level->passSegNum, 1);
}

TEST_F(LevelMgrTest, AStageSendsItsAnalyticsEventsInOrder) {
  std::vector<std::string> events;
  bool wasVerbose = engine::IsVerbose();
  engine::SetVerbose(true);
  engine::LogSink old = engine::SetLogSink([&](const std::string& line) {
    for (const char* kind : {"sdk: event ", "sdk: novice event "})
      if (line.rfind(kind, 0) == 0) events.push_back(line.substr(std::string(kind).size()));
  });
  game::LevelMgr* level = BeginControlled(1);
  ASSERT_TRUE(RunToStep(SegStep::combat));
  Frames(50);  // one second of fighting
  WinCombat();
  level->OnBuffGet();
  engine::SetLogSink(old);
  engine::SetVerbose(wasVerbose);
  std::vector<std::string> mine;
  const std::set<std::string> names{"begin", "fight", "killall", "success", "第1次进入战斗", "第1阶段过关", "进入第2阶段"};
  for (const std::string& e : events)
    if (names.count(e.substr(0, e.find(' ')))) mine.push_back(e);
  ASSERT_EQ(mine.size(), 8u);
  EXPECT_EQ(mine[0], "begin 1-1");
  EXPECT_EQ(mine[1], "fight 1-1");
  EXPECT_EQ(mine[2], "第1次进入战斗");
  EXPECT_TRUE(std::regex_match(mine[3], std::regex("killall 1-1-[0-9]+s"))) << mine[3];
  EXPECT_EQ(mine[4], "success 1-1");
  EXPECT_EQ(mine[5], "第1阶段过关");
  EXPECT_EQ(mine[6], "begin 1-2");
  EXPECT_EQ(mine[7], "进入第2阶段");
}

TEST_F(LevelMgrTest, CombatBlocksGoThirtyBehindThePlayer) {
  game::LevelMgr* level = BeginControlled(1);
  ASSERT_TRUE(RunToStep(SegStep::combat));
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    float px = game::RunPlayer::Position().x;
    for (const auto& b : *level->combatBlockList)
      EXPECT_LE(px - game::MarkerPos(b.Get(), "endPos").x, game::GameConfig::destroyBlockDisX + 1.01f);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(level->combatBlockList->size(), 4u) << "the look-ahead stays filled";
  KillAll();
}

TEST_F(LevelMgrTest, TheLastStageEndsWithTheEndBlockAndNoBuff) {
  game::LevelMgr* level = BeginControlled(10);
  ASSERT_TRUE(RunToStep(SegStep::combat));
  level->passSegNum = 10;  // as if ten stages were behind
  int before = level->gameDiamondNum;
  WinCombat();
  EXPECT_EQ(level->curStep, SegStep::end);
  EXPECT_EQ(eng().scene().FindRoot("EneryCore"), nullptr);
  EXPECT_EQ(level->currentSegProgress(), "11/11");
  ASSERT_TRUE(RunUntil([&] { return eng().scene().FindRoot("HaiddiBlock_end") != nullptr; }, 40));
  engine::GameObject* end = eng().scene().FindRoot("HaiddiBlock_end");
  // Level 10 is a sea level: its end block follows the theme and continues the blocks.
  EXPECT_EQ(level->curSegType, game::SegType::sea);
  EXPECT_NEAR(glm::distance(game::MarkerPos(end, "beginPos"), level->curCombatSegMgr->lastEndPos), 0, 1e-3);
  int coins = 0;
  for (engine::Transform* ch : end->transform().children())
    if (ch->gameObject()->name().find("coin") != std::string::npos) {
      EXPECT_NE(ch->gameObject()->GetComponent<game::EndCoinSc>(), nullptr);
      ++coins;
    }
  EXPECT_GT(coins, 0);
  EXPECT_EQ(level->gameDiamondNum, before);
  // The runner collects the end coins: each worth 58 to 60 on level 10.
  const int track = level->gameCoinNum;  // the segment's own coins
  ASSERT_TRUE(RunUntil([&] { return level->gameCoinNum > track; }, 200));
  EXPECT_GE(level->gameCoinNum - track, 58);
  EXPECT_LE(level->gameCoinNum - track, 60);
}

TEST_F(LevelMgrTest, EndCoinValuesFollowTheLevel) {
  struct Case {
    int level, lo, hi;
  };
  for (Case c : {Case{1, 18, 20}, Case{10, 58, 60}, Case{15, 81, 83}}) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(game::EndCoinSc::RollValue(c.level));
    EXPECT_EQ(*seen.begin(), c.lo) << c.level;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.level;
    EXPECT_EQ(seen.size(), 3u) << c.level;
  }
}

TEST_F(LevelMgrTest, FallRespawnsAboveAndFreezesFor45UnscaledFrames) {
  game::LevelMgr* level = BeginControlled(1);
  Frames(5);
  int notices = 0, closes = 0, ends = 0;
  game::RunContext::Get().openDropView = [&] { ++notices; };
  game::RunContext::Get().closeDropView = [&] { ++closes; };
  for (int fall = 0; fall < 2; ++fall) {
    float x = game::RunPlayer::Position().x;
    level->PlayerDrop([&] { ++ends; });
    engine::GameObject* p = game::RunPlayer::Get();
    EXPECT_EQ(p->transform().position(), engine::Vec3(x, 50, 0));
    EXPECT_TRUE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(Cam()->curState, game::CameraState::drop);
    Frames(1);  // the freeze begins one step later and counts its first unscaled frame
    EXPECT_EQ(eng().timeScale(), 0.0f);
    Frames(43);
    EXPECT_EQ(eng().timeScale(), 0.0f) << "still frozen after 44 frames";
    EXPECT_EQ(ends, fall);
    Frames(1);
    EXPECT_EQ(eng().timeScale(), 1.0f);
    EXPECT_EQ(ends, fall + 1);
    EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    Cam()->DropAtGrid();
  }
  EXPECT_EQ(notices, 1) << "the notice shows on the first fall only";
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(level->fallNum, 2);
}

TEST_F(LevelMgrTest, EveryStageTakesOneSegmentAtATimeThroughTheWholeLevel) {
  // Each combat is won as soon as its waves are out; the stand-in pickup takes its buff.
  const int offers = chooser_->taken;
  game::allGlobal::stageSc->GameBegin(2);
  game::RunContext::Get().links.addEnemyBehavior = nullptr;
  Frames(1);
  PassRunStart(offers);
  game::LevelMgr* level = Level();
  std::set<int> stagesSeen;
  bool ended = RunUntil(
      [&] {
        EXPECT_LE(SegmentsAlive(eng()), 1);
        // The runner does not steer: the level's hazards and gaps would end the run early.
        if (game::PlayerSc* p = game::globalSc::playerSc.Get()) p->playerData.hp = p->playerData.maxHp();
        stagesSeen.insert(level->curSegNum());
        if (level->curStep == SegStep::combat) KillAll();
        return level->curStep == SegStep::end;
      },
      30000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(stagesSeen.size(), 11u);
  EXPECT_EQ(level->passSegNum, 10);
  EXPECT_EQ(level->gameExpNum, 1000);
  EXPECT_EQ(level->curSegType, game::SegType::desert);
}

}  // namespace
