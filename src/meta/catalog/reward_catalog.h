// Everything that the player can be given, and the one step that gives it. The game numbers rewards in three
// ways (the server's keys, the tables' gift types and the reward display's kinds); a row here joins them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/device_types.h"
#include "core/game_context.h"
#include "core/reward_item.h"

namespace korvane {

struct Reward {
  enum class Goods {
    Nothing,  // Only shown: the server keeps it, or the caller turns it into something else first.
    Gold,
    Gem,
    Energy,
    PowerUp,
    ActiveSkill,
    Life,
    VipPoints,
    SpinTickets,
    PremiumPack,
    InfinityPack,
    Cards,
    CardBox,  // Granted as the cards that GetCardInBox draws from it.
    Device,
  };

  // Whether a currency goes through the currency bar, where there is one.
  enum class Counter { Shown, Quiet };

  // The value is a count or, for a device, its type minus 1. A device that does not exist is not granted.
  void Grant(int value, Why_SourceSink why, Where_SourceSink where, Counter counter = Counter::Shown) const;

  bool IsCurrency() const { return goods == Goods::Gold || goods == Goods::Gem || goods == Goods::Energy; }
  GameContext::TypeItemInPopupItemReward DisplayKind() const;
  // As a gift of the tables, where a ship's card is numbered by the ship's type.
  std::string GiftIcon() const;

  int key;
  Goods goods;
  std::string_view icon;                      // In mail and claims. Empty where it depends on the value.
  std::string_view giftType = {};             // Empty where tables cannot name it.
  Device device = {DeviceKind::Aircraft, 0};  // Whose cards these are; type 0 is the whole kind.
};

// The searches give null for what is not in the catalogue.
struct RewardCatalog {
  static std::span<const Reward> All();
  static const Reward* FindKey(int key);
  static const Reward* FindGift(std::string_view giftType);
  static const Reward* FindCards(Device device);

  // An unknown key grants nothing.
  static void Grant(ItemVolumeKorvaneMail item, Why_SourceSink why, Where_SourceSink where);
};

}  // namespace korvane
