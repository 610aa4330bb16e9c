/*
 * Converts the wall time since lastRecoverPhyTime into points on the record passed in, under a cap
 * the caller supplies.
 */
#include "game/progression/stamina.h"

#include "game/progression/talent_mgr.h"
#include "game/common/counter_math.h"

namespace game {
namespace {
bool OwnsPhyTalent() { return TalentMgr::IsGetRareTalent(RareTalentType::phyHpAdd); }
}  // namespace

int32_t Stamina::MaxPhyNum() { return OwnsPhyTalent() ? kTalentCap : kBaseCap; }

bool Stamina::Recover(StorageBase& storage, int64_t now, int32_t cap) {
  // Checked before the cap, so a moment in the future is corrected even when the pool is full.
  if (storage.lastRecoverPhyTime > now) {
    storage.lastRecoverPhyTime = now;
    return true;
  }
  if (storage.phyNum >= cap) return false;
  int64_t diff = SaturatedElapsed(now, storage.lastRecoverPhyTime);
  if (diff < kRecoverMs) return false;  // also a clock set back: diff is negative
  // After 40 minutes this is 2 points; with 29 held and a cap of 30, only one is kept.
  int64_t points = diff / kRecoverMs;
  int64_t phy = static_cast<int64_t>(storage.phyNum) + points;
  storage.phyNum = static_cast<int32_t>(phy > cap ? cap : phy);
  storage.lastRecoverPhyTime = now;
  return true;
}

}  // namespace game
