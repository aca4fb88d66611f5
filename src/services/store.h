// Purchases for real money. A desktop has no store and takes no payment: it offers the products that the game
// names at their list prices, and a purchase is a labelled card, drawn by the presenter, that the player
// confirms or cancels.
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

class Store : public Service<Store> {
 public:
  static std::unique_ptr<Store> MakeDesktop();

  // Asks the store about the game's products.
  virtual void Start(std::vector<Product> catalogue) = 0;
  // Nothing until the store has answered, or if it does not sell that.
  virtual std::optional<Product> Find(const std::string& productId) const = 0;
  virtual void Buy(const std::string& productId, OnFinished onFinished) = 0;
  virtual bool IsSubscribed(const std::string& productId) const = 0;

  // Shows the desktop's card and calls `answer`. Without a presenter every purchase fails.
  using Answer = std::function<void(bool isConfirmed)>;
  std::function<void(const Product&, Answer answer)> presenter;
};

}  // namespace services
