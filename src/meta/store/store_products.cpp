/*
 * Serves the product table from the settings as one shared list. Lookups scan it by id:
 * StoreProductOf throws for an unknown one, while StoreProductName gives the id back, so it suits
 * display. StoreCatalogue passes on only what a store needs, without names or amounts.
 */
#include "meta/store/store_products.h"

#include <stdexcept>

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"

namespace korvane {
namespace {

// Adds only the schema and no fields, so copying a record into a plain StoreProduct loses nothing.
struct ProductRecord : StoreProduct {
  static void Describe(Schema<ProductRecord>& s) {
    s.Fields(FIELD(id), FIELD(name).Required(), FIELD(price), FIELD(amount), FIELD(subscription));
  }
};

// Read with a level's load, as the other files that a fight's end reads.
ContentFile<std::vector<ProductRecord>> productsFile("settings/store_products.yaml");

}  // namespace

const std::vector<StoreProduct>& StoreProducts() {
  // Copied at the first call and kept until the program ends, so references that StoreProductOf
  // gives out stay valid.
  static const std::vector<StoreProduct> products(productsFile.Get().begin(), productsFile.Get().end());
  return products;
}

const StoreProduct& StoreProductOf(const std::string& id) {
  const auto found = std::ranges::find(StoreProducts(), id, &StoreProduct::id);
  if (found == StoreProducts().end()) throw std::out_of_range("The store sells no " + id);
  return *found;
}

std::string StoreProductName(const std::string& id) {
  const auto found = std::ranges::find(StoreProducts(), id, &StoreProduct::id);
  return found == StoreProducts().end() ? id : Localize(found->name);
}

std::vector<services::Product> StoreCatalogue() {
  std::vector<services::Product> catalogue;
  for (const StoreProduct& product : StoreProducts())
    catalogue.push_back({.id = product.id, .price = product.price, .isSubscription = product.subscription});
  return catalogue;
}

CONTENT_CHECK {
  std::vector<std::string> seen;
  for (const StoreProduct& product : StoreProducts()) {
    // Lookups stop at the first match, so a second entry with the same id could never be found by
    // them.
    if (std::ranges::count(seen, product.id)) Log::Fault("The store sells {} twice", product.id);
    if (product.price <= 0) Log::Fault("{} has no price", product.id);
    seen.push_back(product.id);
  }
}

}  // namespace korvane
