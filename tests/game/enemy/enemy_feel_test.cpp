// What a hit and a kill look like: the flash reaches every mesh of the model, the death burst
// takes the enemy's colour, and nothing is touched once the enemy is gone.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/enemy/hit_color_sc.h"
#include "tests/game/enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

using engine::MeshRenderer;

class EnemyFeelTest : public EnemyFixture {
 protected:
  game::EnemyBase* SpawnBorn(const std::string& model, int behavior) {
    engine::Ref<game::EnemyBase> e(Spawn(model, behavior, run_->Cell(2)));
    EXPECT_TRUE(UntilBorn(e)) << model;
    return e.Get();
  }
  static std::vector<MeshRenderer*> Meshes(engine::GameObject* g) {
    return g->GetComponentsInChildren<MeshRenderer>(true);
  }
};

struct Model {
  const char* name;
  int behavior;
};
// An ordinary enemy, an elite and a boss-sized golem: models of many parts.
const Model kModels[] = {{"Bud", 1}, {"SpiderToxin", 3}, {"GolemEarth", 8}};

TEST_F(EnemyFeelTest, AHitFlashesEveryMeshOfTheModelForSixFrames) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    game::EnemyBase* e = SpawnBorn(m.name, m.behavior);
    ASSERT_TRUE(e);
    const std::vector<MeshRenderer*> meshes = Meshes(e->gameObject());
    ASSERT_GT(meshes.size(), 1u) << "a model of several parts";
    ASSERT_FALSE(e->BeenShoot(1));
    for (MeshRenderer* r : meshes) EXPECT_EQ(r->material().GetFloat("_Brightness"), 1.0f) << r->gameObject()->name();
    Frames(game::HitColorSc::kFlashFrames + 1);
    for (MeshRenderer* r : meshes) EXPECT_EQ(r->material().GetFloat("_Brightness"), 0.0f) << r->gameObject()->name();
  }
}

TEST_F(EnemyFeelTest, AKillBurstsInTheEnemysColour) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    game::EnemyBase* e = SpawnBorn(m.name, m.behavior);
    ASSERT_TRUE(e);
    auto* flash = e->gameObject()->GetComponent<game::HitColorSc>();
    ASSERT_TRUE(flash && flash->render);
    const engine::Vec3 body(flash->render->material().EffectiveColor());
    run_->deathFx.clear();
    ASSERT_TRUE(e->BeenShoot(e->hp));
    ASSERT_EQ(run_->deathFx.size(), 1u);
    engine::GameObject* burst = run_->deathFx[0].Get();
    ASSERT_TRUE(burst);
    int bodyColoured = 0;
    for (MeshRenderer* r : Meshes(burst)) {
      const engine::Vec3 c(r->material().color());
      // Each puff is the body's colour or a lighter shade of it (the same hue, towards white).
      const engine::Vec3 toWhite = engine::Vec3(1) - body;
      const engine::Vec3 moved = c - body;
      EXPECT_LT(glm::length(moved - toWhite * glm::dot(moved, toWhite) / std::max(glm::dot(toWhite, toWhite), 1e-6f)),
                1e-3f)
          << r->gameObject()->name();
      bodyColoured += glm::length(moved) < 1e-3f;
    }
    EXPECT_GE(bodyColoured, 2) << "puffs of the body's own colour";
    Frames(2);
  }
}

TEST_F(EnemyFeelTest, AnEnemyKilledDuringItsFlashIsNotTouchedAgain) {
  // Run under the address sanitizer: the pending reset of the flash and the burst must not
  // reach the freed model.
  game::EnemyBase* e = SpawnBorn("GolemEarth", 8);
  ASSERT_TRUE(e);
  engine::Ref<engine::GameObject> model(e->gameObject());
  ASSERT_FALSE(e->BeenShoot(1));
  ASSERT_TRUE(e->BeenShoot(e->hp));
  Frames(game::HitColorSc::kFlashFrames + 5);
  EXPECT_FALSE(model);
}

}  // namespace
}  // namespace enemy_test
