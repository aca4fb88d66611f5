// What the game sells for real money, from content/settings/store_products.yaml: the list price of every
// product, and the base amount of each pack.
#pragma once

#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "services/store.h"

namespace korvane {

struct StoreProduct {
  std::string id;
  // What the test store's sheet calls it.
  engine::Term name;
  double price = 0;
  int amount = 0;
  bool subscription = false;
};

// The notes that a seller gives a purchase, so that a late delivery grants what that seller sells.
struct SellerNote {
  // The doubled sale.
  static constexpr char kDoubled[] = "x2";
  // The lucky wheel's own ticket pack, smaller than the pushed offer's.
  static constexpr char kLuckyWheel[] = "PopupLuckyWheel";
  // The hangar's Purchase button, which unlocks a ship at the level it has.
  static constexpr char kHangar[] = "hangar";
};

const std::vector<StoreProduct>& StoreProducts();
// Throws for a product that is not in the table.
const StoreProduct& StoreProductOf(const std::string& id);
// The product's name in the player's language; its id for one that is not in the table.
std::string StoreProductName(const std::string& id);
std::vector<services::Product> StoreCatalogue();

}  // namespace korvane
