// The rules the result and offer screens run on the save record: the level unlock after a win,
// and the growing coin and diamond offers with counters read from any save file.
#include <gtest/gtest.h>

#include <limits>

#include "game/progression/level_unlock.h"
#include "game/progression/offer_rules.h"

namespace {

TEST(LevelUnlock, OnlyTheHighestUnlockedLevelOpensTheNextUpToTheLast) {
  struct Case {
    int32_t unlocked, won, after;
  } cases[] = {{1, 1, 2}, {5, 5, 6}, {5, 3, 5}, {14, 14, 15}, {15, 15, 15}};
  for (const Case& c : cases) {
    game::StorageBase s;
    s.level = c.unlocked;
    game::LevelUnlock::OnLevelWon(s, c.won, 15);
    EXPECT_EQ(s.level, c.after) << "unlocked " << c.unlocked << ", won " << c.won;
  }
}

TEST(OfferRules, OffersGrowPerOfferTakenUpToTheirCapsWhateverTheCounterHolds) {
  struct Case {
    int32_t taken;  // the save's counter, also out of range
    int32_t coins, coinCounterAfter, diamonds, diamondCounterAfter;
  } cases[] = {{0, 5000, 1, 200, 1},   {2, 7000, 3, 400, 3},   {3, 8000, 4, 500, 3},
               {5, 10000, 5, 500, 3},  {-7, 5000, 1, 200, 1}, {99, 10000, 5, 500, 3}};
  for (const Case& c : cases) {
    game::StorageBase s;
    s.coinGetTime = c.taken;
    s.diamondGetTime = c.taken;
    EXPECT_EQ(game::OfferRules::OfferCoin(s), c.coins) << c.taken;
    EXPECT_EQ(game::OfferRules::OfferDiamond(s), c.diamonds) << c.taken;
    s.coinNum = 100;
    s.diamondNum = 10;
    game::OfferRules::PayCoinOffer(s);
    game::OfferRules::PayDiamondOffer(s);
    EXPECT_EQ(s.coinNum, 100 + c.coins) << c.taken;
    EXPECT_EQ(s.diamondNum, 10 + c.diamonds) << c.taken;
    EXPECT_EQ(s.coinGetTime, c.coinCounterAfter) << c.taken;
    EXPECT_EQ(s.diamondGetTime, c.diamondCounterAfter) << c.taken;
  }
}

TEST(OfferRules, ACoinOfferNeverOverflowsAFullPurse) {
  game::StorageBase s;
  s.coinNum = std::numeric_limits<int32_t>::max() - 10;
  game::OfferRules::PayCoinOffer(s);
  EXPECT_EQ(s.coinNum, std::numeric_limits<int32_t>::max());
}

}  // namespace
