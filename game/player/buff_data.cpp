/*
 * Tracks which buffs the player holds and at what level, draws the three cards of an offer, and
 * picks texts and images for them. Each type starts in buffPoolList at level 0; PlayerGetBuff
 * moves it to buffGetList on the first pick, raises its level on each pick and then notifies the
 * player. GetRndBuff reads these lists but works on copies, so drawing an offer changes nothing
 * until a card is taken. The display methods derive their answers from the type and level.
 */
#include "game/player/buff_data.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "game/player/player_sc.h"
#include "game/services/sdk.h"

namespace game {
namespace {

bool InRange(int32_t t) { return t >= 1 && t <= kBuffTypeCount; }
// These ranges repeat the numbering of BuffType; a type added or moved there has to be reflected
// here and in the loop over weapons in GetRndBuff.
bool IsWeapon(int32_t t) { return t >= 14 && t <= 18; }
bool IsRepeatable(int32_t t) { return t >= 1 && t <= 3; }
bool Has(const std::vector<int32_t>& v, int32_t t) { return std::find(v.begin(), v.end(), t) != v.end(); }
void Remove(std::vector<int32_t>& v, int32_t t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
}

// Draws an index uniformly, takes that entry out of the list.
int32_t Pick(std::vector<int32_t>& list) {
  // The list must not be empty. The upper bound is exclusive, so size() itself is never drawn, and
  // erasing the entry keeps one offer from drawing it twice.
  const int i = engine::Random::Range(0, static_cast<int>(list.size()));
  const int32_t t = list[static_cast<size_t>(i)];
  list.erase(list.begin() + i);
  return t;
}

const char* WeaponShortName(int32_t t) {
  switch (t) {
    case 14: return "影分身";
    case 15: return "忍镖";
    case 16: return "火球";
    case 17: return "闪电";
    default: return "激光";
  }
}

}  // namespace

BuffData::BuffData(PlayerSc* owner) : owner_(owner) {
  for (int32_t t = 1; t <= kBuffTypeCount; ++t) {
    buffPoolList.push_back(t);
    buffLevelDic[t] = 0;
  }
}

int32_t BuffData::GetBuffLevel(BuffType type) const {
  auto it = buffLevelDic.find(static_cast<int32_t>(type));
  return it == buffLevelDic.end() ? 0 : it->second;
}

// Changes the level alone: the type stays in whichever list it is in, and the player is not
// notified.
void BuffData::SetBuffLevel(BuffType type, int32_t level) {
  const int32_t t = static_cast<int32_t>(type);
  if (InRange(t)) buffLevelDic[t] = level;
}

bool BuffData::IsGetBuff(BuffType type) const { return Has(buffGetList, static_cast<int32_t>(type)); }

std::vector<BuffType> BuffData::allGetBuffList() const {
  std::vector<BuffType> out;
  for (int32_t t : buffGetList) out.push_back(static_cast<BuffType>(t));
  return out;
}

bool BuffData::IsSecondWeaponBuff(BuffType type) { return IsWeapon(static_cast<int32_t>(type)); }
bool BuffData::IsNoUniqueBuff(BuffType type) { return IsRepeatable(static_cast<int32_t>(type)); }

void BuffData::PlayerGetBuff(BuffType type) {
  const int32_t t = static_cast<int32_t>(type);
  if (!InRange(t)) return;
  // A first pick goes from 0 to 1. Nothing stops the count at five here; the offers do that by
  // leaving out taken weapons at level 5.
  const int32_t level = GetBuffLevel(type) + 1;
  if (IsWeapon(t)) sdk::SendEvent("weapon", std::string(WeaponShortName(t)) + std::to_string(level) + "级");
  buffLevelDic[t] = level;
  // Only the first pick finds the type in the pool, so buffGetList holds it once however often it
  // is taken again.
  if (Has(buffPoolList, t)) {
    Remove(buffPoolList, t);
    buffGetList.push_back(t);
  }
  // Comes last, so the lists and the level are already up to date when the player applies the
  // buff.
  if (PlayerSc* sc = owner_.Get(); sc && !sc->IsDestroyed()) sc->GetBuff(t, level);
}

// Sorts highest level first, swapping only on a strictly higher level. With three entries, equal
// levels may change places: A1 B1 C2 becomes C2 B1 A1. With four or more, the insertion sort keeps
// equal levels in the order they were taken.
void BuffData::SortByLevel(std::vector<int32_t>& w) const {
  auto level = [this](int32_t t) { return GetBuffLevel(t); };
  auto order = [&](size_t a, size_t b) {
    if (level(w[b]) > level(w[a])) std::swap(w[a], w[b]);
  };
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
  std::vector<int32_t> pool = buffPoolList;
  std::vector<int32_t> got = buffGetList;
  std::vector<int32_t> offers;
  auto offersWeapon = [&] { return std::any_of(offers.begin(), offers.end(), IsWeapon); };
  auto addRepeatables = [&](std::vector<int32_t>& candidates) {
    for (int32_t t : got)
      if (IsRepeatable(t)) candidates.push_back(t);
  };

  std::vector<int32_t> w;
  // Weapons already taken that still have a level to gain; one at level 5 drops out of the offers.
  for (int32_t t : got)
    if (IsWeapon(t) && GetBuffLevel(t) <= 4) w.push_back(t);
  if (!w.empty()) {
    SortByLevel(w);
    // In about 70% of draws the most advanced of these weapons gets the first card, which helps
    // the player finish what was begun.
    if (engine::Random::Value() <= 0.7f) {
      offers.push_back(w[0]);
      Remove(got, w[0]);
    }
  }

  // The pool holds only types not taken yet. Adding the taken repeatables back means types 1 to 3
  // are each present once, so at least three candidates exist and the picks below cannot run out,
  // as long as PlayerGetBuff alone changes the lists.
  std::vector<int32_t> candidates = pool;
  if (offersWeapon()) {
    addRepeatables(candidates);
    for (int i = 0; i < 2; ++i) offers.push_back(Pick(candidates));
  } else {
    std::vector<int32_t> w2;
    for (int32_t t : got)
      if (IsWeapon(t) && GetBuffLevel(t) >= 1 && GetBuffLevel(t) <= 4) w2.push_back(t);
    int c = 3;
    // A second, smaller chance for a taken weapon, growing with their number: two give 2 / 18,
    // about 11%. A hit uses one of the three cards, so only two more are drawn.
    if (engine::Random::Value() < static_cast<float>(w2.size()) / 18.0f) {
      const int32_t t = Pick(w2);
      offers.push_back(t);
      Remove(got, t);
      c = 2;
    }
    addRepeatables(candidates);
    for (int i = 0; i < c; ++i) offers.push_back(Pick(candidates));
  }

  // A fresh offer must contain a weapon. Untaken ones may already have come from the pool; if none
  // did, one of the three cards is overwritten.
  if (isFreshBuff && !offersWeapon()) {
    std::vector<int32_t> u;
    for (int32_t t = 14; t <= 18; ++t)
      if (GetBuffLevel(t) <= 4) u.push_back(t);
    // Empty only when all five weapons are at level 5; the replaced card then becomes one of types
    // 1 to 3.
    if (u.empty()) {
      const int32_t v = engine::Random::Range(1, 4);
      offers[static_cast<size_t>(engine::Random::Range(0, 3))] = v;
    } else {
      const int32_t b = u[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(u.size())))];
      offers[static_cast<size_t>(engine::Random::Range(0, 3))] = b;
    }
  }

  std::vector<BuffType> out;
  for (int32_t t : offers) out.push_back(static_cast<BuffType>(t));
  return out;
}

