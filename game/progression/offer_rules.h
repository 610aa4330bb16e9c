#pragma once
// The coin, diamond and stamina offers of the shortage popups: what the next one pays, and
// paying it. Each coin or diamond offer taken makes the next one larger, up to a cap.
#include <cstdint>

#include "game/progression/storage_base.h"

namespace game {

namespace OfferRules {
// 5000 + 1000 per coin offer taken, at most 10000.
int32_t OfferCoin(const StorageBase& s);
// 200 + 100 per diamond offer taken, at most 500.
int32_t OfferDiamond(const StorageBase& s);
// Pays the offer and counts it (the caller saves).
void PayCoinOffer(StorageBase& s);
void PayDiamondOffer(StorageBase& s);
// The stamina offer fills the pool to its cap.
void PayPhyOffer(StorageBase& s, int32_t maxPhyNum);
}  // namespace OfferRules

}  // namespace game
