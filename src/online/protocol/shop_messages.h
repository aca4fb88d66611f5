// The server's stores and offers: the clan shop, paid in clan medals; the order and promotions of the shop's
// gold and gem packs; gift codes; and the player's VIP points, which the server only ever raises.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "online/protocol/message.h"

namespace korvane {

struct ShopItem {
  static void Describe(Schema<ShopItem>& s);

  int id = 0;  // 1 to 40; it also fixes the reward.
  std::string name;
  int quantity = 0;
  int price = 0;  // Clan medals.
  bool soldOut = false;
};

// The clan shop. Each list or value is absent where the answer left it out.
struct Shop {
  static void Describe(Schema<Shop>& s);

  std::optional<std::vector<ShopItem>> shopItems;
  int medal = 0;
  int resetPrice = 0;
  int64_t timeToReset = 0;  // Seconds.
  int resetRemain = 0;
};

struct SCMyShop;
struct CSMyShop {
  using Answer = SCMyShop;
  REQUEST(CSMyShop);
};

struct SCMyShop : SCMessage {
  std::optional<Shop> shop;
  RESPONSE(SCMyShop);
};

struct SCShopReset;
struct CSShopReset {
  using Answer = SCShopReset;
  std::string purchaseId;
  REQUEST(CSShopReset);
};

struct SCShopReset : SCMessage {
  static constexpr int NOT_ENOUGH_MEDAL = 2;
  static constexpr int NOT_ENOUGH_RESET_QUOTA = 3;

  std::optional<Shop> shop;
  RESPONSE(SCShopReset);
};

struct SCShopBuyItem;
struct CSShopBuyItem {
  using Answer = SCShopBuyItem;
  int itemId = 0;
  std::string purchaseId;
  REQUEST(CSShopBuyItem);
};

struct SCShopBuyItem : SCMessage {
  static constexpr int NOT_ENOUGH_MEDAL = 2;
  static constexpr int ITEM_NOT_IN_SHOP = 3;
  static constexpr int ITEM_SOLD_OUT = 4;

  // The reward key of a clan-shop item, by its id; 0 outside 1..40.
  static int RewardKeyOf(int itemId);

  int itemId = 0;
  std::optional<Shop> shop;
  // The stock that the item was bought from was drawn over since: it grants the item, and the shop asks anew.
  bool stockGone = false;
  RESPONSE(SCShopBuyItem);
};

// The order of the shop's packs, and which of them grant double. Absent lists keep what is stored.
struct SCShop : SCMessage {
  std::optional<std::vector<int>> ordersGold;
  std::optional<std::vector<int>> promotionsGold;
  std::optional<int> serverX2PurchaseGold;
  std::optional<std::vector<int>> ordersGem;
  std::optional<std::vector<int>> promotionsGem;
  std::optional<int> serverX2PurchaseGem;
  std::optional<int> firstTabIndex;
  RESPONSE(SCShop);
};

struct SCVip : SCMessage {
  int vip = 0;
  int vipPoint = 0;
  RESPONSE(SCVip);
};

struct GiftcodeItem {
  static void Describe(Schema<GiftcodeItem>& s);

  int id = 0;  // A reward key.
  std::string item;
  int value = 0;
};

struct Giftcode {
  static void Describe(Schema<Giftcode>& s);

  std::string code;
  std::string desc;
  std::vector<GiftcodeItem> items;
};

struct SCGiftcode;
struct CSGiftcode {
  using Answer = SCGiftcode;
  std::string giftcode;
  std::string action = "check";
  std::string purchaseId;
  REQUEST(CSGiftcode);
};

struct SCGiftcode : SCMessage {
  static constexpr int GIFTCODE_WAS_USED = 36;
  static constexpr int GIFTCODE_WAS_NOT_FOUND = 37;
  static constexpr int GIFTCODE_TOO_MANY_TRIES = 40;

  std::string action;
  std::optional<Giftcode> data;
  RESPONSE(SCGiftcode);
};

}  // namespace korvane
