// The in-run screens in process, where a script cannot reach: what holds the game still, the
// window leaving during a fall, sound while minimised, and a run that ends twice.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/input.h"
#include "framework/sound.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/screens/game_end_views.h"
#include "game/screens/game_pause_view.h"
#include "game/screens/run_screen.h"
#include "game/progression/all_global.h"
#include "tests/game/level/level_run_fixture.h"

namespace screens_test {
namespace {

class RunScreensTest : public level_test::LevelRunFixture {
 protected:
  template <class T>
  int Count() {
    return static_cast<int>(pexa::Stage::stageSp->gameobject()->GetComponentsInChildren<T>().size());
  }
  void Window(engine::InputEventType type) {
    eng().input().Push(engine::InputEvent{type});
    Frames(1);
  }
};

TEST_F(RunScreensTest, LeavingTheWindowPausesOnlyWhatIsRunning) {
  BeginControlled(1);
  Frames(5);
  // The fall freeze holds the game: no pause over it, and the freeze ends as it should.
  Level()->PlayerDrop(nullptr);
  Frames(3);
  Window(engine::InputEventType::WindowFocusLost);
  EXPECT_EQ(Count<game::GamePauseView>(), 0);
  Frames(50);
  EXPECT_EQ(eng().timeScale(), 1.0f);
  // Running: the pause opens once, however often the window is left.
  Window(engine::InputEventType::WindowFocusLost);
  Window(engine::InputEventType::WindowMinimized);
  EXPECT_EQ(Count<game::GamePauseView>(), 1);
  EXPECT_EQ(eng().timeScale(), 0.0f);
  Window(engine::InputEventType::WindowRestored);
  pexa::Stage::stageSp->gameobject()->GetComponentInChildren<game::GamePauseView>()->Continue();
  Frames(1);
  EXPECT_EQ(eng().timeScale(), 1.0f);
  // The pause button does nothing while a result screen holds the game.
  game::RunViews::ShowFail();
  Frames(1);
  EXPECT_FALSE(game::RunHold::Pause());
  EXPECT_EQ(Count<game::GamePauseView>(), 0);
}

TEST_F(RunScreensTest, SoundPausesWhileMinimisedAndComesBack) {
  engine::AudioDevice& audio = engine::AudioDevice::Get();
  Window(engine::InputEventType::WindowMinimized);
  EXPECT_TRUE(audio.paused());
  pexa::SoundMgr::PlaySound("buff");
  EXPECT_TRUE(audio.ActiveEffects().empty()) << "nothing starts while minimised";
  Window(engine::InputEventType::WindowFocusLost);
  EXPECT_TRUE(audio.paused()) << "still minimised";
  Window(engine::InputEventType::WindowRestored);
  EXPECT_FALSE(audio.paused());
  pexa::SoundMgr::PlaySound("buff");
  EXPECT_FALSE(audio.ActiveEffects().empty());
}

TEST_F(RunScreensTest, ARunEndsOnceAndItsLootIsPaidOnce) {
  BeginControlled(1);
  Level()->gameCoinNum = 40;
  Level()->gameExpNum = 100;
  game::RunViews::ShowFail();
  Frames(1);
  // A second death, and a win after it, open nothing more.
  game::RunViews::ShowFail();
  game::RunViews::ShowWin();
  Frames(2);
  EXPECT_EQ(Count<game::GameEndView>(), 1);
  EXPECT_EQ(game::allGlobal::storage.coinNum, 40);
  EXPECT_EQ(game::allGlobal::storage.playerExp, 100);
  EXPECT_EQ(eng().timeScale(), 0.0f);
  // Two presses of the confirm ask for one video; its answer leaves for the menu.
  auto* end = pexa::Stage::stageSp->gameobject()->GetComponentInChildren<game::GameEndView>();
  end->OnSure();
  end->OnSure();
  Frames(3);
  EXPECT_EQ(game::allGlobal::storage.coinNum, 40);
  EXPECT_FALSE(game::globalSc::levelMgr) << "back in the menu";
  EXPECT_EQ(eng().timeScale(), 1.0f);
}

TEST_F(RunScreensTest, ExperienceRaisesOneAccountLevelAtMost) {
  BeginControlled(1);
  game::allGlobal::storage.playerExp = 900;  // 1000 needed at level 1, 2000 at level 2
  Level()->gameExpNum = 2500;
  game::RunViews::ShowWin();
  Frames(2);
  EXPECT_EQ(game::allGlobal::storage.playerLevel, 2);
  EXPECT_EQ(game::allGlobal::storage.playerExp, 2400);
}

}  // namespace
}  // namespace screens_test
