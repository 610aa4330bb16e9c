// The behaviours register themselves from their own files: every number the wave tables use
// must be there once, in every binary (a file left out by the linker would leave its waves
// standing idle), and a number nobody registered adds nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/level/enemy_wave_table.h"
#include "tests/support/engine_fixture.h"

namespace {

class EnemyBehaviorRegistryTest : public testing_support::EngineFixture {};

TEST_F(EnemyBehaviorRegistryTest, EveryNumberOfTheTablesAddsItsOwnBehaviour) {
  EXPECT_TRUE(game::EnemyBehaviorProblems().empty()) << game::EnemyBehaviorProblems().front();
  std::set<int> used;
  for (const game::EnemyWaveRow& row : game::kEnemyWaveRows) used.insert(row.behavior);
  std::set<std::string> names;
  for (const game::EnemyBehaviorEntry& e : game::EnemyBehaviors()) {
    EXPECT_FALSE(std::string(e.name).empty()) << e.number;
    EXPECT_TRUE(names.insert(e.name).second) << "two behaviours named " << e.name;
  }
  for (int n : used) {
    engine::GameObject* go = engine::GameObject::Create("Enemy");
    game::EnemyBase* e = game::AddEnemyBehavior(go, n);
    ASSERT_NE(e, nullptr) << n;
    EXPECT_EQ(std::string(e->TypeName()), "EnemyBehavior_" + std::to_string(n));
    engine::Destroy(go);
  }
  Frames(1);
}

TEST_F(EnemyBehaviorRegistryTest, UnregisteredNumbersAddNothingAndAreReported) {
  engine::GameObject* go = engine::GameObject::Create("Enemy");
  for (int n : {0, -1, 18, 99}) {
    EXPECT_EQ(game::AddEnemyBehavior(go, n), nullptr) << n;
  }
  EXPECT_EQ(go->GetComponent<game::EnemyBase>(), nullptr);
  engine::Destroy(go);
  Frames(1);

  struct Case {
    std::vector<int32_t> table;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{}, {}},
      {{1, 17, 1}, {}},
      {{5, 18, 0, 18}, {"behaviour 0 is used by the wave tables but not registered",
                        "behaviour 18 is used by the wave tables but not registered"}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::EnemyBehaviorProblems(c.table), c.problems);
}

}  // namespace
