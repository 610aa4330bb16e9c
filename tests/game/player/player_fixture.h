#pragma once
// A stage, a fresh save record and a player for the player's tests. The player is the real
// model when the catalog is loaded (LoadCatalog), else a bare body with the model's mass.
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_text.h"
#include "framework/storage.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/flow/run_wiring.h"
#include "game/flow/shell_reset.h"
#include "tests/framework/sprite_fixture.h"

namespace player_test {

class PlayerFixture : public testing_support::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    game::ResetShellState();
    game::WireRun();  // as the game begins a run: enemies and screens see this one
    SetUpStage(750, 1334);
    pexa::StorageMgr::InitStorageData(game::allGlobal::storage);
  }
  void TearDown() override {
    for (auto& r : owned_) engine::Destroy(r.Get());
    engine::Destroy(canvas_);
    Frames(1);
    game::ResetShellState();
    StageFixture::TearDown();
  }

  // A player that has started (its modules exist).
  game::PlayerSc* MakePlayer() {
    engine::GameObject* p = nullptr;
    if (!game::ResourceMgr::kivaroPref.Empty()) {
      p = game::InstantiateModel(game::ResourceMgr::kivaroPref);
    } else {
      p = engine::GameObject::Create("Kivaro");
      auto* rb = p->AddComponent<engine::Rigidbody>();
      rb->mass = 2.3f;
      rb->drag = 0.35f;
      rb->freezeRotation = true;
      auto* cap = p->AddComponent<engine::CapsuleCollider>();
      cap->radius = 0.45f;
      cap->height = 2.1f;
      cap->center = engine::Vec3(0, 1.05f, 0);
      cap->friction = 0;  // as the model
    }
    owned_.emplace_back(p);
    game::RunPlayer::Set(p);
    auto* sc = p->AddComponent<game::PlayerSc>();
    Frames(1);
    return sc;
  }
  // A run controller that has not started (no world is built), for its step and flags.
  game::LevelMgr* MakeLevel(game::SegStep step) {
    engine::GameObject* g = engine::GameObject::Create("Level");
    owned_.emplace_back(g);
    auto* lm = g->AddComponent<game::LevelMgr>();
    lm->SetEnabled(false);  // never starts: no world, no waves
    lm->curStep = step;
    return lm;
  }
  // Owns every rare talent before `t` and `t` itself (they are bought in order).
  static void OwnRareUpTo(game::RareTalentType t) {
    game::allGlobal::storage.specialTalentIndex = static_cast<int32_t>(t) + 1;
  }
  // The texts on the run's information layer, in drawing order.
  std::vector<std::string> LayerTexts() {
    std::vector<std::string> out;
    pexa::Sprite2D* layer = game::RunViews::InfoLayer();
    if (!layer) return out;
    for (engine::UiText* t : layer->gameobject()->GetComponentsInChildren<engine::UiText>())
      if (!t->gameObject()->IsDestroyed()) out.push_back(t->text());
    return out;
  }
  std::string LastText() {
    auto t = LayerTexts();
    return t.empty() ? "" : t.back();
  }

  std::vector<engine::Ref<engine::GameObject>> owned_;
};

}  // namespace player_test