std::string BuffData::GetBuffTitle(BuffType type) {
  const int32_t t = static_cast<int32_t>(type);
  return InRange(t) ? BuffConfig::buffTitle[t - 1] : "";
}

int32_t BuffData::ShownLevel(BuffType type, bool isInBuffView) const {
  // A card for a weapon at 5, or a list entry for one not taken, would name a sixth or a zeroth
  // level: keep to the five that exist.
  const int32_t l = GetBuffLevel(type) + (isInBuffView ? 1 : 0);
  return std::clamp(l, 1, kWeaponMaxLevel);
}

std::string BuffData::GetBuffDetail(BuffType type, bool isInBuffView) const {
  const int32_t t = static_cast<int32_t>(type);
  if (!InRange(t)) return "";
  // The other cells of such a row are null, and a std::string must not be built from a null
  // pointer.
  if (!IsWeapon(t)) return BuffConfig::buffDetail[t - 1][0];
  return BuffConfig::buffDetail[t - 1][ShownLevel(type, isInBuffView) - 1];
}

std::string BuffData::GetBuffImgName(BuffType type, bool isInBuffView) const {
  const int32_t t = static_cast<int32_t>(type);
  if (!IsWeapon(t)) return std::to_string(t);
  const int32_t l = ShownLevel(type, isInBuffView);
  // The shadow weapon has an image for each level, "14_1" to "14_5"; the others have one for
  // levels 1 to 4 and one for level 5. A fireBall at 4 gives "16_1" on a choice card but "16_0" in
  // the list.
  if (type == BuffType::shadowReplication) return "14_" + std::to_string(l);
  return std::to_string(t) + (l == kWeaponMaxLevel ? "_1" : "_0");
}

std::string BuffData::GetBuffBackName(BuffType type) {
  const int32_t t = static_cast<int32_t>(type);
  if (IsWeapon(t)) return "golden";
  // Type 1 (atk) and type 8 (reborn) come out purple, type 4 (hpRecovery) normal.
  if (IsRepeatable(t) || t == 8 || (t >= 10 && t <= 13)) return "purple";
  return "normal";
}

std::string BuffData::GetDetailTxtColor(BuffType type) {
  // Derived from the background name, so text colour and card colour cannot drift apart when a
  // type changes group.
  const std::string back = GetBuffBackName(type);
  if (back == "golden") return "#feb376";
  if (back == "purple") return "#a85aff";
  return "#7ac0ff";
}

}  // namespace game
