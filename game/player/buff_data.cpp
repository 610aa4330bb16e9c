/*
 * Tracks the levels of a run's buffs and draws the offers. A type starts in buffPoolList and moves
 * to buffGetList when first taken, so the two lists never share a type as long as PlayerGetBuff
 * alone changes them. GetRndBuff works on copies of both, so an offer changes nothing until a
 * chosen type is passed to PlayerGetBuff. The remaining methods turn a type and its level into the
 * texts, pictures and colours of a card.
 */
#include "game/player/buff_data.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "game/player/player_sc.h"
#include "game/services/sdk.h"
#include "game/common/text_table.h"
#include "game/common/unshown_texts.h"

namespace game {
namespace {

int32_t N(BuffType t) { return static_cast<int32_t>(t); }
bool InRange(BuffType t) { return N(t) >= 1 && N(t) <= kBuffTypeCount; }
bool IsWeapon(BuffType t) { return N(t) >= 14 && N(t) <= 18; }
bool IsRepeatable(BuffType t) { return N(t) >= 1 && N(t) <= 3; }
bool Has(const std::vector<BuffType>& v, BuffType t) { return std::find(v.begin(), v.end(), t) != v.end(); }
void Remove(std::vector<BuffType>& v, BuffType t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
}

// Draws an index uniformly, takes that entry out of the list.
BuffType Pick(std::vector<BuffType>& list) {
  // The list must hold at least one entry, as the drawn index is read without a check. Taking the
  // entry out keeps repeated draws from giving the same card twice.
  const int i = engine::Random::Range(0, static_cast<int>(list.size()));
  const BuffType t = list[static_cast<size_t>(i)];
  list.erase(list.begin() + i);
  return t;
}

const char* WeaponShortName(BuffType t) {
  switch (t) {
    case BuffType::shadowReplication: return unshown::kWeaponShadow;
    case BuffType::dart: return unshown::kWeaponDart;
    case BuffType::fireBall: return unshown::kWeaponFireBall;
    case BuffType::lightning: return unshown::kWeaponLightning;
    default: return unshown::kWeaponLaser;
  }
}

}  // namespace

BuffData::BuffData(PlayerSc* owner) : owner_(owner) {
  for (int32_t n = 1; n <= kBuffTypeCount; ++n) {
    const BuffType t = static_cast<BuffType>(n);
    buffPoolList.push_back(t);
    buffLevelDic[t] = 0;
  }
}

int32_t BuffData::GetBuffLevel(BuffType type) const {
  auto it = buffLevelDic.find(type);
  return it == buffLevelDic.end() ? 0 : it->second;
}

// Writes the level alone: the type stays in the list it was in and the player is not told, unlike
// in PlayerGetBuff.
void BuffData::SetBuffLevel(BuffType type, int32_t level) {
  if (InRange(type)) buffLevelDic[type] = level;
}

bool BuffData::IsGetBuff(BuffType type) const { return Has(buffGetList, type); }

std::vector<BuffType> BuffData::allGetBuffList() const { return buffGetList; }

bool BuffData::IsSecondWeaponBuff(BuffType type) { return IsWeapon(type); }
bool BuffData::IsNoUniqueBuff(BuffType type) { return IsRepeatable(type); }

void BuffData::PlayerGetBuff(BuffType type) {
  if (!InRange(type)) return;
  // There is no upper limit here. GetRndBuff offers only weapons up to level 4, and GrantBuff
  // checks the sum itself; a new caller must do the same.
  const int32_t level = GetBuffLevel(type) + 1;
  if (IsWeapon(type)) sdk::SendEvent("weapon", std::string(WeaponShortName(type)) + std::to_string(level) + unshown::kWeaponLevelSuffix);
  buffLevelDic[type] = level;
  // Only the first taking finds the type in the pool, so buffGetList holds no duplicates and keeps
  // the order of first takings.
  if (Has(buffPoolList, type)) {
    Remove(buffPoolList, type);
    buffGetList.push_back(type);
  }
  // Applied last, so the level and both lists are already up to date if the player's code reads
  // them back.
  if (PlayerSc* sc = owner_.Get(); sc && !sc->IsDestroyed()) sc->GetBuff(type, level);
}

void BuffData::SortByLevel(std::vector<BuffType>& w) const {
  auto level = [this](BuffType t) { return GetBuffLevel(t); };
  auto order = [&](size_t a, size_t b) {
    if (level(w[b]) > level(w[a])) std::swap(w[a], w[b]);
  };
  // Three entries are compared pair by pair, which can turn ties around: levels A1, B1, C2 swap A
  // with C and end as C2, B1, A1. The insertion sort for four or more would leave A before B.
  if (w.size() == 2) {
    order(0, 1);
  } else if (w.size() == 3) {
    order(0, 1);
    order(0, 2);
    order(1, 2);
  } else if (w.size() >= 4) {
    for (size_t i = 1; i < w.size(); ++i)
      for (size_t j = i; j > 0 && level(w[j]) > level(w[j - 1]); --j) std::swap(w[j], w[j - 1]);
  }
}

std::vector<BuffType> BuffData::GetRndBuff(bool isFreshBuff) {
  std::vector<BuffType> pool = buffPoolList;
  std::vector<BuffType> got = buffGetList;
  std::vector<BuffType> offers;
  auto offersWeapon = [&] { return std::any_of(offers.begin(), offers.end(), IsWeapon); };
  auto addRepeatables = [&](std::vector<BuffType>& candidates) {
    for (BuffType t : got)
      if (IsRepeatable(t)) candidates.push_back(t);
  };

  std::vector<BuffType> w;
  for (BuffType t : got)
    if (IsWeapon(t) && GetBuffLevel(t) <= 4) w.push_back(t);
  if (!w.empty()) {
    SortByLevel(w);
    // In about 70 percent of draws the highest weapon that can still rise takes the first card.
    // Otherwise it stays in got and can still come up in the smaller chance below.
    if (engine::Random::Value() <= 0.7f) {
      offers.push_back(w[0]);
      Remove(got, w[0]);
    }
  }

  // The candidates cannot run out: types 1 to 3 are each either in the pool or, once taken, added
  // back by addRepeatables, so at least three entries stand ready for at most three draws.
  std::vector<BuffType> candidates = pool;
  if (offersWeapon()) {
    addRepeatables(candidates);
    for (int i = 0; i < 2; ++i) offers.push_back(Pick(candidates));
  } else {
    std::vector<BuffType> w2;
    for (BuffType t : got)
      if (IsWeapon(t) && GetBuffLevel(t) >= 1 && GetBuffLevel(t) <= 4) w2.push_back(t);
    int c = 3;
    // The chance grows with the number of weapons that can rise: two give 2/18, or one in nine.
    // With none it is 0, the test fails, and Pick is not called on an empty list.
    if (engine::Random::Value() < static_cast<float>(w2.size()) / 18.0f) {
      const BuffType t = Pick(w2);
      offers.push_back(t);
      Remove(got, t);
      c = 2;
    }
    addRepeatables(candidates);
    for (int i = 0; i < c; ++i) offers.push_back(Pick(candidates));
  }

  if (isFreshBuff && !offersWeapon()) {
    std::vector<BuffType> u;
    // Weapons never taken stand at level 0 and so count as well, unlike in the steps above, which
    // look only at taken ones.
    for (int32_t n = 14; n <= 18; ++n)
      if (GetBuffLevel(static_cast<BuffType>(n)) <= 4) u.push_back(static_cast<BuffType>(n));
    if (u.empty()) {
      // With all five weapons at level 5 there is none to force in, so one of the repeatable types
      // 1 to 3 takes a slot.
      const BuffType v = static_cast<BuffType>(engine::Random::Range(1, 4));
      offers[static_cast<size_t>(engine::Random::Range(0, 3))] = v;
    } else {
      const BuffType b = u[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(u.size())))];
      // Overwrites one of the three drawn cards. None of them is a weapon at this point, so the
      // forced one cannot double another.
      offers[static_cast<size_t>(engine::Random::Range(0, 3))] = b;
    }
  }
  return offers;
}

