// The shadow clone operations of the player's buff module.
#include "engine/render/mesh_renderer.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/player/buff_module.h"
#include "game/player/player_sc.h"
#include "game/player/shadow_clones.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"

namespace game {
namespace {

engine::GameObject* NewShadow(engine::GameObject* player, float alpha) {
  engine::GameObject* s = InstantiateModel(ResourceMgr::shadowPref);
  if (!s) return nullptr;
  if (player) s->transform().SetPosition(player->transform().position());
  PlayerBuffModule::ShadowModifyAlpha(s, alpha);
  return s;
}

}  // namespace

void PlayerBuffModule::CombatAddShadow() {
  // A second call without a parkour phase between would double the clones.
  DestroyShadows();
  PlayerSc* sc = owner();
  const int32_t level = sc ? sc->buffData.GetBuffLevel(BuffType::shadowReplication) : 0;
  for (int32_t k = 1; k <= level; ++k) AddShadow(k);
  pexa::GameObject3D::DestroyObj(followShadow);
  followShadow = nullptr;
}

void PlayerBuffModule::ParkourRemoveShadow() {
  DestroyShadows();
  PlayerSc* sc = owner();
  if (!sc || sc->buffData.GetBuffLevel(BuffType::shadowReplication) <= 0) return;
  pexa::GameObject3D::DestroyObj(followShadow);
  engine::GameObject* s = NewShadow(gameObject.Get(), 0.3f);
  if (!s) return;
  auto* follow = s->AddComponent<FollowShadowSc>();
  followShadow = s;
  // The player's play operation reaches the follow shadow too.
  pexa::Bind(follow).FrameOnce(1, [](FollowShadowSc&) {
    PlayerSc* p = globalSc::playerSc.Get();
    if (p && !p->IsDestroyed() && p->controlModule) p->controlModule->PlayAni("spurt");
  });
}

void PlayerBuffModule::AddShadow(int32_t buffLevel) {
  if (buffLevel < 1 || buffLevel == 4 || buffLevel > 5) return;
  if (buffLevel == 5) DestroyShadows();
  engine::GameObject* s = NewShadow(gameObject.Get(), 0.5f);
  if (!s) return;
  switch (buffLevel) {
    case 1: s->AddComponent<NormalShadow>(); break;
    case 2: s->AddComponent<FireShadow>(); break;
    case 3: s->AddComponent<LaserShadow>(); break;
    default: s->AddComponent<FinalShadow>(); break;
  }
  shadowList.emplace_back(s);
}

void PlayerBuffModule::ShadowModifyAlpha(engine::GameObject* shadow, float alpha) {
  engine::GameObject* model = shadow ? shadow->GetChild(0) : nullptr;
  if (!model || !pexa::GameObject3D::FindFromAllChildByName(model, "Body")) return;
  // The model is built of parts (body, head, limbs), each with its own copy of the material:
  // all of them take the alpha, so the whole copy looks alike.
  for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Vec4 c = r->material().GetColor("_MainColor");
    c.a = alpha;
    r->material().SetColor("_MainColor", c);
  }
}

void PlayerBuffModule::PlayShadowAnimation(const std::string& state) {
  engine::GameObject* f = followShadow.Get();
  if (!f || f->IsDestroyed()) return;
  if (auto* sc = f->GetComponent<FollowShadowSc>()) sc->Play(state);
}

int32_t PlayerBuffModule::LiveShadowCount() const {
  int32_t n = 0;
  for (const auto& s : shadowList)
    if (s && !s->IsDestroyed()) ++n;
  return n;
}

void PlayerBuffModule::DestroyShadows() {
  for (const auto& s : shadowList) pexa::GameObject3D::DestroyObj(s);
  shadowList.clear();
}

}  // namespace game
