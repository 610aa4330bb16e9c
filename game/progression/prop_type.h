#pragma once
// Reward entries: what every reward of the game is expressed in.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class PropType : int32_t { coin = 0, diamond = 1, scroll = 2, exp = 3, key = 4, equip = 5 };

// The text is empty for coins, diamonds, experience and keys, the slot type "0" to "5" for
// scrolls and a kind key for equipment.
struct PropEntry {
  PropType type = PropType::coin;
  std::string str;
  int32_t num = 0;
  bool operator==(const PropEntry&) const = default;
};

using PropList = std::vector<PropEntry>;

// Grants every entry in list order and saves once; entries naming no slot or kind grant
// nothing (one log line each). This is what the reward popup does when it opens.
void GrantPropList(const PropList& propList);

}  // namespace game
