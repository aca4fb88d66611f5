// Purchases for real money. A desktop has no store and takes no payment: its test store offers the products
// that the game names at the game's own list prices, and a purchase is a sheet, drawn by the presenter, that
// says so and is confirmed or cancelled.
//
// As in a real store, a purchase that has been paid stays unfinished until the game says that it has granted
// it: one that succeeded while nobody listened, or just before a kill, is handed over again at the next
// start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/service.h"

namespace services {

struct Product {
  std::string id;
  double price = 0;
  std::string currencyCode = "USD";
  std::string priceText;  // filled in by the store
  bool isSubscription = false;
};

// Where the purchase was asked for, for the server's purchase log.
enum class PurchasePlace { unknown = 0, push_server = 1, shop = 2, shop_sale = 3 };

struct Purchase {
  std::string orderId;  // given by the store
  std::string productId;
  PurchasePlace place = PurchasePlace::unknown;
  std::string itemName;
  // The game's own note, kept with the purchase and handed back with it.
  std::string payload;
};

class Store : public Service<Store> {
 public:
  static std::unique_ptr<Store> MakeDesktop();

  // Asks the store about the game's products.
  virtual void Start(std::vector<Product> catalogue) = 0;
  // Nothing until the store has answered, or if it does not sell that.
  virtual std::optional<Product> Find(const std::string& productId) const = 0;
  // The answer goes to the listener, never from inside this call.
  virtual void Buy(Purchase purchase) = 0;
  // Paid, handed to the listener in an earlier run or unheard in this one, and not finished.
  virtual std::vector<Purchase> Unfinished() const = 0;
  // The game has granted it for good: the store forgets it.
  virtual void Finish(const std::string& orderId) = 0;
  virtual bool IsSubscribed(const std::string& productId) const = 0;

  // A success has an empty error. A failure charged nothing.
  std::function<void(const Purchase&, const std::string& error)> listener;

  // The desktop's sheet: it calls `answer` once, true for Buy. Without a presenter every purchase fails.
  using Answer = std::function<void(bool isConfirmed)>;
  std::function<void(const Product&, Answer answer)> presenter;

  // For tests: how the next confirmed purchase ends. A failure is the bank's refusal; a success may be held
  // back, paid but not yet told, as a slow store does.
  struct NextAnswer {
    bool fails = false;
    float holdSeconds = 0;
  };
  NextAnswer next;
};

}  // namespace services