std::string BuffData::GetBuffTitle(BuffType type) { return InRange(type) ? Text(BuffConfig::buffTitle[N(type) - 1]) : ""; }

int32_t BuffData::ShownLevel(BuffType type, bool isInBuffView) const {
  // A card for a weapon at 5, or a list entry for one not taken, would name a sixth or a zeroth
  // level: keep to the five that exist.
  const int32_t l = GetBuffLevel(type) + (isInBuffView ? 1 : 0);
  return std::clamp(l, 1, kWeaponMaxLevel);
}

std::string BuffData::GetBuffDetail(BuffType type, bool isInBuffView) const {
  if (!InRange(type)) return "";
  if (!IsWeapon(type)) return Text(BuffConfig::buffDetail[N(type) - 1][0]);
  return Text(BuffConfig::buffDetail[N(type) - 1][ShownLevel(type, isInBuffView) - 1]);
}

std::string BuffData::GetBuffImgName(BuffType type, bool isInBuffView) const {
  if (!IsWeapon(type)) return std::to_string(N(type));
  const int32_t l = ShownLevel(type, isInBuffView);
  // This weapon has a picture for each level, the others only two: a dart at level 4 on a card
  // speaks of level 5 and gives "15_1", while in the list it gives "15_0".
  if (type == BuffType::shadowReplication) return "14_" + std::to_string(l);
  return std::to_string(N(type)) + (l == kWeaponMaxLevel ? "_1" : "_0");
}

std::string BuffData::GetBuffBackName(BuffType type) {
  if (IsWeapon(type)) return "golden";
  const int32_t t = N(type);
  // Leaves types 4 to 7 and 9 as "normal".
  if (IsRepeatable(type) || t == 8 || (t >= 10 && t <= 13)) return "purple";
  return "normal";
}

std::string BuffData::GetDetailTxtColor(BuffType type) {
  // The colour follows the back's name, so a renamed back must be changed here too or its text
  // falls to the last colour.
  const std::string back = GetBuffBackName(type);
  if (back == "golden") return "#feb376";
  if (back == "purple") return "#a85aff";
  return "#7ac0ff";
}

}  // namespace game
