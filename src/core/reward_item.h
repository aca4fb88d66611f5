// A reward as the server and the mailbox give it: a key for what it is, and a value for how many or, with a
// device, for which one (its type minus 1). Ship cards are counted here without ships 4 and 5, so
// ITEM_CARD_PLANE_4 is the card of ship 6. What each key grants is in meta/rewards/reward_catalog.h.
#pragma once

namespace engine {
template <class T>
class Schema;
}

namespace korvane {

struct ItemVolumeKorvaneMail {
  static void Describe(engine::Schema<ItemVolumeKorvaneMail>& s);
  bool operator==(const ItemVolumeKorvaneMail&) const = default;

  int key = 0;
  int value = 0;
};

// Also reached through KorvaneMail.
struct RewardKey {
  static constexpr int ITEM_GOLD = 1;
  static constexpr int ITEM_GEM = 2;
  static constexpr int ITEM_POWER_UP = 3;
  static constexpr int ITEM_ACTIVESKILL = 4;
  static constexpr int ITEM_LIFE = 5;
  static constexpr int ITEM_PLANE = 6;
  static constexpr int ITEM_WINGMAN = 7;
  static constexpr int ITEM_SECONDARY_WEAPON = 8;
  static constexpr int ITEM_CARD_PLANE_GENERAL = 9;
  static constexpr int ITEM_CARD_PLANE_1 = 10;
  static constexpr int ITEM_CARD_PLANE_2 = 11;
  static constexpr int ITEM_CARD_PLANE_3 = 12;
  static constexpr int ITEM_CARD_PLANE_4 = 13;
  static constexpr int ITEM_CARD_PLANE_5 = 14;
  static constexpr int ITEM_CARD_WINGMAN_GENERAL = 15;
  static constexpr int ITEM_CARD_WINGMAN_1 = 16;
  static constexpr int ITEM_CARD_WINGMAN_2 = 17;
  static constexpr int ITEM_CARD_WINGMAN_3 = 18;
  static constexpr int ITEM_CARD_WINGMAN_4 = 19;
  static constexpr int ITEM_CARD_WINGMAN_5 = 20;
  static constexpr int ITEM_VIP_POINT = 21;
  static constexpr int ITEM_LUCKY_WHEEL_TICKET = 22;
  static constexpr int ITEM_PREMIUM_PACK = 23;
  static constexpr int ITEM_CARD_PLANE_6 = 24;
  static constexpr int ITEM_CARD_PLANE_7 = 25;
  static constexpr int ITEM_INFINITY_PACK = 26;
  static constexpr int ITEM_WING = 27;
  static constexpr int ITEM_CARD_WING_GENERAL = 28;
  static constexpr int ITEM_CARD_WING_1 = 29;
  static constexpr int ITEM_CARD_WING_2 = 30;
  static constexpr int ITEM_ENERGY = 31;
  static constexpr int ITEM_CARD_WINGMAN_6 = 32;
  static constexpr int ITEM_BOX_CARD1 = 33;
  static constexpr int ITEM_BOX_CARD2 = 34;
  static constexpr int ITEM_BOX_CARD3 = 35;
  static constexpr int ITEM_BOX_CARD4 = 36;
  static constexpr int ITEM_CARD_WING_3 = 37;
  static constexpr int ITEM_CARD_PLANE_8 = 38;
  static constexpr int ITEM_CARD_WINGMAN_7 = 39;
  static constexpr int ITEM_CLAN_MEDAL = 40;
  static constexpr int ITEM_DIAMOND_CHEST = 41;
  static constexpr int ITEM_GOLD_CHEST = 42;
  static constexpr int ITEM_CARD_WING_4 = 44;
  static constexpr int ITEM_CARD_PLANE_RANDOM = 45;
  static constexpr int ITEM_CARD_WINGMAN_RANDOM = 46;
  static constexpr int ITEM_CARD_WING_RANDOM = 47;
  static constexpr int ITEM_CARD_PLANE_9 = 48;
  static constexpr int ITEM_CARD_WING_5 = 49;
  static constexpr int ITEM_CARD_WINGMAN_8 = 50;
  static constexpr int ITEM_CARD_WINGMAN_9 = 51;
  static constexpr int ITEM_CARD_PLANE_10 = 52;
};

}  // namespace korvane
