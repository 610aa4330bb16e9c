// The content check: the built-in player gets through every parkour segment present with at
// most one fall, on several seeds. A segment it cannot pass is a design fault until shown
// otherwise (the message names it).
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/random.h"
#include "game/level/seg_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_control_module.h"
#include "game/player/player_sc.h"
#include "game/common/resource_mgr.h"
#include "tests/game/autoplay/autoplay_fixture.h"

namespace autoplay_test {
namespace {

struct Pass {
  bool reachedEnd = false;
  int falls = 0;
  int hits = 0;  // hit points lost to hazards (falls cost some too)
};

class SegmentBotTest : public AutoplayFixture {
 protected:
  // A run of level 1 whose first stage is segment `segNum`, played by the bot to the stage's end.
  game::PlayerSc* Player() {
    engine::GameObject* g = game::RunPlayer::Get();
    return g ? g->GetComponent<game::PlayerSc>() : nullptr;
  }
  Pass PlaySegment(int segNum, uint64_t seed) {
    engine::Random::Seed(seed);
    game::allGlobal::stageSc->GameBegin(1);
    Frames(1);
    game::LevelMgr* level = Level();
    Pass pass;
    if (!level || !level->curSegMgr) return pass;
    // The stage's segment swapped for the one under test, laid where the first one lay.
    level->curSegMgr->Destroy();
    level->curSegMgr = std::make_shared<game::SegMgr>(game::InstantiateModel(game::SegmentModel(segNum)),
                                                      engine::Vec3(0));
    game::AutoplayBot bot(1);
    int hp = -1;
    Play(bot, 1, 4000, [&] {
      game::LevelMgr* l = Level();
      if (!l) return true;
      // The run's own hp reading, for the message.
      int now = bot.result().hp;
      if (hp >= 0 && now < hp) pass.hits += hp - now;
      hp = now;
      // Counted when the fall begins (the run's own count follows 90 frames later).
      if (game::PlayerSc* ps = Player(); ps && ps->controlModule) pass.falls = ps->controlModule->falls;
      pass.reachedEnd = l->curStep != game::SegStep::normalRun;
      return pass.reachedEnd;
    });
    return pass;
  }
};

TEST_F(SegmentBotTest, EverySegmentPresentIsPassedWithAtMostOneFall) {
  ASSERT_FALSE(game::ResourceMgr::segDic.empty());
  std::ostringstream report;
  int checked = 0;
  for (uint64_t seed : {1u, 2u, 3u})
    for (const auto& [num, model] : game::ResourceMgr::segDic) {
      if (!model) continue;
      Pass p = PlaySegment(num, seed);
      ++checked;
      if (!p.reachedEnd || p.falls > 1)
        report << "seg" << num << " seed " << seed << ": " << (p.reachedEnd ? "passed" : "not passed") << " with "
               << p.falls << " falls, " << p.hits << " hit points lost\n";
    }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(report.str().empty()) << report.str();
}

}  // namespace
}  // namespace autoplay_test
