// Shadow clones by shadow level, their formation, the final clone's homing beam, and the
// follow shadow of the parkour phases; the buff module's effects on the player.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/enemy/enemy_run.h"
#include "game/player/shadow_clones.h"
#include "game/player/weapon_laser.h"
#include "tests/game/player/weapon_fixture.h"

namespace player_test {
namespace {

using game::BuffType;

// The helpers read the live scene on each call and cache nothing, so a check sees the clones and
// effects as they stand after the last buff call or step.
class ShadowClonesTest : public WeaponFixture {
 protected:
  // Keeps the order of shadowList, so a comparison with it checks the clones' order as well as
  // their kinds. Empty references and objects without a CombatShadow are left out.
  std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (auto& s : sc_->buffModule->shadowList) {
      if (!s) continue;
      if (auto* c = s->GetComponent<game::CombatShadow>()) out.push_back(c->TypeName());
    }
    return out;
  }
  // Live copies of a catalog effect on the player.
  size_t CopyCountOf(const std::string& name) {
    size_t n = 0;
    engine::GameObject* p = sc_->gameObject();
    // Looks at direct children only and ends at the first null child. A removed effect can still
    // be attached until the frame ends, so destroyed children are not counted.
    for (int i = 0; p->GetChild(i); ++i)
      if (p->GetChild(i)->name() == name && !p->GetChild(i)->IsDestroyed()) ++n;
    return n;
  }
  // Needs a child named "Body" with a mesh renderer; a shadow without one crashes here instead of
  // failing an expectation.
  float Alpha(engine::GameObject* shadow) {
    engine::GameObject* body = pexa::GameObject3D::FindFromAllChildByName(shadow, "Body");
    return body->GetComponent<engine::MeshRenderer>()->material().GetColor("_MainColor").a;
  }
};

TEST_F(ShadowClonesTest, ClonesByLevel) {
  struct Case {
    int level;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {1, {"NormalShadow"}},
      {2, {"NormalShadow", "FireShadow"}},
      {3, {"NormalShadow", "FireShadow", "LaserShadow"}},
      {4, {"NormalShadow", "FireShadow", "LaserShadow"}},
      {5, {"FinalShadow"}},
  };
  // The buff is never reset between passes: each Take adds one level to those before, so the cases
  // must stay in order from 1 with no gaps.
  for (const Case& c : cases) {
    Take(BuffType::shadowReplication);
    sc_->buffModule->CombatAddShadow();
    Run(1);
    EXPECT_EQ(Kinds(), c.kinds) << "level " << c.level;
    for (auto& s : sc_->buffModule->shadowList) EXPECT_FLOAT_EQ(Alpha(s.Get()), 0.5f);
    // Clears the clones for the next level. With the buff owned this also makes a follow shadow,
    // which LiveShadowCount leaves out and the next CombatAddShadow removes.
    sc_->buffModule->ParkourRemoveShadow();
    Run(1);
    EXPECT_EQ(sc_->buffModule->LiveShadowCount(), 0);
  }
}

TEST_F(ShadowClonesTest, FormationBehindThePlayer) {
  Take(BuffType::shadowReplication, 3);
  sc_->buffModule->CombatAddShadow();
  Run(200);
  // Offsets from the player in list order; the second number is z, though it is read as y. After
  // 200 steps 0.94^200, about 0.000004, of the starting gap is left, so z can be held to 0.05.
  const std::vector<engine::Vec2> slots = {{-3, 3}, {-3, -3}, {-6, 0}};
  ASSERT_EQ(sc_->buffModule->shadowList.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const engine::Vec3 p = sc_->buffModule->shadowList[i]->transform().position();
    // 6 % of the gap a step; in x it settles within a step's drift of its slot, by the order
    // in which the player and the clone move within a step.
    EXPECT_NEAR(p.x - P().x, slots[i].x, 1.1f) << i;
    EXPECT_NEAR(p.z - P().z, slots[i].y, 0.05f) << i;
  }
}

TEST_F(ShadowClonesTest, FinalCloneRetargetsInTheSameStep) {
  StillEnemy* nearE = Enemy(10, 3);
  StillEnemy* farE = Enemy(16, -3);
  Take(BuffType::shadowReplication, 5);
  sc_->buffModule->CombatAddShadow();
  Run(2);
  auto* fin = sc_->buffModule->shadowList.at(0)->GetComponent<game::FinalShadow>();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->cycle.state(), game::BeamCycle::State::firing);
  EXPECT_EQ(fin->lockObj.Get(), nearE->gameObject());
  EXPECT_TRUE(fin->laserPr->activeSelf());
  // Takes exactly the hit points left, so the enemy dies within this call and the single step
  // after it must find the new target. The cycle stays in firing and does not pass through ready.
  nearE->BeenShoot(nearE->hp);
  Run(1);
  EXPECT_EQ(fin->lockObj.Get(), farE->gameObject());
  EXPECT_EQ(fin->cycle.state(), game::BeamCycle::State::firing);
  EXPECT_TRUE(fin->laserPr->activeSelf());
  Run(60);
  EXPECT_LT(farE->hp, farE->maxHp) << "the beam follows it";
  // With nobody left it stops and waits.
  farE->BeenShoot(farE->hp);
  Run(1);
  EXPECT_EQ(fin->cycle.state(), game::BeamCycle::State::ready);
  EXPECT_FALSE(fin->laserPr->activeSelf());
}

