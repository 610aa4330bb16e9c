// The buff offer over many seeded runs, its tie order, taking a buff, and the card texts.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/player/buff_data.h"

namespace {

using game::BuffData;
using game::BuffType;

// The checks below work on type numbers, because the groups are ranges: 1 to 3 can be taken
// without limit, 4 to 13 once, 14 to 18 are the weapons.
int32_t T(BuffType t) { return static_cast<int32_t>(t); }
bool IsWeapon(int32_t t) { return t >= 14 && t <= 18; }
bool IsOnce(int32_t t) { return t >= 4 && t <= 13; }

// Whole runs of offers: each offer is checked against the buffs taken so far, then a random
// card (or, now and then, all three) is taken.
TEST(BuffOfferTest, ConsequencesOverManySeededRuns) {
  int firstOffersWithWeapon = 0;
  int runs = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // The test's own draws come from the generator seeded here, so adding, removing or moving one
    // changes the rest of that seed's run.
    engine::Random::Seed(seed);
    BuffData data;
    ++runs;
    for (int round = 0; round < 40; ++round) {
      // The upper bound of Range is exclusive, as the index into the three cards below relies on:
      // a refresh comes in round 0 and in about one later round of four.
      const bool isFreshBuff = round == 0 || engine::Random::Range(0, 4) == 0;
      const std::vector<BuffType> offer = data.GetRndBuff(isFreshBuff);
      // Fatal rather than expected, since a card is later picked by an index of 0 to 2.
      ASSERT_EQ(offer.size(), 3u);
      bool weapon = false;
      std::set<int32_t> distinct;
      for (BuffType b : offer) {
        const int32_t t = T(b);
        ASSERT_GE(t, 1);
        ASSERT_LE(t, 18);
        distinct.insert(t);
        if (IsWeapon(t)) {
          weapon = true;
          // The level is read before anything is taken this round, so a weapon at level 4 may
          // still be offered and reaches 5 when taken.
          EXPECT_LE(data.GetBuffLevel(b), 4) << "a level-5 weapon is never offered";
        }
        if (IsOnce(t)) {
          EXPECT_FALSE(data.IsGetBuff(b)) << "a once-type taken is never offered again";
        }
      }
      if (round == 0 && weapon) ++firstOffersWithWeapon;
      // Weapons still able to rise: a refresh always brings one.
      bool weaponCanRise = false;
      // A weapon stops rising at level 5, so this turns false only after 25 weapon takes, five for
      // each of the five.
      for (int32_t t = 14; t <= 18; ++t) weaponCanRise |= data.GetBuffLevel(static_cast<BuffType>(t)) <= 4;
      if (isFreshBuff && weaponCanRise) {
        EXPECT_TRUE(weapon);
      }
      // Only the exhausted refresh (types 1 to 3 overwriting a slot) may repeat a type.
      bool exhausted = !weaponCanRise;
      // Exhausted means all five weapons at level 5 and all ten once-types taken. Both are read
      // before this round's take, so they describe the state the offer was drawn from.
      for (int32_t t = 4; t <= 13; ++t) exhausted &= data.IsGetBuff(static_cast<BuffType>(t));
      if (exhausted) {
        for (BuffType b : offer) EXPECT_LE(T(b), 3);
        if (!isFreshBuff) {
          EXPECT_EQ(distinct, (std::set<int32_t>{1, 2, 3}));
        }
      } else {
        EXPECT_EQ(distinct.size(), 3u);
      }
      // Exhaustion needs 35 useful takes (25 weapon levels and 10 once-types). One card a round,
      // with three in about one round of ten, gives about 48 takes in 40 rounds, so some runs can
      // get there.
      if (engine::Random::Range(0, 10) == 0)
        for (BuffType b : offer) data.PlayerGetBuff(b);
      else
        data.PlayerGetBuff(offer[static_cast<size_t>(engine::Random::Range(0, 3))]);
      // The two lists always hold every type exactly once.
      std::vector<int32_t> all;
      // Both lists are merged and sorted: with 18 entries and type t at index t - 1, no type can
      // be missing, doubled or in both lists.
      for (BuffType b : data.buffPoolList) all.push_back(T(b));
      for (BuffType b : data.buffGetList) all.push_back(T(b));
      std::sort(all.begin(), all.end());
      ASSERT_EQ(all.size(), 18u);
      for (int32_t t = 1; t <= 18; ++t) ASSERT_EQ(all[static_cast<size_t>(t - 1)], t);
    }
  }
  // Round 0 is always a refresh with every weapon still able to rise, so each run must count here.
  EXPECT_EQ(firstOffersWithWeapon, runs);
}

