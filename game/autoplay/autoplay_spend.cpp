#include "game/autoplay/autoplay_spend.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "framework/storage.h"
#include "game/player/player_data.h"
#include "game/progression/daily_cfg.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/hang_up_rules.h"
#include "game/progression/prop_type.h"
#include "game/progression/shop_rules.h"
#include "game/progression/talent_mgr.h"
#include "game/progression/all_global.h"

namespace game {
namespace {

// Bounds every buying loop: a save edited by hand cannot hold the bot here.
constexpr int kMaxPurchases = 2000;

StorageBase& Rec() { return allGlobal::storage; }

struct Stats {
  int32_t attack = 0, maxHp = 0;
};

Stats Now() {
  const PlayerData d;
  return {std::max(1, d.baseDmg()), std::max(1, d.maxHp())};
}

// What an item is worth in its slot: the quality first (a better item catches up on the
// upgrades, and resolving the old one pays them back), then what it adds at its level.
int64_t ItemRank(const std::string& id) {
  EquipmentIdParts p;
  const EquipmentCfgRow* row = EquipmentMgr::ParseId(id, &p) ? EquipmentMgr::GetEquipmentCfgData(id) : nullptr;
  if (!row) return -1;
  const int64_t stat = (row->atk > 0 ? row->atk : row->hp) + int64_t{row->levelAdd} * (EquipmentMgr::GetEquipmentLevel(id) - 1);
  return int64_t{p.q} * 1000000 + stat;
}

// Each slot wears its best owned item.
void WearBest(SpendReport& r) {
  std::vector<std::string> best(kEquipmentTypeCount);
  for (const std::string& id : Rec().equipmentStrList) {
    const int32_t t = EquipmentMgr::GetEquipmentTypeId(id);
    if (t < 0 || t >= kEquipmentTypeCount || ItemRank(id) < 0) continue;
    if (best[t].empty() || ItemRank(id) > ItemRank(best[t])) best[t] = id;
  }
  for (int t = 0; t < kEquipmentTypeCount; ++t)
    if (!best[t].empty() && Rec().equipDic[t] != best[t] && EquipmentMgr::WearEquipment(best[t])) ++r.worn;
}

// Three items of one kind become one of the next quality; a worn one is taken off for it, as
// a player does on the compose screen. The highest level goes first: the refund follows it.
bool ComposeOnce(SpendReport& r) {
  std::map<std::string, std::vector<std::string>> byKind;
  for (const std::string& id : Rec().equipmentStrList)
    if (EquipmentMgr::GetEquipmentCfgData(id)) byKind[EquipmentMgr::GetEquipmentIcon(id)].push_back(id);
  for (auto& [kind, ids] : byKind) {
    if (ids.size() < 3 || !EquipmentMgr::HasEquipment(std::to_string(kind[0] - '0' + 1) + kind.substr(1))) continue;
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
      return EquipmentMgr::GetEquipmentLevel(a) > EquipmentMgr::GetEquipmentLevel(b);
    });
    ids.resize(3);
    for (const std::string& id : ids)
      if (EquipmentMgr::IsPlayerEquip(id)) EquipmentMgr::TakeOffEquipment(EquipmentMgr::GetEquipmentTypeId(id));
    const EquipmentRuleResult c = EquipmentMgr::ComposeEquipment(ids);
    if (!c.ok) continue;
    ++r.composed;
    r.coinsRefunded += c.refundCoinNum;
    return true;
  }
  return false;
}

// Items taken off with upgrades on them give their upgrades back.
void ResolveUnworn(SpendReport& r) {
  for (const std::string& id : EquipmentMgr::GetAllUnEquipment()) {
    if (EquipmentMgr::GetEquipmentLevel(id) < 2) continue;
    const EquipmentRuleResult res = EquipmentMgr::ResolveEquipment(id);
    if (!res.ok) continue;
    ++r.resolved;
    r.coinsRefunded += res.refundCoinNum;
  }
}

void SpendDiamondsAndKeys(SpendReport& r) {
  auto& s = Rec();
  for (int i = 0; i < kMaxPurchases && TalentMgr::CanBuyRare(); ++i) {
    const int32_t price = TalentMgr::NextRareRow()->needDiamond;
    if (TalentMgr::BuyRare() != TalentBuyResult::bought) break;
    r.diamondsSpent += price;
    ++r.rareTalents;
  }
  for (int i = 0; i < kMaxPurchases && s.keyNum > 0; ++i) {
    if (ShopRules::PayNiceChest() != ChestPay::opened) break;
    ShopRules::OpenNiceChest();
    ++r.chests;
  }
  // Diamonds go to chests unless the next rare talent is within two levels: then they are kept.
  const RareTalentRow* next = TalentMgr::NextRareRow();
  if (next && s.playerLevel + 2 >= next->needLevel) return;
  for (int i = 0; i < kMaxPurchases && s.diamondNum >= ShopRules::kNormalChestPrice; ++i) {
    if (ShopRules::PayNormalChest() != ChestPay::opened) break;
    r.diamondsSpent += ShopRules::kNormalChestPrice;
    ShopRules::OpenNormalChest();
    ++r.chests;
  }
}

