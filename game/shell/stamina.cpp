#include "game/shell/stamina.h"

#include "game/shell/all_global.h"

namespace game {
namespace {
constexpr int kPhyHpAddTalent = 8;  // the rare talent that raises the stamina cap

// TODO: ask TalentMgr::IsGetRareTalent(RareTalentType::phyHpAdd) once talent_mgr.h exists;
// until then the same rule on the record: rare talents below specialTalentIndex are owned.
bool OwnsPhyTalent() { return kPhyHpAddTalent < allGlobal::storage.specialTalentIndex; }
}  // namespace

int32_t Stamina::MaxPhyNum() { return OwnsPhyTalent() ? kTalentCap : kBaseCap; }

bool Stamina::Recover(StorageBase& storage, int64_t now, int32_t cap) {
  if (storage.phyNum >= cap) return false;
  int64_t diff = now - storage.lastRecoverPhyTime;
  if (diff < kRecoverMs) return false;  // also a clock set back: diff is negative
  int64_t points = diff / kRecoverMs;
  int64_t phy = static_cast<int64_t>(storage.phyNum) + points;
  storage.phyNum = static_cast<int32_t>(phy > cap ? cap : phy);
  storage.lastRecoverPhyTime = now;
  return true;
}

}  // namespace game
