#pragma once
// Stamina ("phy") recovery: one point per 15 minutes of wall time up to the cap.
#include <cstdint>

#include "game/progression/storage_base.h"

namespace game {

namespace Stamina {
constexpr int64_t kRecoverMs = 900000;
constexpr int32_t kBaseCap = 30;
constexpr int32_t kTalentCap = 40;
constexpr int32_t kLevelCost = 5;

// 40 with the rare stamina talent, else 30.
int32_t MaxPhyNum();

// One check of the recovery loop at wall moment `now`. At the cap nothing moves, so points
// spent later come back at once. Whole periods are added (capped) and the moment set to now;
// the remainder is dropped. A clock set back before the last recovery gives nothing, and the
// moment comes back to now, so that recovery counts from now rather than waiting for the
// clock to reach it again. Returns whether the record changed (the caller saves).
bool Recover(StorageBase& storage, int64_t now, int32_t cap);
}  // namespace Stamina

}  // namespace game
