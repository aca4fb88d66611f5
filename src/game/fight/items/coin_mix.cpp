/*
 * Turns a range of gold into a list of coins. The top of the range mainly picks the mix, a sum is
 * drawn, larger coins take a random share of it, and change covers what is left. The order of the
 * handfuls matters, since each spends from what the one before it left.
 */
#include "game/fight/items/coin_mix.h"

#include "engine/base/random.h"

namespace korvane {
namespace {

struct Handful {
  Coin coin;
  int least;
  int most;
};

struct Mix {
  std::vector<Handful> handfuls;
  Coin change;
};

Mix MixFor(int leastGold, int mostGold) {
  if (leastGold >= 1 && mostGold <= 4) return {{}, Coin::Copper};
  if (mostGold <= 8) return {{{Coin::Silver, 1, 3}}, Coin::Copper};
  if (mostGold <= 12) return {{{Coin::Gold, 1, 4}}, Coin::Silver};
  if (mostGold <= 20) return {{{Coin::Diamond, 1, 3}, {Coin::Gold, 1, 4}}, Coin::Silver};
  return {{{Coin::Diamond, 2, 5}, {Coin::Gold, 2, 5}}, Coin::Silver};
}

int WorthOf(Coin coin) {
  return static_cast<int>(coin);
}

}  // namespace

std::vector<Coin> DrawCoins(int leastGold, int mostGold) {
  const Mix mix = MixFor(leastGold, mostGold);
  int gold = engine::Random::Range(leastGold, mostGold + 1);
  std::vector<Coin> coins;
  for (const Handful& handful : mix.handfuls) {
    const int affordable = std::min(handful.most, gold / WorthOf(handful.coin));
    // Nine gold in the richest mix affords one diamond, below the least of two, so diamonds are
    // skipped; drawing a count anyway would ask for an empty range.
    if (affordable < handful.least) continue;
    const int count = engine::Random::Range(handful.least, affordable + 1);
    coins.insert(coins.end(), count, handful.coin);
    gold -= count * WorthOf(handful.coin);
  }
  for (; gold > 0; gold -= WorthOf(mix.change))
    coins.push_back(mix.change);
  return coins;
}

}  // namespace korvane