// Coins: the affordable purchase of most worth per coin, again and again.
void SpendCoins(SpendReport& r) {
  for (int i = 0; i < kMaxPurchases; ++i) {
    const Stats st = Now();
    float bestWorth = 0;
    std::string bestItem;
    bool talent = false;
    if (TalentMgr::CanBuyNormal()) {
      const TalentRow* row = TalentMgr::NextNormalRow();
      bestWorth = AutoplaySpend::TalentWorth(row->type, st.attack, st.maxHp) / static_cast<float>(std::max(1, row->needCoin));
      talent = true;
    }
    for (const std::string& id : Rec().equipDic) {
      if (id.empty() || !EquipmentMgr::IsOwned(id) || !EquipmentMgr::IsUpgradable(id)) continue;
      const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(id);
      if (!row) continue;
      const float gain = static_cast<float>(row->levelAdd) / static_cast<float>(row->atk > 0 ? st.attack : st.maxHp);
      const float worth = gain / static_cast<float>(std::max(1, EquipmentMgr::GetUpgradeNeedCoinNum(id)));
      if (worth > bestWorth) {
        bestWorth = worth;
        bestItem = id;
        talent = false;
      }
    }
    if (talent) {
      const int32_t price = TalentMgr::NextNormalRow()->needCoin;
      if (TalentMgr::BuyNormal() != TalentBuyResult::bought) return;
      r.coinsSpent += price;
      ++r.talents;
    } else if (!bestItem.empty()) {
      const int32_t price = EquipmentMgr::GetUpgradeNeedCoinNum(bestItem);
      if (!EquipmentMgr::UpgradeEquipment(bestItem).ok) return;
      r.coinsSpent += price;
      ++r.upgrades;
    } else {
      return;
    }
  }
}

// Coins the next player level will ask for on the talent track: kept back from the shop.
int32_t TalentReserve() {
  const auto& s = Rec();
  int64_t sum = 0;
  for (int i = s.normalTalentIndex; i >= 0 && i < TalentMgr::kNormalCount; ++i) {
    const TalentRow& row = TalentMgr::talentList()[i];
    if (row.needLevel > s.playerLevel + 1) break;
    sum += row.needCoin;
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// The shop's daily offers paid with coins (scrolls, items to wear or compose, diamonds for
// chests and rare talents), with what the talent track will soon ask for kept back.
void BuyDailyOffers(SpendReport& r) {
  auto& s = Rec();
  ShopRules::FreshDailyCheck();
  const int32_t reserve = TalentReserve();
  for (int i = 0; i < static_cast<int>(s.dailyRewardArr.size()); ++i) {
    const DailyCfgRow* row = DailyCfg::GetRow(s.dailyRewardArr[i]);
    if (!row || s.dailyHasGetArr[i] || row->priceType != DailyItemType::coin) continue;
    if (s.coinNum - row->price < reserve) continue;
    const DailyBuyResult b = ShopRules::BuyDailyOffer(i);
    if (b.outcome != DailyBuyOutcome::bought) continue;
    GrantPropList(b.rewards);  // what the reward popup grants when it opens
    for (const PropEntry& e : b.rewards)
      if (e.type == PropType::diamond) r.diamondsBought += e.num;
    r.coinsSpent += row->price;
    ++r.offers;
  }
}

// One pass over the menu's screens, from the chests to the talents.
void SpendPass(SpendReport& r) {
  SpendDiamondsAndKeys(r);
  WearBest(r);
  for (int i = 0; i < kMaxPurchases && ComposeOnce(r); ++i) {
  }
  WearBest(r);
  ResolveUnworn(r);
  SpendCoins(r);
}

}  // namespace

float AutoplaySpend::TalentWorth(const std::string& type, int32_t attack, int32_t maxHp) {
  const float a = static_cast<float>(std::max(1, attack)), h = static_cast<float>(std::max(1, maxHp));
  const float per = TalentMgr::talentValueDic().count(type) ? TalentMgr::talentValueDic().at(type) : 0;
  if (type == talentType::atk) return per / a;
  if (type == talentType::maxHp) return per / h;
  if (type == talentType::atkSpeed) return per;            // the darts' rate, as much as attack
  if (type == talentType::hpRecover) return 3 * per / h;   // healed in most of a level's combats
  if (type == talentType::damageSub) return 0.03f;         // a few points off every hit
  if (type == talentType::elementDamage) return 0.02f;     // only with a secondary weapon
  return 0.3f * per;                                       // secondary weapons' and shadows' rate
}

SpendReport AutoplaySpend::Spend() {
  SpendReport r;
  pexa::SaveBatch batch;  // the whole visit to the menu's screens is one write
  auto& s = Rec();
  const PropList pile = HangUpRules::Collect();
  for (const PropEntry& e : pile)
    if (e.type == PropType::coin) r.idleCoins += e.num;
  GrantPropList(pile);
  SpendPass(r);
  // What the shop sold (scrolls, items, diamonds) is put to use in a second pass.
  const int32_t offers = r.offers;
  BuyDailyOffers(r);
  if (r.offers > offers) SpendPass(r);
  const Stats st = Now();
  r.attack = st.attack;
  r.maxHp = st.maxHp;
  r.coinsLeft = s.coinNum;
  r.diamondsLeft = s.diamondNum;
  return r;
}

std::string SpendReport::Line() const {
  return "spent " + std::to_string(coinsSpent) + " coins, " + std::to_string(diamondsSpent) + " diamonds (idle " +
         std::to_string(idleCoins) + ", refunded " + std::to_string(coinsRefunded) + "): talents " +
         std::to_string(talents) + ", rare " + std::to_string(rareTalents) + ", upgrades " + std::to_string(upgrades) +
         ", composed " + std::to_string(composed) + ", resolved " + std::to_string(resolved) + ", chests " +
         std::to_string(chests) + ", offers " + std::to_string(offers) + ", worn " + std::to_string(worn) + "; attack " + std::to_string(attack) + ", maxHp " +
         std::to_string(maxHp) + ", left " + std::to_string(coinsLeft) + " coins " + std::to_string(diamondsLeft) +
         " diamonds";
}

}  // namespace game