TEST(BuffOfferTest, AllExhaustedOffersTypesOneToThree) {
  engine::Random::Seed(7);
  BuffData data;
  // One take uses up each once-type and five takes bring each weapon to level 5, which leaves only
  // types 1 to 3 to offer.
  for (int32_t t = 4; t <= 13; ++t) data.PlayerGetBuff(static_cast<BuffType>(t));
  for (int32_t t = 14; t <= 18; ++t)
    for (int l = 0; l < 5; ++l) data.PlayerGetBuff(static_cast<BuffType>(t));
  int repeats = 0;
  for (int i = 0; i < 200; ++i) {
    std::vector<BuffType> plain = data.GetRndBuff(false);
    // Sorted because only the set of cards matters here, not their order.
    std::vector<int32_t> sorted{T(plain[0]), T(plain[1]), T(plain[2])};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3}));
    std::vector<BuffType> rerolled = data.GetRndBuff(true);
    std::set<int32_t> distinct;
    for (BuffType b : rerolled) {
      EXPECT_LE(T(b), 3);
      distinct.insert(T(b));
    }
    // Overwriting a slot can turn 1, 2, 3 into 1, 1, 3, but it can also put the same type back, so
    // repeats are counted over all rounds rather than demanded of each.
    if (distinct.size() < 3) ++repeats;
  }
  EXPECT_GT(repeats, 0) << "the refresh overwrites one slot with any of 1 to 3";
}

// A weapon owned below level 5 is pushed: 70 %, plus 1/18 of the rest, plus the picks.
TEST(BuffOfferTest, OwnedWeaponIsOfferedMostOfTheTime) {
  engine::Random::Seed(11);
  BuffData data;
  data.PlayerGetBuff(BuffType::lightning);
  data.PlayerGetBuff(BuffType::lightning);
  int withLightning = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    auto offer = data.GetRndBuff(false);
    if (std::find(offer.begin(), offer.end(), BuffType::lightning) != offer.end()) ++withLightning;
    EXPECT_NE(offer[1], BuffType::lightning);  // it only ever comes first
    EXPECT_NE(offer[2], BuffType::lightning);
  }
  const double share = static_cast<double>(withLightning) / n;
  // The expected share is about 0.717, so between 2747 and 2986 of the 4000 offers pass. The
  // random spread of the share is about 0.007, which leaves the tolerance some four times wider.
  EXPECT_NEAR(share, 0.7 + 0.3 / 18, 0.03);
  // At level 5 it is gone for good.
  for (int l = 0; l < 3; ++l) data.PlayerGetBuff(BuffType::lightning);
  // Two takes before and three here make level 5. Refreshes are used because they must bring a
  // weapon, and the other four can still rise, so the offer has a choice without lightning.
  for (int i = 0; i < 500; ++i)
    for (BuffType b : data.GetRndBuff(true)) EXPECT_NE(b, BuffType::lightning);
}

// The first two lists run in parallel: levels[i] belongs to weapons[i]. The third is the expected
// order, highest level first.
struct TieCase {
  std::vector<int32_t> weapons;  // in the order of first taking
  std::vector<int32_t> levels;
  std::vector<int32_t> sorted;
};

