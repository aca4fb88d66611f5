/*
 * Holds the constant table that ties a reward's server key to its goods, mail icon, gift type and
 * device, and searches it by key, gift type or card device. The searches share FindFirst, which
 * walks the rows in order and returns a pointer into the table, so a result stays valid for the
 * whole run. From a row, DisplayKind and GiftIcon then work out how the reward display and the
 * gift tables show it.
 */
#include "meta/catalog/reward_catalog.h"
#include "meta/catalog/hangar_value.h"

#include <algorithm>

#include "core/prelude.h"

namespace korvane {
namespace {

using Goods = Reward::Goods;
using Key = RewardKey;
using Kind = DeviceKind;

// Ships 4 and 5 have no card row, so from card 4 on the ship's type is the card's number plus 2:
// ITEM_CARD_PLANE_6 and "card_A6" go with ship 8 and "Aircraft8Card". Drones and wings use the
// same number throughout. The Device rows hold type 0, because the granted value says which device
// it is. A new Cards row needs a gift type, which GiftIcon passes on, and an icon name of its own,
// by which RewardIcon::Sprite finds the row.
constexpr Reward kRewards[] = {
    {Key::ITEM_GOLD, Goods::Gold, "icon_coin", "Gold"},
    {Key::ITEM_GEM, Goods::Gem, "icon_daily_quest_gem", "Gem"},
    {Key::ITEM_POWER_UP, Goods::PowerUp, "icon_powerup", "PowerUp"},
    {Key::ITEM_ACTIVESKILL, Goods::ActiveSkill, "icon_dailyquest_enegy", "ActiveSkill"},
    {Key::ITEM_LIFE, Goods::Life, "icon_life", "Life"},
    {Key::ITEM_VIP_POINT, Goods::VipPoints, "item_VIPpoint"},
    {Key::ITEM_LUCKY_WHEEL_TICKET, Goods::SpinTickets, "icon_ticket"},
    {Key::ITEM_PREMIUM_PACK, Goods::PremiumPack, "item_premium_pack"},
    {Key::ITEM_INFINITY_PACK, Goods::InfinityPack, "item_infinity_pack"},
    {Key::ITEM_ENERGY, Goods::Energy, "icon_daily_quest_enegy", "Energy"},

    {Key::ITEM_PLANE, Goods::Device, "", "", {Kind::Aircraft, 0}},
    {Key::ITEM_WINGMAN, Goods::Device, "", "", {Kind::Wingman, 0}},
    {Key::ITEM_WING, Goods::Device, "", "", {Kind::Wing, 0}},

    {Key::ITEM_CARD_PLANE_GENERAL, Goods::Cards, "card_A0", "AircraftGeneralCard", {Kind::Aircraft, 0}},
    {Key::ITEM_CARD_PLANE_1, Goods::Cards, "card_A1", "Aircraft1Card", {Kind::Aircraft, 1}},
    {Key::ITEM_CARD_PLANE_2, Goods::Cards, "card_A2", "Aircraft2Card", {Kind::Aircraft, 2}},
    {Key::ITEM_CARD_PLANE_3, Goods::Cards, "card_A3", "Aircraft3Card", {Kind::Aircraft, 3}},
    {Key::ITEM_CARD_PLANE_4, Goods::Cards, "card_A4", "Aircraft6Card", {Kind::Aircraft, 6}},
    {Key::ITEM_CARD_PLANE_5, Goods::Cards, "card_A5", "Aircraft7Card", {Kind::Aircraft, 7}},
    {Key::ITEM_CARD_PLANE_6, Goods::Cards, "card_A6", "Aircraft8Card", {Kind::Aircraft, 8}},
    {Key::ITEM_CARD_PLANE_7, Goods::Cards, "card_A7", "Aircraft9Card", {Kind::Aircraft, 9}},
    {Key::ITEM_CARD_PLANE_8, Goods::Cards, "card_A8", "Aircraft10Card", {Kind::Aircraft, 10}},
    {Key::ITEM_CARD_PLANE_9, Goods::Cards, "card_A9", "Aircraft11Card", {Kind::Aircraft, 11}},
    {Key::ITEM_CARD_PLANE_10, Goods::Cards, "card_A10", "Aircraft12Card", {Kind::Aircraft, 12}},

    {Key::ITEM_CARD_WINGMAN_GENERAL, Goods::Cards, "card_D0", "DroneGeneralCard", {Kind::Wingman, 0}},
    {Key::ITEM_CARD_WINGMAN_1, Goods::Cards, "card_D1", "Drone1Card", {Kind::Wingman, 1}},
    {Key::ITEM_CARD_WINGMAN_2, Goods::Cards, "card_D2", "Drone2Card", {Kind::Wingman, 2}},
    {Key::ITEM_CARD_WINGMAN_3, Goods::Cards, "card_D3", "Drone3Card", {Kind::Wingman, 3}},
    {Key::ITEM_CARD_WINGMAN_4, Goods::Cards, "card_D4", "Drone4Card", {Kind::Wingman, 4}},
    {Key::ITEM_CARD_WINGMAN_5, Goods::Cards, "card_D5", "Drone5Card", {Kind::Wingman, 5}},
    {Key::ITEM_CARD_WINGMAN_6, Goods::Cards, "card_D6", "Drone6Card", {Kind::Wingman, 6}},
    {Key::ITEM_CARD_WINGMAN_7, Goods::Cards, "card_D7", "Drone7Card", {Kind::Wingman, 7}},
    {Key::ITEM_CARD_WINGMAN_8, Goods::Cards, "card_D8", "Drone8Card", {Kind::Wingman, 8}},
    {Key::ITEM_CARD_WINGMAN_9, Goods::Cards, "card_D9", "Drone9Card", {Kind::Wingman, 9}},

    {Key::ITEM_CARD_WING_GENERAL, Goods::Cards, "card_W0", "WingGeneralCard", {Kind::Wing, 0}},
    {Key::ITEM_CARD_WING_1, Goods::Cards, "card_W1", "Wing1Card", {Kind::Wing, 1}},
    {Key::ITEM_CARD_WING_2, Goods::Cards, "card_W2", "Wing2Card", {Kind::Wing, 2}},
    {Key::ITEM_CARD_WING_3, Goods::Cards, "card_W3", "Wing3Card", {Kind::Wing, 3}},
    {Key::ITEM_CARD_WING_4, Goods::Cards, "card_W4", "Wing4Card", {Kind::Wing, 4}},
    {Key::ITEM_CARD_WING_5, Goods::Cards, "card_W5", "Wing5Card", {Kind::Wing, 5}},

    {Key::ITEM_BOX_CARD1, Goods::CardBox, "card_R", "BoxCard1"},
    {Key::ITEM_BOX_CARD2, Goods::CardBox, "card_R", "BoxCard2"},
    {Key::ITEM_BOX_CARD3, Goods::CardBox, "card_R", "BoxCard3"},
    {Key::ITEM_BOX_CARD4, Goods::CardBox, "card_R", "BoxCard4"},

    {Key::ITEM_SECONDARY_WEAPON, Goods::Nothing, ""},
    {Key::ITEM_CLAN_MEDAL, Goods::Nothing, "item_clanMedal"},
    {Key::ITEM_DIAMOND_CHEST, Goods::Nothing, "item_diamonchest"},
    {Key::ITEM_GOLD_CHEST, Goods::Nothing, "item_goldchest"},
    {Key::ITEM_CARD_PLANE_RANDOM, Goods::Nothing, "card_A_random"},
    {Key::ITEM_CARD_WINGMAN_RANDOM, Goods::Nothing, "card_D_random"},
    {Key::ITEM_CARD_WING_RANDOM, Goods::Nothing, "card_W_random"},
};

template <class Test>
const Reward* FindFirst(Test test) {
  // On an array the search gives a plain pointer. Its end is not a row and must not be read, so it
  // becomes null.
  const Reward* found = std::ranges::find_if(kRewards, test);
  return found == std::end(kRewards) ? nullptr : found;
}

}  // namespace

GameContext::TypeItemInPopupItemReward Reward::DisplayKind() const {
  using Shown = GameContext::TypeItemInPopupItemReward;
  // Active skills are matched by their goods, since the display calls them EMP. For the rest, the
  // gift type is read as the name of a display kind, and one that names none gives unknown.
  return goods == Goods::ActiveSkill ? Shown::EMP : ParseEnum<Shown>(giftType).value_or(Shown::unknown);
}

std::string Reward::GiftIcon() const {
  // Only card rows go to ItemSpriteName, which throws for a name that is no gift type. Other rows
  // give their mail icon, which is empty for devices.
  return goods == Goods::Cards ? HangarValue::ItemSpriteName(giftType) : std::string(icon);
}

std::span<const Reward> RewardCatalog::All() {
  return kRewards;
}

const Reward* RewardCatalog::FindKey(int key) {
  // Goods are not looked at, so the row may be one of Goods::Nothing, such as ITEM_CLAN_MEDAL.
  return FindFirst([&](const Reward& reward) { return reward.key == key; });
}

const Reward* RewardCatalog::FindGift(std::string_view giftType) {
  // Rows that tables cannot name have an empty gift type. Without the first test, an empty name
  // would match the earliest of them, ITEM_VIP_POINT.
  return FindFirst([&](const Reward& reward) { return !giftType.empty() && reward.giftType == giftType; });
}

const Reward* RewardCatalog::FindCards(Device device) {
  // The goods must be tested too, because other rows also hold a device: gold has the default,
  // ship type 0, and would be found before the general ship card. Ship 6 gives ITEM_CARD_PLANE_4,
  // and ship 4 gives null.
  return FindFirst(
      [&](const Reward& reward) { return reward.goods == Goods::Cards && reward.device == device; });
}

}  // namespace korvane