TEST_F(ShadowClonesTest, LaserCloneFiresTwoBeamsWithTheNumberModifier) {
  // Taken before the clones are made, so the laser clone starts with the modifier in force. Its
  // second beam object exists before there is an enemy to fire at.
  Take(BuffType::secondayWeaponNumAdd);
  Take(BuffType::shadowReplication, 3);
  sc_->buffModule->CombatAddShadow();
  Run(1);
  auto* laser = sc_->buffModule->shadowList.at(2)->GetComponent<game::LaserShadow>();
  ASSERT_NE(laser, nullptr);
  ASSERT_TRUE(laser->laserPr2);
  Enemy(10, 0);
  Run(2);
  EXPECT_EQ(laser->cycle.state(), game::BeamCycle::State::firing);
  const float dz = laser->laserPr2->transform().position().z - laser->laserPr->transform().position().z;
  EXPECT_FLOAT_EQ(dz, 2.0f);
  EXPECT_EQ(laser->laserSc->damage, 30);  // 1.5 x 20 each
  EXPECT_EQ(laser->laserSc2->damage, 30);
}

TEST_F(ShadowClonesTest, FollowShadowInParkourMirrorsThePlayer) {
  sc_->buffModule->ParkourRemoveShadow();
  EXPECT_FALSE(sc_->buffModule->followShadow) << "no shadow buff, no follow shadow";
  Take(BuffType::shadowReplication);
  sc_->buffModule->ParkourRemoveShadow();
  engine::GameObject* f = sc_->buffModule->followShadow.Get();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(Alpha(f), 0.3f);
  Run(2);
  auto* follow = f->GetComponent<game::FollowShadowSc>();
  EXPECT_EQ(follow->ani->currentState(), "spurt");
  for (const char* state : {"jump", "fallLoop", "run"}) {
    // No step runs between the call and the check: PlayAni has to hand the state to the follow
    // shadow at once. Its position is checked only after a step.
    sc_->controlModule->PlayAni(state);
    EXPECT_EQ(follow->ani->currentState(), state);
  }
  Run(1);
  EXPECT_NEAR(f->transform().position().y, P().y - 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(f->transform().localScale().x, 1.2f);
  sc_->buffModule->CombatAddShadow();
  EXPECT_FALSE(sc_->buffModule->followShadow);
}

TEST_F(ShadowClonesTest, BuffEffectsOnThePlayer) {
  auto& m = *sc_->buffModule;
  Take(BuffType::hpDrain);
  EXPECT_FALSE(m.PlayerHasPatchPar("Fx_buff")) << "life drain is no base buff";
  Take(BuffType::hpRecovery);  // at full hit points: a heal of 0 and the effect
  EXPECT_TRUE(m.PlayerHasPatchPar("Fx_buff"));
  EXPECT_EQ(LastText(), "+0");
  EXPECT_EQ(CopyCountOf("Fx_Recovery"), 1u);
  Take(BuffType::atk);
  EXPECT_EQ(sc_->playerData.damage, 30);
  EXPECT_EQ(CopyCountOf("Fx_buff"), 1u) << "one aura for every base buff";
  Take(BuffType::shield);
  EXPECT_TRUE(m.PlayerHasPatchPar("Shield"));
  // Adding an effect that is already there must not make a second copy.
  m.PlayerAddPatchPar("Shield");
  EXPECT_EQ(CopyCountOf("Shield"), 1u);
  m.PlayerRemovePatchPar("Shield");
  EXPECT_FALSE(m.PlayerHasPatchPar("Shield"));
  // The enemy bullets see it through the run: break it, bring it back.
  game::EnemyRun& run = game::EnemyRun::Get();
  run.PlayerAddShield();
  EXPECT_TRUE(run.PlayerHasShield());
  run.PlayerRemoveShield();
  EXPECT_FALSE(run.PlayerHasShield());
  EXPECT_FALSE(m.PlayerHasPatchPar("Shield"));
  run.PlayerAddShield();
  // No frame has passed since the removals, so this counts the new shield only because destroyed
  // copies are skipped.
  EXPECT_EQ(CopyCountOf("Shield"), 1u);
  // 101 steps of 20 ms make 2020 ms, just past the effect's 2000.
  Run(101);  // 2000 ms of game time
  EXPECT_EQ(CopyCountOf("Fx_Recovery"), 0u) << "the one-shot effect is gone";
  Take(BuffType::recoverMoonson);
  EXPECT_TRUE(sc_->playerData.hasGetRecoverMoonson);
}

}  // namespace
}  // namespace player_test