TEST(BuffOfferTest, TieOrderOfTheWeaponSort) {
  const std::vector<TieCase> cases = {
      {{14, 15}, {2, 2}, {14, 15}},
      {{14, 15}, {1, 3}, {15, 14}},
      // Three: pairs (1st, 2nd), (1st, 3rd), (2nd, 3rd), not a stable sort.
      {{14, 15, 16}, {1, 1, 2}, {16, 15, 14}},
      {{14, 15, 16}, {1, 2, 2}, {15, 16, 14}},
      {{14, 15, 16}, {2, 1, 2}, {14, 16, 15}},
      {{14, 15, 16}, {3, 3, 3}, {14, 15, 16}},
      // Four and five: by insertion, equal levels keep their order.
      {{14, 15, 16, 17}, {1, 1, 2, 2}, {16, 17, 14, 15}},
      {{18, 14, 15, 16, 17}, {1, 4, 1, 4, 2}, {14, 16, 17, 18, 15}},
  };
  for (const TieCase& c : cases) {
    BuffData data;
    for (size_t i = 0; i < c.weapons.size(); ++i) data.SetBuffLevel(static_cast<BuffType>(c.weapons[i]), c.levels[i]);
    std::vector<BuffType> w;
    for (int32_t t : c.weapons) w.push_back(static_cast<BuffType>(t));
    // With levels 1, 1, 2 the first pair is equal and stays, the second swaps 14 and 16, and the
    // third is equal again: 16, 15, 14. A stable sort would give 16, 14, 15, so replacing the pair
    // swaps with one changes the result.
    data.SortByLevel(w);
    std::vector<int32_t> sorted;
    for (BuffType b : w) sorted.push_back(T(b));
    EXPECT_EQ(sorted, c.sorted) << "levels " << ::testing::PrintToString(c.levels);
  }
}

TEST(BuffOfferTest, TakingABuff) {
  std::vector<std::string> lines;
  const bool verbose = engine::IsVerbose();
  engine::SetVerbose(true);
  // The sink holds a reference to the local lines, so the old one must be put back before this
  // test returns.
  engine::LogSink old = engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  BuffData data;
  data.PlayerGetBuff(BuffType::dart);
  data.PlayerGetBuff(BuffType::atk);
  data.PlayerGetBuff(BuffType::dart);
  data.PlayerGetBuff(BuffType::reborn);
  engine::SetLogSink(old);
  engine::SetVerbose(verbose);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sdk: event weapon 忍镖1级"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sdk: event weapon 忍镖2级"), lines.end());
  // The second dart raises its level instead of adding an entry, and the list keeps the order of
  // first taking.
  EXPECT_EQ(data.buffGetList, (std::vector<BuffType>{BuffType::dart, BuffType::atk, BuffType::reborn}));
  EXPECT_EQ(data.GetBuffLevel(BuffType::dart), 2);
  // The rebirth spent: level 0, still counted as taken, never offered again.
  data.SetBuffLevel(BuffType::reborn, 0);
  EXPECT_TRUE(data.IsGetBuff(BuffType::reborn));
  // Even rounds refresh and odd ones do not, so both ways of drawing are tried 150 times.
  for (int i = 0; i < 300; ++i)
    for (BuffType b : data.GetRndBuff(i % 2 == 0)) EXPECT_NE(b, BuffType::reborn);
  // 0 and 19 lie just outside the valid 1 to 18 and must read as level 0.
  EXPECT_EQ(data.GetBuffLevel(static_cast<BuffType>(0)), 0);
  EXPECT_EQ(data.GetBuffLevel(static_cast<BuffType>(19)), 0);
  data.PlayerGetBuff(static_cast<BuffType>(19));  // ignored
  EXPECT_EQ(data.buffGetList.size(), 3u);
}

// Numbers and names from outside (a script's buff command) become types only when they name one.
TEST(BuffOfferTest, TypesFromNumbersAndNamesAreChecked) {
  // Both ends of the range are accepted, and the numbers next to them are refused.
  const std::pair<int32_t, std::optional<BuffType>> numbers[] = {
      {1, BuffType::atk}, {18, BuffType::laser}, {14, BuffType::shadowReplication},
      {0, std::nullopt},  {19, std::nullopt},    {-1, std::nullopt}};
  for (const auto& [n, want] : numbers) EXPECT_EQ(game::BuffTypeFromNumber(n), want) << n;
  // Names must match exactly, including case, and a number written as text is not a name.
  const std::pair<const char*, std::optional<BuffType>> names[] = {
      {"atk", BuffType::atk}, {"secondayWeaponNumAdd", BuffType::secondayWeaponNumAdd},
      {"laser", BuffType::laser}, {"Atk", std::nullopt}, {"", std::nullopt}, {"19", std::nullopt}};
  for (const auto& [name, want] : names) EXPECT_EQ(game::BuffTypeByName(name), want) << name;
  // The round trip also proves the names distinct: if two types shared one, at least one of them
  // would come back as the other.
  for (int32_t n = 1; n <= 18; ++n)
    EXPECT_EQ(game::BuffTypeByName(game::BuffTypeName(static_cast<BuffType>(n))), static_cast<BuffType>(n));
  EXPECT_STREQ(game::BuffTypeName(static_cast<BuffType>(19)), "");
}

