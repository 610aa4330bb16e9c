/*
 * Derives each coin or diamond offer from a saved counter and pays it into the matching purse,
 * both on the record passed in. The next offer's size depends only on that counter.
 */
#include "game/progression/offer_rules.h"

#include <algorithm>

#include "game/common/counter_math.h"

namespace game {

namespace {
// The counters come from the save file: out-of-range values count as the nearest end.
int32_t Steps(int32_t counter, int32_t max) { return std::clamp(counter, 0, max); }
}  // namespace

int32_t OfferRules::OfferCoin(const StorageBase& s) {
  return 5000 + 1000 * Steps(s.coinGetTime, StorageBase::kMaxCoinGetTime);
}

int32_t OfferRules::OfferDiamond(const StorageBase& s) {
  return 200 + 100 * Steps(s.diamondGetTime, StorageBase::kMaxDiamondGetTime);
}

void OfferRules::PayCoinOffer(StorageBase& s) {
  // The amount must be read before the counter moves: with coinGetTime at 2 this pays 7000, and
  // the next offer is 8000.
  s.coinNum = SaturatedAdd(s.coinNum, OfferCoin(s));
  // Clamping before the addition keeps a huge counter from overflowing.
  s.coinGetTime = std::min(Steps(s.coinGetTime, StorageBase::kMaxCoinGetTime) + 1, StorageBase::kMaxCoinGetTime);
}

void OfferRules::PayDiamondOffer(StorageBase& s) {
  s.diamondNum = SaturatedAdd(s.diamondNum, OfferDiamond(s));
  s.diamondGetTime =
      std::min(Steps(s.diamondGetTime, StorageBase::kMaxDiamondGetTime) + 1, StorageBase::kMaxDiamondGetTime);
}

void OfferRules::PayPhyOffer(StorageBase& s, int32_t maxPhyNum) { s.phyNum = maxPhyNum; }

}  // namespace game
