/*
 * Runs the chests, daily offers and gift packs on the global save record. Paying for a chest and
 * opening it are separate calls, and opening does not check the payment. FreshDailyCheck stores
 * the rows and remarks that BuyDailyOffer later sells. PressPrefer leads to OnPreferVideoWatched
 * once the video is watched. Daily and pack rewards are returned for the caller to grant, whereas
 * chest items and the coins for a video short of the goal are granted here.
 */
#include "game/progression/shop_rules.h"

#include <ctime>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/object_util.h"
#include "framework/storage.h"
#include "framework/timer.h"
#include "game/progression/equipment_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"
#include "game/common/text_table.h"

namespace game {
namespace {

StorageBase& Rec() { return allGlobal::storage; }

// One guaranteed roll: the counter counts results short of `prize`; at the threshold the
// prize comes without a draw.
std::string GuaranteedRoll(int32_t& counter, const std::string& prize, const std::vector<std::string>& qualities,
                           std::vector<float> weights) {
  std::string qua;
  // Ten misses in a row bring the counter to 10, so the eleventh roll is the guaranteed one.
  if (counter >= ShopRules::kChestGuarantee) {
    qua = prize;
  } else {
    qua = pexa::ArrayUtil::GetRndElementByPerArr(qualities, weights);
  }
  // A lucky draw resets the count just as the guaranteed prize does.
  counter = qua == prize ? 0 : counter + 1;
  pexa::StorageMgr::Save();
  return qua;
}

// Packs count from 1 but their arrays from 0, so this must hold before anything is indexed with k
// - 1.
bool ValidPack(int32_t k) { return k >= 1 && k <= ShopRules::kPreferCount; }

}  // namespace

const std::array<PreferProp, ShopRules::kPreferCount>& ShopRules::leftPreferPropArr() {
  // Entries at the same index of the left and right arrays form one pack: pack 1 is 250 diamonds
  // with 5000 coins, pack 3 is 300 diamonds with 2 keys.
  static const std::array<PreferProp, kPreferCount> a{{{1, 250}, {1, 550}, {1, 300}, {1, 400}, {1, 300}, {1, 350}, {1, 500}}};
  return a;
}

const std::array<PreferProp, ShopRules::kPreferCount>& ShopRules::rightPreferPropArr() {
  static const std::array<PreferProp, kPreferCount> a{{{0, 5000}, {0, 10000}, {2, 2}, {2, 2}, {2, 3}, {2, 4}, {2, 4}}};
  return a;
}

const std::array<int32_t, ShopRules::kPreferCount>& ShopRules::preferNeedVideoTime() {
  // The 0 for pack 1 is not compared with anything: OnPreferVideoWatched pays that pack on its
  // first video.
  static const std::array<int32_t, kPreferCount> a{0, 2, 2, 2, 2, 3, 3};
  return a;
}

std::string ShopRules::NormalChestGetRndQua() {
  // Weights match the quality names by position. NormalChestOdds spells out the same chances as
  // text, so a change here needs one there too.
  return GuaranteedRoll(Rec().normalChestContinueNum, "excellent", {"normal", "excellent"}, {0.7f, 0.3f});
}

std::string ShopRules::NiceChestGetRndQua() {
  // NiceChestOdds repeats these weights as text, in the reverse order.
  return GuaranteedRoll(Rec().niceChestContinueNum, "rare", {"normal", "excellent", "rare"}, {0.4f, 0.4f, 0.2f});
}

std::vector<std::pair<std::string, std::string>> ShopRules::NormalChestOdds() {
  return {{Text("chest.odds.excellent"), "30%"}, {Text("chest.odds.normal"), "70%"}};
}

std::vector<std::pair<std::string, std::string>> ShopRules::NiceChestOdds() {
  return {{Text("chest.odds.rare"), "20%"}, {Text("chest.odds.excellent"), "40%"}, {Text("chest.odds.normal"), "40%"}};
}

ChestPay ShopRules::PayNormalChest() {
  auto& s = Rec();
  if (s.diamondNum < kNormalChestPrice) return ChestPay::needDiamond;
  s.diamondNum -= kNormalChestPrice;
  pexa::StorageMgr::Save();
  return ChestPay::opened;
}

ChestPay ShopRules::PayNiceChest() {
  auto& s = Rec();
  if (s.keyNum <= 0) return ChestPay::needVideo;
  s.keyNum -= 1;
  pexa::StorageMgr::Save();
  return ChestPay::opened;
}

// The roll's counter and the item it grants reach the file together.
std::string ShopRules::OpenNormalChest() {
  pexa::SaveBatch batch;
  return EquipmentMgr::GetRndEquipmentByQua(NormalChestGetRndQua());
}

std::string ShopRules::OpenNiceChest() {
  pexa::SaveBatch batch;
  return EquipmentMgr::GetRndEquipmentByQua(NiceChestGetRndQua());
}

bool ShopRules::FreshDailyCheck() {
  auto& s = Rec();
  const std::string today = pexa::Timer::GetDateDir();
  // The dates are compared for equality, not order, so a clock moved back to another day redraws
  // as well.
  if (today == s.dailyRewardFreshDate) return false;
  s.dailyRewardFreshDate = today;
  // Slot 0 keeps its row; slots 1 and 2 draw from the first five rows, repeats allowed.
  s.dailyRewardArr[1] = engine::Random::Range(0, DailyCfg::kDrawnRowCount);
  s.dailyRewardArr[2] = engine::Random::Range(0, DailyCfg::kDrawnRowCount);
  for (int i = 0; i < StorageBase::kDailyCount; ++i) {
    const DailyCfgRow* row = DailyCfg::GetRow(s.dailyRewardArr[i]);
    if (!row) {
      s.dailyRewardArr[i] = 0;  // an odd record's row: back to the first offer
      row = DailyCfg::GetRow(0);
    }
    // The random item or slot is drawn once and stored, so the offer stays the same until the next
    // redraw. Coin and diamond rows leave the old remark in place, which BuyDailyOffer ignores for
    // them.
    switch (row->itemType) {
      case DailyItemType::excellentEquip: s.dailyRewardRemark[i] = EquipmentMgr::GetRndEquipStrByQua("excellent"); break;
      case DailyItemType::normalEquip: s.dailyRewardRemark[i] = EquipmentMgr::GetRndEquipStrByQua("normal"); break;
      case DailyItemType::scroll: s.dailyRewardRemark[i] = std::to_string(engine::Random::Range(0, 6)); break;
      default: break;
    }
    s.dailyHasGetArr[i] = false;
  }
  pexa::StorageMgr::Save();
  return true;
}

DailyBuyResult ShopRules::BuyDailyOffer(int32_t index) {
  DailyBuyResult r;
  // The result starts as invalid with no rewards, so the early returns that set no outcome report
  // exactly that.
  if (index < 0 || index >= StorageBase::kDailyCount) return r;
  auto& s = Rec();
  if (s.dailyHasGetArr[index]) {
    r.outcome = DailyBuyOutcome::alreadyBought;
    return r;
  }
  const DailyCfgRow* row = DailyCfg::GetRow(s.dailyRewardArr[index]);
  if (!row) return r;
  const std::string& remark = s.dailyRewardRemark[index];
  PropEntry entry;
  switch (row->itemType) {
    case DailyItemType::scroll: entry = {PropType::scroll, remark, row->num}; break;
    case DailyItemType::diamond: entry = {PropType::diamond, "", row->num}; break;
    case DailyItemType::coin: entry = {PropType::coin, "", row->num}; break;
    case DailyItemType::normalEquip:
    // Equipment is sold one piece at a time, whatever number the row holds.
    case DailyItemType::excellentEquip: entry = {PropType::equip, remark, 1}; break;
  }
  // Never take the price for an item the reward popup could not grant.
  const bool payable =
      entry.type == PropType::equip
          ? EquipmentMgr::HasEquipment(remark)
          : entry.type != PropType::scroll || (remark.size() == 1 && remark[0] >= '0' && remark[0] <= '5');
  if (!payable) {
    engine::Log("daily: offer " + std::to_string(index) + " names nothing (\"" + remark + "\")");
    return r;
  }
  const bool byDiamond = row->priceType == DailyItemType::diamond;
  // A reference, so the check and the subtraction act on the same counter. Any price type other
  // than diamond is charged in coins.
  int32_t& purse = byDiamond ? s.diamondNum : s.coinNum;
  if (purse < row->price) {
    r.outcome = byDiamond ? DailyBuyOutcome::needDiamond : DailyBuyOutcome::needCoin;
    pexa::StorageMgr::Save();
    return r;
  }
  purse -= row->price;
  s.dailyHasGetArr[index] = true;
  pexa::StorageMgr::Save();
  r.outcome = DailyBuyOutcome::bought;
  // The price is gone and the offer marked by now, so the caller must grant this entry.
  r.rewards.push_back(entry);
  return r;
}

int64_t ShopRules::NextDailyRerollTime() {
  constexpr int64_t kDay = 86400000;
  const int64_t nowMs = engine::Clock::Now();
  // Outside the calendar's years (a clock moved by hand) the refresh is a plain day later,
  // held below the end of 64 bits.
  if (!engine::Clock::InRange(nowMs))
    return nowMs > std::numeric_limits<int64_t>::max() - kDay ? std::numeric_limits<int64_t>::max() : nowMs + kDay;
  const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  // Tomorrow's midnight by the calendar: a day is 23 or 25 hours long when the clocks change.
  local.tm_mday += 1;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // -1 makes mktime work out daylight saving for the new date; today's flag could put the result
  // an hour off when the clocks change overnight.
  local.tm_isdst = -1;
  // mktime normalises fields that run over: 32 January becomes 1 February.
  const std::time_t next = std::mktime(&local);
  if (next == static_cast<std::time_t>(-1)) return static_cast<int64_t>(now) * 1000 + kDay;
  return static_cast<int64_t>(next) * 1000;
}

bool ShopRules::IsPreferUnlocked(int32_t k) {
  if (!ValidPack(k)) return false;
  // Pack 3 needs level 4, which is reached by winning level 3.
  return k == 1 || Rec().level > k;
}

// The order matters: IsPreferUnlocked refuses numbers outside 1 to 7 before k - 1 is used as an
// index.
bool ShopRules::CanPressPrefer(int32_t k) { return IsPreferUnlocked(k) && !Rec().perferRewardHasGet[k - 1]; }

PropList ShopRules::PreferRewards(int32_t k) {
  PropList out;
  if (!ValidPack(k)) return out;
  // Indexed by the part's type code, so two parts of one kind would merge into a single entry.
  // Pack 1 gives {5000, 250, 0}, hence a coin entry and a diamond entry but none for keys.
  int32_t sums[3] = {0, 0, 0};
  for (const PreferProp& p : {leftPreferPropArr()[k - 1], rightPreferPropArr()[k - 1]}) {
    if (p.type >= 0 && p.type < 3) sums[p.type] += p.num;
  }
  const PropType types[3] = {PropType::coin, PropType::diamond, PropType::key};
  for (int i = 0; i < 3; ++i) {
    if (sums[i] > 0) out.push_back({types[i], "", sums[i]});
  }
  return out;
}

PreferResult ShopRules::OnPreferVideoWatched(int32_t k) {
  PreferResult r;
  // A pack already paid (or locked) pays nothing more, even if a late video comes back.
  if (!CanPressPrefer(k)) return r;
  auto& s = Rec();
  r.watched = true;
  if (k == 1) {
    r.rewards = PreferRewards(k);
    s.perferRewardHasGet[0] = true;
  } else {
    s.perferVideoTime[k - 1] = SaturatedAdd(s.perferVideoTime[k - 1], 1);
    // Pack 2 needs two videos: the first makes the count 1 and pays 1000 coins, the second makes
    // it 2 and pays the pack instead of coins.
    if (s.perferVideoTime[k - 1] < preferNeedVideoTime()[k - 1]) {
      s.coinNum = SaturatedAdd(s.coinNum, kPreferShortCoin);
      r.coinNum = kPreferShortCoin;
    } else {
      r.rewards = PreferRewards(k);
      s.perferRewardHasGet[k - 1] = true;
    }
  }
  pexa::StorageMgr::Save();
  return r;
}

void ShopRules::PressPrefer(int32_t k, std::function<void(const PreferResult&)> onDone) {
  if (!CanPressPrefer(k)) return;
  // The pack number and callback are captured by value because the video can end after this call
  // has returned.
  sdk::ShowVideo([k, onDone = std::move(onDone)] {
    pexa::SaveBatch batch;
    PreferResult r = OnPreferVideoWatched(k);
    if (r.watched && onDone) onDone(r);
  });
}

}  // namespace game
