/*
 * Works out what piles up while the player is away (coins, experience and scrolls) and the
 * separate reward for watching a video. The pile derives from a start time and a list of hourly
 * scroll slots in the save record, so even reading it can change and save that record. Collect
 * returns the pile and restarts both; neither it nor the video path credits anything, which is
 * left to whoever receives the list.
 */
#include "game/progression/hang_up_rules.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "framework/storage.h"
#include "game/progression/equipment_types.h"
#include "game/progression/talent_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"
#include "game/common/unshown_texts.h"

namespace game {
namespace {

StorageBase& Rec() { return allGlobal::storage; }

void Count(ScrollCountList& list, int32_t type) {
  for (auto& [t, n] : list) {
    if (t == type) {
      ++n;
      return;
    }
  }
  list.push_back({type, 1});
}

PropList WithScrolls(PropList list, const ScrollCountList& scrolls) {
  for (const auto& [t, n] : scrolls) list.push_back({PropType::scroll, std::to_string(t), n});
  return list;
}

}  // namespace

int64_t HangUpRules::hangUpTime() {
  const int64_t now = engine::Clock::Now();
  // A start later than now (the clock went forward and back) would pile nothing until that
  // moment came again: the period starts now instead.
  if (Rec().hangUpBeginTime > now) {
    Rec().hangUpBeginTime = now;
    pexa::StorageMgr::Save();
  }
  return std::clamp<int64_t>(SaturatedElapsed(now, Rec().hangUpBeginTime), 0, kMaxHangUpTime);
}

int32_t HangUpRules::coinHourOutPut() {
  // Level 10 gives 390 an hour; with the rare talent that becomes 448, the fraction being dropped.
  const int32_t base = Rec().level * 30 + 90;
  if (!TalentMgr::IsGetRareTalent(RareTalentType::hangupCoinAdd)) return base;
  return static_cast<int32_t>(static_cast<float>(base) * 1.15f);
}

int32_t HangUpRules::expHourOutPut() { return Rec().level * 30 + 90; }

int32_t HangUpRules::hangUpCoin() {
  // Float maths keeps the per-second rate, which integer division would cut to 0 for rates below
  // 3600; the elapsed time is in milliseconds.
  return static_cast<int32_t>(static_cast<float>(coinHourOutPut()) / 3600.0f * static_cast<float>(hangUpTime()) /
                              1000.0f);
}

int32_t HangUpRules::hangUpExp() {
  return static_cast<int32_t>(static_cast<float>(expHourOutPut()) / 3600.0f * static_cast<float>(hangUpTime()) /
                              1000.0f);
}

// A slot holds -2 until its hour is rolled, then -1 for no scroll or the slot type of the scroll
// won. Rolled slots are saved and never rolled again, so repeated looks show the same scrolls.
ScrollCountList HangUpRules::hangUpScroll() {
  auto& slots = Rec().hangUpScrollList;
  // Every rolled hour counts, with or without a scroll: looking at the pile often during the
  // 16 hours uses up the chances earlier.
  int c = static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int32_t v) { return v != -2; }));
  const int h = static_cast<int>(std::min<int64_t>(hangUpTime() / kHourMs, kScrollSlots));
  bool rolled = false;
  for (int k = 0; k < h; ++k) {
    if (slots[k] != -2) continue;
    slots[k] = -1;
    rolled = true;
    const float r = engine::Random::Range(0.0f, 1.0f);
    if (c <= kMaxRolledForScroll && r <= kScrollChance) {
      slots[k] = engine::Random::Range(0, kEquipmentTypeCount);
      // Within one call only wins raise the count; misses join it on the next call, through the
      // count above.
      ++c;
    }
  }
  if (rolled) pexa::StorageMgr::Save();
  ScrollCountList out;
  for (int32_t v : slots) {
    if (v >= 0 && v < kEquipmentTypeCount) Count(out, v);
  }
  return out;
}

int32_t HangUpRules::videoHangUpCoin() { return coinHourOutPut() * kVideoHours; }

int32_t HangUpRules::videoHangUpExp() { return expHourOutPut() * kVideoHours; }

ScrollCountList HangUpRules::videoHangUpScroll() {
  ScrollCountList out;
  // The integer range excludes its upper end, so this gives 3 to 6 scrolls.
  const int n = engine::Random::Range(3, 7);
  for (int i = 0; i < n; ++i) Count(out, engine::Random::Range(0, kEquipmentTypeCount));
  return out;
}

std::string HangUpRules::OfflineLabel(int64_t hangUpTimeMs) {
  // Whole minutes fall into half-hour bands: 95 minutes gives "90-120", and 16 hours or more gives
  // "960".
  const int64_t m = std::max<int64_t>(hangUpTimeMs, 0) / 60000;
  if (m >= 960) return "960";
  const int64_t low = m / 30 * 30;
  return std::to_string(low) + "-" + std::to_string(low + 30);
}

PropList HangUpRules::Collect() {
  sdk::SendEvent("offline", OfflineLabel(hangUpTime()));
  pexa::SaveBatch batch;  // the last hours' rolls and the restart are one change
  // Read the pile before the clock restarts.
  PropList list = WithScrolls({{PropType::coin, "", hangUpCoin()}, {PropType::exp, "", hangUpExp()}}, hangUpScroll());
  auto& s = Rec();
  s.hangUpBeginTime = engine::Clock::Now();
  // Marks each hour as not yet rolled; old results would otherwise be paid out again.
  s.hangUpScrollList.fill(-2);
  pexa::StorageMgr::Save();
  return list;
}

PropList HangUpRules::QuickRewardList() {
  return WithScrolls({{PropType::coin, "", videoHangUpCoin()}, {PropType::exp, "", videoHangUpExp()}},
                     videoHangUpScroll());
}

void HangUpRules::RequestQuickReward(std::function<void(const PropList&)> onWatched) {
  sdk::ShowVideo([onWatched = std::move(onWatched)] {
    // The reward is rolled when the callback runs, not at the request.
    if (onWatched) onWatched(QuickRewardList());
  });
  sdk::SendEvent("reward", unshown::kRewardIdleQuick);
}

}  // namespace game
