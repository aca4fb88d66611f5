// The prize for a watched video.
#include "core/prelude.h"
#include "core/reward_item.h"
#include "engine/base/random.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

using Key = RewardKey;

// The amounts that a prize can come in. An amount listed several times is that much likelier,
// since each entry is weighed by itself.
struct Amounts {
  std::vector<int> choices;
  int identity;
};

const Amounts kGold = {
    {100, 200, 300, 400, 420, 450, 480, 500, 600, 700, 800, 900, 2000, 5000, 10000, 20000, 50000, 100000},
    300};
const Amounts kGems = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 150, 300, 500, 900, 1000}, 5};
const Amounts kCards = {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 10, 50, 100}, 2};
const Amounts kItems = {{1, 4, 5, 6, 7, 8, 9, 10, 12, 14, 17, 20}, 5};

struct Prize {
  int weight;
  // A reference, so the amounts must outlive the table of prizes.
  const Amounts& amounts;
  std::vector<int> keys;
};

// Must equal the sum of the weights below; change the two together.
constexpr int kTotalWeight = 100;

// Universal wingman cards are listed twice, and universal wing cards not at all.
const Prize kPrizes[] = {
    {50, kGold, {Key::ITEM_GOLD}},
    {10, kGems, {Key::ITEM_GEM}},
    {10,
     kCards,
     {Key::ITEM_CARD_PLANE_1, Key::ITEM_CARD_PLANE_2, Key::ITEM_CARD_PLANE_3, Key::ITEM_CARD_PLANE_4,
      Key::ITEM_CARD_PLANE_5, Key::ITEM_CARD_PLANE_6, Key::ITEM_CARD_PLANE_7}},
    {5, kCards, {Key::ITEM_CARD_PLANE_GENERAL}},
    {5,
     kCards,
     {Key::ITEM_CARD_WINGMAN_1, Key::ITEM_CARD_WINGMAN_2, Key::ITEM_CARD_WINGMAN_3, Key::ITEM_CARD_WINGMAN_4,
      Key::ITEM_CARD_WINGMAN_5, Key::ITEM_CARD_WINGMAN_6, Key::ITEM_CARD_WINGMAN_7, Key::ITEM_CARD_WINGMAN_8,
      Key::ITEM_CARD_WINGMAN_9}},
    {3, kCards, {Key::ITEM_CARD_WINGMAN_GENERAL}},
    {5, kCards, {Key::ITEM_CARD_WING_1, Key::ITEM_CARD_WING_2}},
    {2, kCards, {Key::ITEM_CARD_WINGMAN_GENERAL}},
    {10, kItems, {Key::ITEM_POWER_UP, Key::ITEM_ACTIVESKILL, Key::ITEM_LIFE}},
};

}  // namespace

// Draws the kind of prize by weight, then one of its keys, then an amount. The weights are added
// up in table order until they reach the roll: 57 passes gold at 50 and stops at gems, at 60.
ItemVolumeKorvaneMail CachePvp::GetRewardFromVideo() {
  const int roll = Random::Range(0, kTotalWeight + 1);
  int reached = 0;
  for (const Prize& prize : kPrizes) {
    reached += prize.weight;
    if (reached >= roll)
      return {Random::Pick(prize.keys), GetValueFromList(prize.amounts.choices, prize.amounts.identity)};
  }
  return {};
}

// Weighs each amount by identity / amount, so small ones come up more: among the gems, with
// identity 5, 1 weighs 5 and 10 weighs 0.5. The identity scales all the weights alike and so does
// not change the odds. Amounts must be above zero, as they divide.
int CachePvp::GetValueFromList(const std::vector<int>& amounts, int identity) {
  const auto weightOf = [&](int amount) { return static_cast<float>(identity) / static_cast<float>(amount); };
  float total = 0;
  for (const int amount : amounts)
    total += weightOf(amount);

  const float roll = Random::Range(0.f, total);
  float reached = 0;
  for (const int amount : amounts) {
    reached += weightOf(amount);
    if (reached >= roll) return amount;
  }
  // An empty list comes here, having nothing to choose.
  return 0;
}

}  // namespace korvane
