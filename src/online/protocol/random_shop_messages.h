// The random card shop. The server keeps each player's stock and its timer; the game pays and grants. Every
// answer is raised on Online().offers, whatever its status.
#pragma once

#include <optional>
#include <vector>

#include "online/protocol/message.h"

namespace korvane {

struct RandomShopItem {
  static void Describe(Schema<RandomShopItem>& s);

  int FinalQuantity() const;

  int id = 0;
  std::string name;  // A gift type, such as "Drone5Card".
  int quantity = 0;
  int price = 0;  // Gems.
  int extraAmount = 0;
  bool sale = false;
  bool soldOut = false;
};

struct RandomShop {
  static void Describe(Schema<RandomShop>& s);

  std::vector<RandomShopItem> shopItems;
  int resetPrice = 0;
  int64_t timeToReset = 0;  // Seconds.
  int resetRemain = 0;
};

struct SCMyRandomShop;
struct CSMyRandomShop {
  using Answer = SCMyRandomShop;
  REQUEST(CSMyRandomShop);
};

struct SCMyRandomShop : SCMessage {
  std::optional<RandomShop> shop;
  RESPONSE(SCMyRandomShop);
};

struct SCRandomShopReset;
struct CSRandomShopReset {
  using Answer = SCRandomShopReset;
  // The gems that the stock shown asked: the server restocks at that price or not at all.
  int price = 0;
  std::string purchaseId;
  REQUEST(CSRandomShopReset);
};

struct SCRandomShopReset : SCMessage {
  static constexpr int NOT_ENOUGH_RESET_QUOTA = 3;
  // Another device restocked since the stock shown, whose price is no longer asked.
  static constexpr int RESET_PRICE_CHANGED = 4;

  std::optional<RandomShop> shop;
  // The gems that the restock cost.
  int price = 0;
  RESPONSE(SCRandomShopReset);
};

struct SCRandomShopBuyItem;
struct CSRandomShopBuyItem {
  using Answer = SCRandomShopBuyItem;
  int itemId = 0;
  // The gems that the stock shown asked for the item, and the cards that it granted, its sale's bonus
  // included: the server sells it at that price with those cards or not at all.
  int price = 0;
  int cards = 0;
  std::string purchaseId;
  REQUEST(CSRandomShopBuyItem);
};

struct SCRandomShopBuyItem : SCMessage {
  static constexpr int ITEM_NOT_IN_SHOP = 3;
  static constexpr int ITEM_SOLD_OUT = 4;

  int itemId = 0;
  std::optional<RandomShop> randomShop;
  // The stock that the item was bought from was drawn over since: it grants the item, and the shop asks anew.
  bool stockGone = false;
  RESPONSE(SCRandomShopBuyItem);

  // The item sold, as the answer's stock lists it; null when it does not.
  const RandomShopItem* Bought() const;
};

}  // namespace korvane
