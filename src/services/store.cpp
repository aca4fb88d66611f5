#include "services/store.h"

#include <map>

#include "engine/storage/storage.h"
#include "engine/time/calendar.h"

namespace services {
namespace {

using engine::Calendar;
using engine::DateTime;
using engine::Storage;

// Nothing is paid, so nothing renews.
constexpr int kSubscriptionDays = 7;

// Kept beside the saved game, because a store remembers a subscription even when the save is replaced.
std::string SubscriptionFile(const std::string& productId) {
  return "subscription-" + productId;
}

class DesktopStore final : public Store {
 public:
  void Start(std::vector<Product> catalogue) override {
    for (Product& product : catalogue) {
      product.priceText = fmt::format("${:.2f}", product.price);
      products[product.id] = product;
    }
  }

  std::optional<Product> Find(const std::string& productId) const override {
    const auto found = products.find(productId);
    return found == products.end() ? std::nullopt : std::optional(found->second);
  }

  void Buy(const std::string& productId, OnFinished onFinished) override {
    const std::optional<Product> product = Find(productId);
    if (!product || !presenter) return Later([onFinished] { onFinished("The product is not on sale"); });
    presenter(*product, [product, onFinished](bool isConfirmed) {
      if (isConfirmed && product->isSubscription) {
        Storage::Files().Write(SubscriptionFile(product->id),
                               Calendar::Now().AddDays(kSubscriptionDays).Format());
      }
      Later([onFinished, isConfirmed] { onFinished(isConfirmed ? "" : "Cancelled"); });
    });
  }

  bool IsSubscribed(const std::string& productId) const override {
    const auto end = DateTime::Parse(Storage::Files().Read(SubscriptionFile(productId)).value_or(""));
    return end && Calendar::Now() < *end;
  }

 private:
  std::map<std::string, Product> products;
};

}  // namespace

std::unique_ptr<Store> Store::MakeDesktop() {
  return std::make_unique<DesktopStore>();
}

}  // namespace services
