#pragma once
// Registry of the current run's components and the main screens. A run's field is set by its
// component when created and kept in the run context, so it reads empty once the run has ended
// (the flow ends it when it clears the stage); the main screens' fields are set when created
// and read empty once their component is destroyed.
#include <cstddef>

#include "engine/core/object.h"
#include "game/level/run_context.h"

namespace game {

class EquipmentView;
class ShopView;
class MainView;

// One of the run's fields: read and written in the run in progress.
template <class T, engine::Ref<T> RunContext::*kField>
class RunField {
 public:
  T* Get() const {
    RunContext* run = RunContext::Current();
    return run ? (run->*kField).Get() : nullptr;
  }
  const RunField& operator=(const T* component) const {
    RunContext::Get().*kField = component;
    return *this;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

struct globalSc {
  static constexpr RunField<PlayerSc, &RunContext::playerSc> playerSc{};
  static constexpr RunField<LevelMgr, &RunContext::levelMgr> levelMgr{};
  static constexpr RunField<CameraSc, &RunContext::cameraSc> cameraSc{};
  static constexpr RunField<InGameView, &RunContext::inGameView> inGameView{};
  static constexpr RunField<GameView, &RunContext::gameView> gameView{};
  static constexpr RunField<game::InputPanel, &RunContext::inputPanel> InputPanel{};
  static engine::Ref<EquipmentView> equipmentView;
  static engine::Ref<game::ShopView> ShopView;
  static engine::Ref<MainView> mainView;

  static void Reset();  // for tests that boot many games in one process
};

}  // namespace game
