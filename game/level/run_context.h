#pragma once
// The run in progress as one object: its controller, player, camera, touch panel and views, the
// hooks through which the run reaches the enemies, the player and the HUD (set by the flow when
// the run begins and by those parts when they are created), and what the floors above keep for
// the run (their parts). The flow ends it at every clearing of the stage, so leaving a run
// forgets everything of it at once; the flow's start of the next run, or the first part of it
// that registers, starts a new one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "game/level/run_dump.h"
#include "game/level/run_links.h"

namespace game {

class PlayerSc;
class LevelMgr;
class CameraSc;
class InGameView;
class GameView;
class InputPanel;

struct RunContext {
  // The run's parts, each set by its component when created.
  engine::Ref<PlayerSc> playerSc;
  engine::Ref<LevelMgr> levelMgr;
  engine::Ref<CameraSc> cameraSc;
  engine::Ref<InGameView> inGameView;
  engine::Ref<GameView> gameView;
  engine::Ref<game::InputPanel> inputPanel;
  // The player's scene object, named by the flow when the run begins.
  engine::Ref<engine::GameObject> player;

  // The player: shadow clones on entering and leaving a combat, the combat talent's healing,
  // the hit-point display after a respawn, a heart's healing and the life-drain orb.
  std::function<void()> combatAddShadow;
  std::function<void()> parkourRemoveShadow;
  std::function<void()> combatTalentRecoverHp;
  std::function<void()> refreshHpShow;
  std::function<void()> getHeart;
  std::function<void()> drainHp;

  // The HUD: the wave text ("Wave: 2/4") and whether it shows; the coin display; the drop
  // notice (opened on the first fall of a run, closed when play resumes); the mid-run buff
  // screen (unset, the pickup takes the first card of an offer a moment later and the run goes on).
  std::function<void(const std::string& text, bool visible)> waveText;
  std::function<void()> refreshCoin;
  std::function<void()> openDropView;
  std::function<void()> closeDropView;
  std::function<void()> showBuffView;

  // The enemy core and the buff pickup, and the dump-run line's groups of the other floors.
  RunLinks links;
  RunDumpHooks dump;

  // What a floor above keeps for this run (its bullet list, counters, its view of the run):
  // one object per type, made on first use, gone with the run.
  template <class T>
  T& Part() {
    std::shared_ptr<void>& p = parts_[std::type_index(typeid(T))];
    if (!p) p = std::make_shared<T>();
    return *static_cast<T*>(p.get());
  }
  // The run in progress's part T, or null without a run or before the part was made; for what
  // may run after the run ended (a component freed at the end of the frame).
  template <class T>
  static T* CurrentPart() {
    RunContext* run = Current();
    if (!run) return nullptr;
    auto it = run->parts_.find(std::type_index(typeid(T)));
    return it == run->parts_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // The run in progress, started on first use.
  static RunContext& Get();
  // The run in progress, or null when nothing of a run has registered since it last ended.
  static RunContext* Current();
  // Forgets the run (the flow, when it clears the stage; the reset of a fresh game).
  static void End();

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace game
