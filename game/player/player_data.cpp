/*
 * Works out the player's stats from base values, talents, equipment and buffs, and applies heals
 * to the hit points. maxHp and baseDmg are computed on demand, while damage, coolFrame and the two
 * rates are stored and go stale until Fresh runs again. Most heals pass through Heal, which caps
 * them and can show the gain through the combat module.
 */
#include "game/player/player_data.h"

#include "game/player/buff_config.h"
#include "game/player/player_combat_module.h"
#include "game/player/player_sc.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"

namespace game {
namespace {

float Talent(const char* key) { return TalentMgr::GetTalentValue(key); }

int32_t Trunc(float v) { return static_cast<int32_t>(v); }

}  // namespace

// criticalRate and hpDrain stay 0 and buffs are left out of damage and coolFrame until the first
// Fresh.
PlayerData::PlayerData(PlayerSc* owner) : owner_(owner) {
  hp = maxHp();
  damage = baseDmg();
  coolFrame = PlayerPropConfig::coolFrame;
}

// The rare talent multiplies the whole sum, equipment included, and the fraction is dropped: 125
// becomes 137.
int32_t PlayerData::maxHp() const {
  const int32_t s = PlayerPropConfig::baseHp + Trunc(Talent(talentType::maxHp)) + EquipmentMgr::GetEquipmentPropAdd().hp;
  return TalentMgr::IsGetRareTalent(RareTalentType::hpAdd) ? Trunc(static_cast<float>(s) * 1.1f) : s;
}

int32_t PlayerData::baseDmg() const {
  const int32_t a = PlayerPropConfig::baseDamage + Trunc(Talent(talentType::atk)) + EquipmentMgr::GetEquipmentPropAdd().atk;
  return TalentMgr::IsGetRareTalent(RareTalentType::atkAdd) ? Trunc(static_cast<float>(a) * 1.1f) : a;
}

int32_t PlayerData::BuffLevel(BuffType buffType) const {
  PlayerSc* sc = owner_.Get();
  return sc ? sc->buffData.GetBuffLevel(buffType) : 0;
}

// The rest is cut to whole frames after each factor, so the order of the factors can change the
// result. Hit points are left alone.
void PlayerData::Fresh() {
  damage = Trunc((1.0f + BuffConfig::atkPer * static_cast<float>(BuffLevel(BuffType::atk))) *
                 static_cast<float>(baseDmg()));
  const int32_t c1 = Trunc((1.0f - BuffConfig::atkSpeedPer * static_cast<float>(BuffLevel(BuffType::atkSpeed))) *
                           static_cast<float>(PlayerPropConfig::coolFrame));
  const int32_t c2 = Trunc((1.0f - Talent(talentType::atkSpeed)) * static_cast<float>(c1));
  int32_t c3 = c2;
  // "Each 10 % of hit points lost, attack speed +1.5 %": only while that rare talent is owned.
  const int32_t max = maxHp();
  if (TalentMgr::IsGetRareTalent(RareTalentType::lowHpAtkSpeedAdd) && max > 0) {
    // Counts full tenths lost: at 66 of 120 hit points 45 % is gone, n is 4, and a rest of 40
    // becomes 37. It uses hp as it is now, so a later hit or heal counts only at the next Fresh.
    const int32_t n = Trunc((static_cast<float>(max - hp) / static_cast<float>(max)) / 0.1f);
    c3 = Trunc(static_cast<float>(c2) * (1.0f - 0.015f * static_cast<float>(n)));
  }
  coolFrame = c3 < 0 ? 0 : c3;
  criticalRate = BuffConfig::criticalRatePer * static_cast<float>(BuffLevel(BuffType::criticalRate));
  if (TalentMgr::IsGetRareTalent(RareTalentType::criticalAdd)) criticalRate += 0.1f;
  hpDrain = BuffConfig::hpDrainPer * static_cast<float>(BuffLevel(BuffType::hpDrain));
}

void PlayerData::Heal(int32_t n, bool show) {
  const int32_t old = hp;
  const int32_t max = maxHp();
  hp += n;
  if (hp > max) hp = max;
  if (!show) return;
  PlayerSc* sc = owner_.Get();
  // Shows the real gain after the cap: at 115 of 120, a heal of 24 shows 5.
  if (sc && sc->combatModule) sc->combatModule->AddHpShow(hp - old);
}

void PlayerData::Cure() { Heal(Trunc(BuffConfig::curePer * static_cast<float>(maxHp())), true); }
void PlayerData::GetHeart() { Heal(Trunc(0.2f * static_cast<float>(maxHp())), true); }
void PlayerData::DrainHp() { Heal(Trunc(hpDrain * static_cast<float>(maxHp())), true); }
void PlayerData::Reborn() { hp = Trunc(BuffConfig::rebornCurePer * static_cast<float>(maxHp())); }
// This talent value is a number of hit points, not a share of the maximum like the heals above.
void PlayerData::CombatTalentRecoverHp() { Heal(Trunc(Talent(talentType::hpRecover)), false); }

// Counts only once the regeneration is owned: 300 calls raise curFrame to 300, and the next one
// heals and starts over.
void PlayerData::MoonsonCure() {
  if (!hasGetRecoverMoonson) return;
  if (curFrame >= 300) {
    curFrame = 0;
    Heal(Trunc(BuffConfig::moonsonCurePer * static_cast<float>(maxHp())), true);
    if (PlayerSc* sc = owner_.Get(); sc && sc->buffModule) sc->buffModule->MoonsonRecover();
  } else {
    curFrame += 1;
  }
}

}  // namespace game
