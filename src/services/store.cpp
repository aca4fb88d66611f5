#include "services/store.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/scene/timers.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "services/platform.h"

namespace services {
namespace {

using engine::Calendar;
using engine::DateTime;
using engine::Storage;

// Nothing is paid, so nothing renews.
constexpr int kSubscriptionDays = 7;
// How long the test store takes to answer a confirmed purchase, in real time.
constexpr float kChargeSeconds = 1;

// Paid purchases that the game has not finished, beside the saved game: a store remembers them even when the
// save is replaced. The first line is the number of the next order; then one purchase a line.
constexpr char kLedgerFile[] = "store-ledger";

// Kept beside the saved game, because a store remembers a subscription even when the save is replaced. Its
// end is kept as an instant: a change of the device's zone neither ends it sooner nor makes it longer.
std::string SubscriptionFile(const std::string& productId) {
  return "subscription-" + productId;
}

// Tabs and line breaks would split a line of the ledger.
std::string Flat(std::string text) {
  std::ranges::replace(text, '\t', ' ');
  std::ranges::replace(text, '\n', ' ');
  std::ranges::replace(text, '\r', ' ');
  return text;
}

struct Ledger {
  int nextOrder = 1;
  std::vector<Purchase> purchases;

  static Ledger Read() {
    Ledger ledger;
    const std::vector<std::string> lines =
        engine::Split(Storage::Files().Read(kLedgerFile).value_or(""), '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == 0) {
        ledger.nextOrder = std::max(engine::ParseInt(lines[i]).value_or(1), 1);
        continue;
      }
      const std::vector<std::string> fields = engine::Split(lines[i], '\t');
      const std::optional<int> place = fields.size() == 5 ? engine::ParseInt(fields[2]) : std::nullopt;
      if (!place) {
        if (!lines[i].empty()) engine::Log::Error("The store's ledger has an unreadable line {}", i + 1);
        continue;
      }
      ledger.purchases.push_back({fields[0], fields[1], PurchasePlace(*place), fields[3], fields[4]});
    }
    return ledger;
  }

  void Write() const {
    std::string text = std::to_string(nextOrder);
    for (const Purchase& purchase : purchases) {
      text += fmt::format("\n{}\t{}\t{}\t{}\t{}", Flat(purchase.orderId), Flat(purchase.productId),
                          int(purchase.place), Flat(purchase.itemName), Flat(purchase.payload));
    }
    Storage::Files().Write(kLedgerFile, text);
  }
};

class DesktopStore final : public Store {
 public:
  void Start(std::vector<Product> catalogue) override {
    for (Product& product : catalogue)
      products[product.id] = product;
  }

  // A store writes its prices as its device writes numbers: here, as the game's language does, "$1,99" in
  // Spanish, where a point reads as a count's thousands.
  std::optional<Product> Find(const std::string& productId) const override {
    const auto found = products.find(productId);
    if (found == products.end()) return std::nullopt;
    Product product = found->second;
    product.priceText = "$" + engine::DecimalText(product.price, 2);
    return product;
  }

  void Buy(Purchase purchase) override {
    const std::optional<Product> product = Find(purchase.productId);
    if (!product || !presenter) return Tell(purchase, "The product is not on sale");
    presenter(*product, [this, purchase, product](bool isConfirmed) mutable {
      if (!isConfirmed) return Tell(purchase, "Cancelled");
      const NextAnswer answer = std::exchange(next, {});
      engine::AfterSeconds(
          engine::kNoOwner, kChargeSeconds,
          [this, purchase, product, answer]() mutable {
            if (answer.fails) return Tell(purchase, "The payment was declined");
            Charge(purchase, *product);
            engine::AfterSeconds(
                engine::kNoOwner, answer.holdSeconds,
                [this, purchase] {
                  untold.erase(purchase.orderId);
                  if (listener) listener(purchase, "");
                },
                engine::TimeKind::Real);
          },
          engine::TimeKind::Real);
    });
  }

  std::vector<Purchase> Unfinished() const override {
    std::vector<Purchase> purchases = Ledger::Read().purchases;
    std::erase_if(purchases, [this](const Purchase& purchase) { return untold.contains(purchase.orderId); });
    return purchases;
  }

  void Finish(const std::string& orderId) override {
    Ledger ledger = Ledger::Read();
    if (std::erase_if(ledger.purchases,
                      [&](const Purchase& purchase) { return purchase.orderId == orderId; }))
      ledger.Write();
  }

  bool IsSubscribed(const std::string& productId) const override {
    const auto end = Calendar::ReadKept(Storage::Files().Read(SubscriptionFile(productId)).value_or(""));
    return end && Calendar::Now() < *end;
  }

 private:
  // Written down before anybody hears of it, so that a kill loses no paid purchase. No other order has its
  // id, as with a real store: the saved game names the orders whose goods it holds and travels to the
  // account's other devices, whose ledgers count from 1 too.
  void Charge(Purchase& purchase, const Product& product) {
    Ledger ledger = Ledger::Read();
    purchase.orderId = fmt::format("TEST-{:06}-{}", ledger.nextOrder++, NewUniqueId());
    ledger.purchases.push_back(purchase);
    ledger.Write();
    untold.insert(purchase.orderId);
    if (product.isSubscription) {
      Storage::Files().Write(SubscriptionFile(product.id),
                             Calendar::KeptAsInstant(Calendar::Now().AddDays(kSubscriptionDays)));
    }
    engine::Log::Info("Test store: {} paid as {}", purchase.productId, purchase.orderId);
  }

  void Tell(const Purchase& purchase, std::string error) {
    Later([this, purchase, error = std::move(error)] {
      if (listener) listener(purchase, error);
    });
  }

  std::map<std::string, Product> products;
  // Paid in this run, and held back from the listener for now.
  std::set<std::string> untold;
};

}  // namespace

std::unique_ptr<Store> Store::MakeDesktop() {
  return std::make_unique<DesktopStore>();
}

}  // namespace services
