#pragma once
// What the built-in player does between levels: it spends the save's winnings on what makes
// the character stronger, through the same rules the progression screens' buttons run
// (collect the idle pile, open chests paid with keys and diamonds, buy rare talents, wear the
// best item of each slot, compose, resolve what it took off, upgrade worn items and buy the
// normal talent track; then the shop's daily offers sold for coins, with what the talent track
// will soon ask for kept back). Rewarded videos are never asked for. All of it is one save write.
#include <cstdint>
#include <string>

namespace game {

struct SpendReport {
  int32_t coinsSpent = 0, diamondsSpent = 0;
  int32_t coinsRefunded = 0;   // given back by resolving and composing
  int32_t idleCoins = 0;       // the idle pile collected
  int32_t talents = 0, rareTalents = 0, upgrades = 0, composed = 0, resolved = 0, chests = 0, worn = 0;
  int32_t offers = 0;          // daily offers bought with coins
  int32_t diamondsBought = 0;  // from those offers
  int32_t attack = 0, maxHp = 0;  // the character's stats afterwards, as a run starts them
  int32_t coinsLeft = 0, diamondsLeft = 0;

  // One line for the progress output: "spent 3000 coins, 0 diamonds: ...".
  std::string Line() const;
};

class AutoplaySpend {
 public:
  // Spends what the save record holds; writes the save file at most once.
  static SpendReport Spend();

  // The policy's worth of a normal talent step or an upgrade, as a share of the character's
  // strength gained (attack and hit points weigh alike); used to order purchases by worth per coin.
  static float TalentWorth(const std::string& type, int32_t attack, int32_t maxHp);
};

}  // namespace game
