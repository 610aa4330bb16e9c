#pragma once
// Idle rewards: coins and experience accrue by the hour from hangUpBeginTime, up to 16 hours,
// and every full hour rolls once for an upgrade scroll, the outcome stored in the save record
// so that reopening the idle screen never changes the pile.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/progression/prop_type.h"

namespace game {

// Slot type -> scroll count, in the order the types first appear.
using ScrollCountList = std::vector<std::pair<int32_t, int32_t>>;

class HangUpRules {
 public:
  static constexpr int64_t kMaxHangUpTime = 57600000;  // 16 hours
  static constexpr int64_t kHourMs = 3600000;
  static constexpr int kScrollSlots = 16;
  static constexpr float kScrollChance = 0.25f;
  static constexpr int kMaxRolledForScroll = 9;
  static constexpr int kVideoHours = 6;

  // Time away, 0 to 16 hours. A start later than now (a clock set back) is moved to now and
  // saved: the period counts from now.
  static int64_t hangUpTime();
  static int32_t coinHourOutPut();
  static int32_t expHourOutPut();
  static int32_t hangUpCoin();
  static int32_t hangUpExp();
  // Rolls the hours that became due (saving them) and counts the scrolls of the pile.
  static ScrollCountList hangUpScroll();

  static int32_t videoHangUpCoin();
  static int32_t videoHangUpExp();
  // Three to six scrolls of random slots, drawn anew on every call.
  static ScrollCountList videoHangUpScroll();

  // The analytics label of an idle time: its 30-minute band ("60-90"), or "960" at the cap.
  static std::string OfflineLabel(int64_t hangUpTimeMs);

  // The collect button: reports the time away, returns the pile for the reward popup and
  // restarts the idle clock with all hours unrolled; saves. Open the reward popup inside the
  // same pexa::SaveBatch, so the restart and the pile reach the file together.
  static PropList Collect();
  // The quick reward for a video; the idle clock and hours are left as they are.
  static PropList QuickRewardList();
  // Asks for the video; `onWatched` gets the quick reward only when it was watched.
  static void RequestQuickReward(std::function<void(const PropList&)> onWatched);
};

}  // namespace game
