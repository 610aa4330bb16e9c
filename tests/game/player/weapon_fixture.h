#pragma once
// A run for the weapon and clone tests: the catalog, a started player held in place without
// its own attack, a run controller holding the enemy list, enemies that stand still with
// known hit points, and a log of every hit dealt (the numbers shown over the enemies).
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/object_util.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/enemy/enemy_base.h"
#include "game/player/weapon_common.h"
#include "tests/game/player/player_fixture.h"

namespace player_test {

// Stands where it is put, born, with the hit points it is given.
class StillEnemy : public engine::ComponentT<StillEnemy, game::EnemyBase> {
 public:
  int32_t startHp = 1000000;
  void Start() override {
    hp = maxHp = startHp;
    isBornEnd = true;
    burnPoint = gameObject()->FindInChildren("BurnPoint");
  }
  // Keeps its place in the running world, as every enemy does.
  void FixedUpdate() override { transform().Translate(engine::Vec3(game::weapon::Drift(), 0, 0)); }
  const char* TypeName() const override { return "StillEnemy"; }
};

// Runs the held player on with the world.
class DriftSc : public engine::ComponentT<DriftSc> {
 public:
  void FixedUpdate() override { transform().Translate(engine::Vec3(game::weapon::Drift(), 0, 0)); }
};

class WeaponFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    engine::SetLogSink([](const std::string&) {});  // the catalog reports the models this checkout lacks
    game::ResourceMgr::LoadResource();
    sc_ = MakePlayer();
    sc_->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    // The normal attack would hit the same enemies: only the weapons under test fight.
    pexa::Timer::ClearByObj(sc_->gameObject());
    sc_->gameObject()->AddComponent<DriftSc>();
    lm_ = MakeLevel(game::SegStep::combat);
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    PlayerFixture::TearDown();
  }

  engine::Vec3 P() const { return sc_->gameObject()->transform().position(); }
  // A still enemy at (player x + dx, 0, dz), listed in the run.
  StillEnemy* Enemy(float dx, float dz, int32_t hp = 1000000, const char* model = "Bud") {
    engine::GameObject* go = game::InstantiateModel(game::ResourceMgr::EnemyPref(model));
    if (!go) return nullptr;
    go->transform().SetPosition(engine::Vec3(P().x + dx, 0, dz));
    go->transform().SetEulerAngles(engine::Vec3(0, -90, 0));
    auto* e = go->AddComponent<StillEnemy>();
    e->startHp = hp;
    lm_->enemyList.emplace_back(go);
    return e;
  }
  void Take(game::BuffType t, int times = 1) {
    for (int i = 0; i < times; ++i) sc_->buffData.PlayerGetBuff(t);
  }
  // Runs frames, logging every hit number that appears.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      ++frame_;
      pexa::Sprite2D* layer = game::RunViews::InfoLayer();
      if (!layer) continue;
      for (engine::UiText* t : layer->gameobject()->GetComponentsInChildren<engine::UiText>()) {
        if (t->gameObject()->IsDestroyed() || !seen_.insert(t->InstanceId()).second) continue;
        if (t->text().empty() || t->text()[0] == '+' || t->gameObject() == HpText()) continue;
        hits_.push_back(std::stoi(t->text()));
        hitFrames_.push_back(frame_);
      }
    }
  }

  // The number on the player's life bar, not a hit.
  engine::GameObject* HpText() {
    pexa::Text2D* t = sc_ && sc_->combatModule ? sc_->combatModule->hpNum.Get() : nullptr;
    return t ? t->gameobject() : nullptr;
  }

  game::PlayerSc* sc_ = nullptr;
  game::LevelMgr* lm_ = nullptr;
  int frame_ = 0;
  std::vector<int> hits_, hitFrames_;
  std::set<uint64_t> seen_;
};

}  // namespace player_test
