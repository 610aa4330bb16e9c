/*
 * Builds the tables of both talent tracks and reads the player's progress through them from two
 * counters in allGlobal::storage. A counter is the number of steps bought and also the index of
 * the next row, so steps are bought strictly in row order. The Next functions turn a counter into
 * a row, the CanBuy and Buy functions test that row against level and money, and the value
 * functions add up the rows below the counter. Since the record stores just counts, reordering
 * rows changes what existing players own.
 */
#include "game/progression/talent_mgr.h"

#include <cctype>
#include <optional>

#include "framework/storage.h"
#include "game/common/text_table.h"
#include "game/progression/all_global.h"

namespace game {
namespace {

// needCoin of the paired steps from step 30 on; p counts pairs from 0 to 59.
int32_t PairCoin(int p) {
  // Each range starts one increment above the end of the one before, so the price never falls: p 9
  // gives 10000, p 10 gives 11000, p 29 gives 30000, p 30 gives 32000, and p 59 ends at 200000.
  if (p < 10) return 5000 + 500 * (p + 1);
  if (p < 30) return 10000 + 1000 * (p - 9);
  if (p < 40) return 30000 + 2000 * (p - 29);
  if (p < 50) return 50000 + 5000 * (p - 39);
  return 100000 + 10000 * (p - 49);
}

}  // namespace

// Filled once, on the first call, by repeating a pattern of 20 types: the 150 rows are seven full
// rounds and the first ten types of an eighth.
const std::array<TalentRow, TalentMgr::kNormalCount>& TalentMgr::talentList() {
  static const std::array<TalentRow, kNormalCount> rows = [] {
    const char* cycle[20] = {talentType::atk,       talentType::maxHp,         talentType::damageSub,
                             talentType::atk,       talentType::maxHp,         talentType::hpRecover,
                             talentType::atk,       talentType::maxHp,         talentType::atkSpeed,
                             talentType::elementDamage, talentType::atk,       talentType::maxHp,
                             talentType::hpRecover, talentType::atk,           talentType::maxHp,
                             talentType::damageSub, talentType::atk,           talentType::maxHp,
                             talentType::secondSpeed, talentType::shadowSpeed};
    std::array<TalentRow, kNormalCount> out;
    for (int i = 0; i < kNormalCount; ++i) {
      TalentRow& r = out[i];
      r.type = cycle[i % 20];
      // Integer division sets the pace: rows 0 and 1 need level 0, rows 2 to 4 level 1, and row 29
      // level 10. From row 30 on, two rows share a level, offset by one: row 30 needs 10, rows 31
      // and 32 need 11, and row 149 needs 70.
      r.needLevel = i < 30 ? (i + 1) / 3 : 10 + (i - 29) / 2;
      // Rows 0 to 2 cost 500 and rows 27 to 29 cost 5000; rows 30 and 31 are pair 0 at 5500.
      r.needCoin = i < 30 ? 500 * (i / 3 + 1) : PairCoin((i - 30) / 2);
    }
    return out;
  }();
  return rows;
}

const std::array<RareTalentRow, TalentMgr::kRareCount>& TalentMgr::rareTalentList() {
  // Level and price of each rare talent, in order; its texts are "talent.rare.NN.name" and
  // ".desc" of the text table, read once per language.
  static constexpr std::array<std::array<int32_t, 2>, kRareCount> costs{{
      {3, 30},
      {5, 100},
      {7, 140},
      {10, 200},
      {12, 300},
      {14, 400},
      {16, 600},
      {18, 750},
      {20, 900},
      {25, 1200},
      {30, 1300},
      {35, 1400},
      {40, 1500},
      {45, 1600},
      {50, 2000},
      {55, 2250},
      {60, 2500},
      {65, 2750},
      {70, 3600},
  }};
  // One slot per language, indexed by the language's enum value, so a third language needs a
  // larger array here and in infoDic. A filled slot is not rebuilt, so a reference handed out
  // earlier stays valid after a language change but keeps the old texts.
  static std::array<std::optional<std::array<RareTalentRow, kRareCount>>, 2> perLang;
  auto& rows = perLang[static_cast<size_t>(TextTable::Current())];
  if (!rows) {
    rows.emplace();
    for (int i = 0; i < kRareCount; ++i) {
      // The number is one-based and padded to two digits: row 0 reads "talent.rare.01.name", row 9
      // "talent.rare.10.name".
      const std::string key = std::string("talent.rare.") + (i < 9 ? "0" : "") + std::to_string(i + 1);
      (*rows)[i] = {costs[i][0], costs[i][1], Text(key + ".desc"), Text(key + ".name")};
    }
  }
  return *rows;
}

// The amounts used in the sums. infoDic holds the same amounts as display text, so a change here
// needs one there: 0.05f is shown as "+5%". A type used in talentList but absent here would make
// at() throw.
const std::map<std::string, float>& TalentMgr::talentValueDic() {
  static const std::map<std::string, float> dic{
      {talentType::atk, 15.0f},         {talentType::atkSpeed, 0.05f},   {talentType::damageSub, 5.0f},
      {talentType::elementDamage, 50.0f}, {talentType::hpRecover, 20.0f}, {talentType::maxHp, 50.0f},
      {talentType::secondSpeed, 0.05f}, {talentType::shadowSpeed, 0.05f},
  };
  return dic;
}

const std::map<std::string, TalentInfo>& TalentMgr::infoDic() {
  // Each property's amount as shown; its texts are "talent.<property>.desc" and ".title" of the
  // text table (the property key in lower case), read once per language.
  static const std::array<std::pair<const char*, const char*>, 8> values{{
      {talentType::atk, "+15"},
      {talentType::atkSpeed, "+5%"},
      {talentType::damageSub, "-5"},
      {talentType::elementDamage, "+50"},
      {talentType::hpRecover, "+20"},
      {talentType::maxHp, "+50"},
      {talentType::secondSpeed, "+5%"},
      {talentType::shadowSpeed, "+5%"},
  }};
  static std::array<std::optional<std::map<std::string, TalentInfo>>, 2> perLang;
  auto& dic = perLang[static_cast<size_t>(TextTable::Current())];
  if (!dic) {
    dic.emplace();
    for (const auto& [type, value] : values) {
      std::string key = "talent.";
      // The cast to unsigned char is needed because tolower is undefined for negative values.
      // "atkSpeed" becomes "talent.atkspeed.".
      for (const char* c = type; *c; ++c) key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
      (*dic)[type] = {Text(key + ".desc"), value, Text(key + ".title")};
    }
  }
  return *dic;
}

std::map<std::string, float> TalentMgr::GetTalentProperty() {
  std::map<std::string, float> out;
  const int32_t bought = allGlobal::storage.normalTalentIndex;
  const auto& rows = talentList();
  const auto& values = talentValueDic();
  // Row order matters: the sums are float additions in that order.
  for (int j = 0; j < kNormalCount; ++j) {
    // Indexing creates the entry at 0 even for a row not yet bought, which is why the loop runs
    // over all rows and does not stop at the counter. With 4 steps bought, atk is 30, maxHp 50,
    // damageSub 5 and the other five stay 0.
    float& v = out[rows[j].type];
    if (j < bought) v += values.at(rows[j].type);
  }
  return out;
}

float TalentMgr::GetTalentValue(std::string_view type) {
  const int32_t bought = allGlobal::storage.normalTalentIndex;
  const auto& rows = talentList();
  // The same float additions, in the same row order, as that entry of GetTalentProperty.
  float v = 0.0f;
  // Both bounds are needed: a counter above 150 must not read past the table, and a negative one
  // adds nothing.
  for (int j = 0; j < kNormalCount && j < bought; ++j)
    if (rows[j].type == type) v += talentValueDic().at(rows[j].type);
  return v;
}

bool TalentMgr::IsGetRareTalent(RareTalentType talent) {
  // Rare talents are bought in enum order, so the counter covers all values below it: resetSkill
  // is 3 and is owned once the counter reaches 4.
  return static_cast<int32_t>(talent) < allGlobal::storage.specialTalentIndex;
}

const TalentRow* TalentMgr::NextNormalRow() {
  const int32_t i = allGlobal::storage.normalTalentIndex;
  // The range check covers a bought-out track and also a counter out of range in the record. The
  // pointer leads into the static table and stays valid after a purchase.
  return i >= 0 && i < kNormalCount ? &talentList()[i] : nullptr;
}

const RareTalentRow* TalentMgr::NextRareRow() {
  const int32_t i = allGlobal::storage.specialTalentIndex;
  return i >= 0 && i < kRareCount ? &rareTalentList()[i] : nullptr;
}

bool TalentMgr::CanBuyNormal() {
  const TalentRow* r = NextNormalRow();
  const auto& s = allGlobal::storage;
  // The null test comes first, so a bought-out track answers false without reading a row.
  return r && s.playerLevel >= r->needLevel && s.coinNum >= r->needCoin;
}

bool TalentMgr::CanBuyRare() {
  const RareTalentRow* r = NextRareRow();
  const auto& s = allGlobal::storage;
  return r && s.playerLevel >= r->needLevel && s.diamondNum >= r->needDiamond;
}

bool TalentMgr::HasSomethingToBuy() { return CanBuyNormal() || CanBuyRare(); }

TalentBuyResult TalentMgr::BuyNormal() {
  const TalentRow* r = NextNormalRow();
  if (!r) return TalentBuyResult::allBought;
  // A reference, not a copy: the changes below must reach the shared record that is saved.
  auto& s = allGlobal::storage;
  // The screen only enables the button at the required level; the rule holds it too.
  if (s.playerLevel < r->needLevel) return TalentBuyResult::levelTooLow;
  if (s.coinNum < r->needCoin) return TalentBuyResult::needCoin;
  s.coinNum -= r->needCoin;
  // The price is taken before the counter moves, and both change before Save, so the file never
  // holds the payment without the step.
  s.normalTalentIndex += 1;
  pexa::StorageMgr::Save();
  return TalentBuyResult::bought;
}

TalentBuyResult TalentMgr::BuyRare() {
  const RareTalentRow* r = NextRareRow();
  if (!r) return TalentBuyResult::allBought;
  auto& s = allGlobal::storage;
  // Level is tested before diamonds, so a player short of both is told about the level.
  if (s.playerLevel < r->needLevel) return TalentBuyResult::levelTooLow;
  if (s.diamondNum < r->needDiamond) return TalentBuyResult::needDiamond;
  s.diamondNum -= r->needDiamond;
  s.specialTalentIndex += 1;
  pexa::StorageMgr::Save();
  return TalentBuyResult::bought;
}

}  // namespace game
