#pragma once
// A small run for enemy tests: a player object that drifts with the world, the birth grid
// around it, the enemy list, and counters of what reached the run (hits, drops, shields).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "framework/object_util.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/flow/shell_reset.h"
#include "game/enemy/enemy_behavior_5_egglet.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/enemy/enemy_bullet.h"
#include "game/enemy/enemy_run.h"
#include "game/level/game_config.h"
#include "game/progression/all_global.h"
#include "game/common/resource_mgr.h"
#include "tests/framework/sprite_fixture.h"

namespace enemy_test {

using engine::GameObject;
using engine::Vec3;
using game::EnemyRun;
using game::GameConfig;

class TestRun : public EnemyRun {
 public:
  int32_t level = 1, seg = 1;
  game::EnemyList enemies;
  engine::Ref<GameObject> player;
  engine::Ref<pexa::Image2D> barRoot;
  int32_t hits = 0, hitDamage = 0, strikes = 0, combo = 0, scrolls = 0, fx = 0, shieldBacks = 0;
  bool shield = false;
  std::vector<engine::Ref<GameObject>> hearts, coins;
  int32_t countedCoins = 0, coinValue = 0;

  int32_t CurGameLevel() override { return level; }
  int32_t CurSegNum() override { return seg; }
  std::string LevelSegStr() override { return std::to_string(level) + "-" + std::to_string(seg); }
  game::EnemyList* Enemies() override { return &enemies; }
  float PlayerX() { return player ? player->transform().position().x : 0; }
  // Cell 1..9 of the birth grid around the player.
  Vec3 Cell(int i) {
    int k = i - 1;
    return Vec3(PlayerX() + GameConfig::enemyBornVecX + GameConfig::enemyBornDisX - GameConfig::enemyBornDisX * (k / 3), 0,
                GameConfig::enemyBornDisZ - (k % 3) * GameConfig::enemyBornDisZ);
  }
  bool Taken(const Vec3& p) {
    for (auto& e : enemies)
      if (GameObject* g = e.Get())
        if (glm::distance(g->transform().position(), p) < GameConfig::gridEmptyCheckDis) return true;
    return false;
  }
  Vec3 GetRndEnemyBornPos() override {
    Vec3 c9 = Cell(9);
    return Vec3(c9.x + engine::Random::Range(0.0f, 14.0f), 0, c9.z + engine::Random::Range(0.0f, 10.0f));
  }
  Vec3 GetRndEmptyBornPos() override {
    std::vector<Vec3> free;
    for (int i = 1; i <= 9; ++i)
      if (!Taken(Cell(i))) free.push_back(Cell(i));
    if (free.empty()) return Cell(engine::Random::Range(1, 10));
    return free[engine::Random::Range(0, static_cast<int>(free.size()))];
  }
  Vec3 EmptyCell(int i) { return Taken(Cell(i)) ? GetRndEmptyBornPos() : Cell(i); }
  void AddScroll() override { ++scrolls; }
  GameObject* Player() override { return player.Get(); }
  void PlayerBeenHit(int32_t damage) override {
    ++hits;
    hitDamage += damage;
  }
  void AddStrikePar(const Vec3&, GameObject*, int32_t) override { ++strikes; }
  void AddComboHits(int32_t n) override { combo += n; }
  bool PlayerHasShield() override { return shield; }
  void PlayerRemoveShield() override { shield = false; }
  void PlayerAddShield() override {
    shield = true;
    ++shieldBacks;
  }
  void AddHeart(GameObject* heart) override { hearts.push_back(heart); }
  void AddCoin(GameObject* coin, int32_t value, bool counts) override {
    coins.push_back(coin);
    if (counts) {
      ++countedCoins;
      coinValue += value;
    }
  }
  void AddDeathFx(GameObject* burst) override {
    ++fx;
    deathFx.push_back(burst);
  }
  std::vector<engine::Ref<GameObject>> deathFx;
  pexa::Image2D* BarRoot() override { return barRoot.Get(); }
};

// Keeps the test player level with the running world, as the real one runs.
class DriftSc : public engine::ComponentT<DriftSc> {
 public:
  void FixedUpdate() override { transform().Translate(Vec3(EnemyRun::WorldDrift(), 0, 0)); }
};

class EnemyFixture : public testing_support::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The catalog reports the models this checkout lacks; enemy tests do not need them.
    engine::SetLogSink([this](const std::string& l) { log_.push_back(l); });
    game::ResetShellState();
    game::ResourceMgr::LoadResource();
    SetUpStage(750, 1334);
    run_ = std::make_shared<TestRun>();
    run_->barRoot = pexa::Stage::stageSp.Get();
    GameObject* player = GameObject::Create("TestPlayer");
    player->SetLayer(8);
    auto* body = player->AddComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->radius = 0.5f;
    body->height = 2;
    body->center = Vec3(0, 1, 0);
    player->AddComponent<DriftSc>();
    run_->player = player;
    EnemyRun::Install(run_);
  }
  void TearDown() override {
    run_.reset();
    game::ResetShellState();  // ends the run, and the test's run installed in it
    engine::SetLogSink(nullptr);
    StageFixture::TearDown();
  }

  // An enemy of a model with a behaviour at a world position, listed in the run.
  game::EnemyBase* Spawn(const std::string& model, int behavior, const Vec3& at) {
    GameObject* go = game::InstantiateModel(game::ResourceMgr::EnemyPref(model));
    if (!go) return nullptr;
    go->transform().SetPosition(at);
    game::EnemyBase* e = game::AddEnemyBehavior(go, behavior);
    run_->enemies.push_back(go);
    return e;
  }
  // Frames until the enemy's birth has ended (at most `limit`); false if it never did.
  bool UntilBorn(const engine::Ref<game::EnemyBase>& e, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (e && e->isBornEnd) return true;
      Frames(1);
    }
    return e && e->isBornEnd;
  }

  std::shared_ptr<TestRun> run_;
  std::vector<std::string> log_;
};

}  // namespace enemy_test