TEST(BuffOfferTest, CardTexts) {
  BuffData data;
  EXPECT_EQ(BuffData::GetBuffTitle(BuffType::atk), "攻 击 强 化");
  EXPECT_EQ(BuffData::GetBuffTitle(BuffType::laser), "激 光");
  // With true the card describes the level a take would lead to, with false the level owned now.
  // Nothing is owned yet, so true means level 1.
  EXPECT_EQ(data.GetBuffDetail(BuffType::doubleHit, true), "每次连击+0.1%伤害,最多可增加100%");
  EXPECT_EQ(data.GetBuffDetail(BuffType::fireBall, true), "火球术");
  EXPECT_EQ(data.GetBuffImgName(BuffType::shadowReplication, true), "14_1");
  EXPECT_EQ(data.GetBuffImgName(BuffType::secondayWeaponNumAdd, true), "13");
  // Four takes leave fireBall at level 4, so its next card is the one for level 5, the last with a
  // text of its own.
  for (int l = 0; l < 4; ++l) data.PlayerGetBuff(BuffType::fireBall);
  data.PlayerGetBuff(BuffType::shadowReplication);
  EXPECT_EQ(data.GetBuffDetail(BuffType::fireBall, true), "焚尽世间万物—镰鼬·曜日灼空!");
  EXPECT_EQ(data.GetBuffDetail(BuffType::fireBall, false), "大幅度提升火球术伤害");
  EXPECT_EQ(data.GetBuffImgName(BuffType::fireBall, true), "16_1");
  EXPECT_EQ(data.GetBuffImgName(BuffType::fireBall, false), "16_0");
  EXPECT_EQ(data.GetBuffImgName(BuffType::shadowReplication, true), "14_2");
  // One take made shadowReplication level 1: false gives the image of level 1, true that of level
  // 2.
  EXPECT_EQ(data.GetBuffImgName(BuffType::shadowReplication, false), "14_1");
  EXPECT_EQ(data.GetAimBuffLevel(BuffType::fireBall), 5);
  // Past the last level the last text stays, never past the table.
  data.PlayerGetBuff(BuffType::fireBall);
  // The fifth take makes the level 5, so the next would be 6, and the text of level 5 is given
  // again.
  EXPECT_EQ(data.GetBuffDetail(BuffType::fireBall, true), "焚尽世间万物—镰鼬·曜日灼空!");
  // The other end: laser was never taken, and asking for its current text at level 0 still gives
  // one.
  EXPECT_EQ(data.GetBuffDetail(BuffType::laser, false), "激光");
  struct Card {
    BuffType type;
    const char* back;
    const char* colour;
  };
  // Card back and text colour go together: each back name here has one colour, so a type moved to
  // another back needs both changed.
  for (const Card& c : std::vector<Card>{{BuffType::atk, "purple", "#a85aff"},
                                         {BuffType::hpRecovery, "normal", "#7ac0ff"},
                                         {BuffType::reborn, "purple", "#a85aff"},
                                         {BuffType::doubleHit, "normal", "#7ac0ff"},
                                         {BuffType::secondaryWeaponDamage, "purple", "#a85aff"},
                                         {BuffType::dart, "golden", "#feb376"}}) {
    EXPECT_EQ(BuffData::GetBuffBackName(c.type), c.back);
    EXPECT_EQ(BuffData::GetDetailTxtColor(c.type), c.colour);
  }
  EXPECT_TRUE(BuffData::IsNoUniqueBuff(BuffType::criticalRate));
  EXPECT_TRUE(BuffData::IsUniqueBuff(BuffType::secondayWeaponNumAdd));
  EXPECT_TRUE(BuffData::IsSecondWeaponBuff(BuffType::shadowReplication));
}

}  // namespace
