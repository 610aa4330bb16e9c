/*
 * Turns reward entries into changes of the global save record. Counters are raised here with
 * saturation, while experience and equipment go through their managers.
 */
#include "game/progression/prop_type.h"

#include <charconv>

#include "engine/core/log.h"
#include "framework/storage.h"
#include "game/progression/player_mgr.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"

namespace game {
namespace {

// "0" to "5" exactly; anything else names no scroll counter.
int SlotOf(const std::string& s) {
  int slot = -1;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), slot);
  // Parsing stops at the first character that is no digit, so "3x" yields 3 and only the end check
  // refuses it; "-0" would yield 0, hence the sign check.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty() || s[0] == '-') return -1;
  return slot >= 0 && slot < kEquipmentTypeCount ? slot : -1;
}

}  // namespace

void GrantPropList(const PropList& propList) {
  pexa::SaveBatch batch;  // a popup's whole list is one change, however many items it holds
  auto& s = allGlobal::storage;
  for (const auto& e : propList) {
    switch (e.type) {
      case PropType::coin: s.coinNum = SaturatedAdd(s.coinNum, e.num); break;
      case PropType::diamond: s.diamondNum = SaturatedAdd(s.diamondNum, e.num); break;
      case PropType::key: s.keyNum = SaturatedAdd(s.keyNum, e.num); break;
      // Each entry is its own AddExp call and can gain a level: from level 1 with no experience,
      // two entries of 1500 reach level 3, one of 3000 only level 2.
      case PropType::exp: PlayerMgr::AddExp(e.num); break;
      case PropType::scroll: {
        const int slot = SlotOf(e.str);
        if (slot < 0) {
          engine::Log("reward: no scroll slot \"" + e.str + "\"");
        } else {
          s.scrollNumArr[slot] = SaturatedAdd(s.scrollNumArr[slot], e.num);
        }
        break;
      }
      // The number is not used: one entry asks for one item.
      case PropType::equip: EquipmentMgr::GetEqupmentByEquipStr(e.str); break;
      default: break;
    }
  }
  pexa::StorageMgr::Save();
}

}  // namespace game
