/*
 * Carries out a taken buff on the player's object: refreshing its data, curing it, copying an
 * effect onto it or attaching a weapon component. PlayerGetBuff picks the path by type and leaves
 * what it does not handle to AttachWeapon. Lasting effects are kept in patchParDic by name, so
 * that one of each lives at a time and can be removed later; one-time effects are not recorded
 * there and end by a timer.
 */
#include "game/player/buff_module.h"

#include <algorithm>

#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/player/buff_config.h"
#include "game/player/player_sc.h"
#include "game/player/weapon_darts.h"
#include "game/player/weapon_fire.h"
#include "game/player/weapon_laser.h"
#include "game/player/weapon_lightning.h"
#include "game/common/resource_mgr.h"

namespace game {
namespace {

engine::GameObject* CopyOnPlayer(const std::string& key, engine::GameObject* player) {
  if (!player) return nullptr;
  engine::GameObject* fx = CopyFx(key, player);
  if (fx) fx->transform().SetLocalPosition(engine::Vec3(0));
  return fx;
}

}  // namespace

PlayerBuffModule::PlayerBuffModule(engine::GameObject* player) : gameObject(player) {}

PlayerBuffModule::~PlayerBuffModule() = default;

// Looked up afresh on each call, so a player object that is gone, or has no PlayerSc, gives null
// and the buff is dropped.
PlayerSc* PlayerBuffModule::owner() const {
  engine::GameObject* g = gameObject.Get();
  return g ? g->GetComponent<PlayerSc>() : nullptr;
}

void PlayerBuffModule::PlayerGetBuff(BuffType buffType, int32_t buffLevel) {
  PlayerSc* sc = owner();
  if (!sc) return;
  // This effect comes on top of what the switch does, and taking further base buffs does not stack
  // it while the first copy lives.
  if (std::find(baseBuffList.begin(), baseBuffList.end(), buffType) != baseBuffList.end())
    PlayerAddPatchPar("Fx_buff");
  switch (buffType) {
    case BuffType::atk:
    case BuffType::atkSpeed:
    case BuffType::criticalRate:
    case BuffType::hpDrain: sc->playerData.Fresh(); break;
    case BuffType::hpRecovery:
      sc->playerData.Cure();
      PlayerAddOncePar("Fx_Recovery");
      break;
    case BuffType::shield: PlayerAddPatchPar("Shield"); break;
    case BuffType::recoverMoonson: sc->playerData.hasGetRecoverMoonson = true; break;
    // Types without a case of their own, such as reborn and doubleHit, arrive here too;
    // AttachWeapon ignores those it does not know.
    default: AttachWeapon(buffType, buffLevel); break;
  }
}

void PlayerBuffModule::PlayerAddPatchPar(const std::string& name) {
  auto it = patchParDic.find(name);
  // An entry whose effect was destroyed elsewhere does not count as present, so a new copy
  // replaces it.
  if (it != patchParDic.end() && it->second && !it->second->IsDestroyed()) return;
  if (engine::GameObject* fx = CopyOnPlayer(name, gameObject.Get())) patchParDic[name] = fx;
}

bool PlayerBuffModule::PlayerHasPatchPar(const std::string& name) const {
  auto it = patchParDic.find(name);
  return it != patchParDic.end() && it->second && !it->second->IsDestroyed();
}

void PlayerBuffModule::PlayerRemovePatchPar(const std::string& name) {
  auto it = patchParDic.find(name);
  if (it == patchParDic.end()) return;
  // The reference is copied out first because erasing the entry invalidates the iterator. The name
  // is thus already free when the effect is destroyed.
  engine::Ref<engine::GameObject> fx = it->second;
  patchParDic.erase(it);
  pexa::GameObject3D::DestroyObj(fx);
}

void PlayerBuffModule::PlayerAddOncePar(const std::string& name) {
  engine::GameObject* fx = CopyOnPlayer(name, gameObject.Get());
  if (!fx) return;
  engine::Ref<engine::GameObject> ref(fx);
  pexa::Timer::Once(
      2000, fx, [ref](const pexa::TimerData&) { pexa::GameObject3D::DestroyObj(ref); }, nullptr, false, true);
}

void PlayerBuffModule::AttachWeapon(BuffType buffType, int32_t buffLevel) {
  engine::GameObject* g = gameObject.Get();
  if (!g) return;
  switch (buffType) {
    case BuffType::dart:
      // The component is added at level 1 only; levels 2 to 4 change nothing here. The test for an
      // existing one keeps a repeated call from attaching a second.
      if (buffLevel == 1 && !g->GetComponent<DartPlayer>()) g->AddComponent<DartPlayer>();
      // At the top level the dart component gives way to ShadowWindMill, so the two are not meant
      // to run side by side.
      if (buffLevel == 5) {
        if (DartPlayer* d = g->GetComponent<DartPlayer>()) engine::Destroy(d);
        if (!g->GetComponent<ShadowWindMill>()) g->AddComponent<ShadowWindMill>();
      }
      break;
    case BuffType::fireBall:
      if (buffLevel == 1 && !g->GetComponent<FireBallPlayer>()) g->AddComponent<FireBallPlayer>();
      break;
    case BuffType::lightning:
      if (buffLevel == 1 && !g->GetComponent<LightningPlayer>()) g->AddComponent<LightningPlayer>();
      break;
    case BuffType::laser:
      // Unlike the other weapons, an attached laser is told of each further level. Without the
      // component, a level above 1 attaches nothing.
      if (auto* l = g->GetComponent<SecondaryWeaponLaserPlayer>())
        l->FreshLaser();
      else if (buffLevel == 1)
        g->AddComponent<SecondaryWeaponLaserPlayer>();
      break;
    default: break;
  }
}

}  // namespace game
