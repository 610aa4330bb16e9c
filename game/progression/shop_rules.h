#pragma once
// Shop rules: the two chests with their odds and guarantees, the daily offers keyed by the
// local date, and the seven gift packs paid for with rewarded videos. Screens open popups
// from what these return; nothing here touches a screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/progression/daily_cfg.h"
#include "game/progression/prop_type.h"

namespace game {

enum class ChestPay {
  opened,       // paid; the chest screen opens and rolls
  needDiamond,  // open DiamondGetView; nothing spent
  needVideo,    // no key: a watched rewarded video opens the nice chest
};

enum class DailyBuyOutcome {
  bought,         // open the reward popup with `rewards`
  needDiamond,    // open DiamondGetView
  needCoin,       // open CoinGetView
  alreadyBought,  // sold out until the next refresh
  invalid,        // the slot names no offer the game can pay
};

struct DailyBuyResult {
  DailyBuyOutcome outcome = DailyBuyOutcome::invalid;
  PropList rewards;
};

struct PreferResult {
  bool watched = false;    // a video was counted
  int32_t coinNum = 0;     // coins paid at once for a video short of the goal
  PropList rewards;        // the pack's reward, for the reward popup; empty until it is earned
};

// A gift pack part: type code 0 coins, 1 diamonds, 2 keys.
struct PreferProp {
  int32_t type = 0;
  int32_t num = 0;
};

class ShopRules {
 public:
  static constexpr int32_t kNormalChestPrice = 100;  // diamonds
  static constexpr int32_t kChestGuarantee = 10;
  static constexpr int kPreferCount = 7;
  static constexpr int32_t kPreferShortCoin = 1000;

  static const std::array<PreferProp, kPreferCount>& leftPreferPropArr();
  static const std::array<PreferProp, kPreferCount>& rightPreferPropArr();
  static const std::array<int32_t, kPreferCount>& preferNeedVideoTime();

  // Chest rolls: a quality name for EquipmentMgr::GetRndEquipmentByQua; saves the counter.
  static std::string NormalChestGetRndQua();
  static std::string NiceChestGetRndQua();
  // The odds panels: (quality text, percentage text), best quality first.
  static std::vector<std::pair<std::string, std::string>> NormalChestOdds();
  static std::vector<std::pair<std::string, std::string>> NiceChestOdds();
  // Paying: saves when something was spent.
  static ChestPay PayNormalChest();
  static ChestPay PayNiceChest();
  // Roll and grant; returns the new item's id.
  static std::string OpenNormalChest();
  static std::string OpenNiceChest();

  // Redraws the daily offers when the local date changed; true when it did.
  static bool FreshDailyCheck();
  // Pays and marks the offer taken; saves. Open the reward popup with the result's rewards
  // inside the same pexa::SaveBatch, so the price and the item reach the file together.
  static DailyBuyResult BuyDailyOffer(int32_t index);
  // The next local midnight, in ms since 1970 UTC: the daily offers' count-down target.
  static int64_t NextDailyRerollTime();

  // Gift packs are numbered 1 to 7.
  static bool IsPreferUnlocked(int32_t k);
  static bool CanPressPrefer(int32_t k);
  // What a watched video for pack k pays; saves.
  static PreferResult OnPreferVideoWatched(int32_t k);
  // Asks for the video and calls `onDone` only when it was watched; the pack's progress and
  // what `onDone` grants (the reward popup) are written together.
  static void PressPrefer(int32_t k, std::function<void(const PreferResult&)> onDone);
  // The pack's reward as reward entries, coins then diamonds then keys.
  static PropList PreferRewards(int32_t k);
};

}  // namespace game
