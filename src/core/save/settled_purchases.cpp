#include "core/save/settled_purchases.h"

#include <algorithm>

#include "core/prelude.h"
#include "core/save/stored_value.h"
#include "engine/base/value.h"

namespace korvane {
namespace {

// An id that the game makes has 32 characters; the server takes none longer than this.
constexpr size_t kLongestId = 64;

save::StoredText Stored() {
  return save::Text("PurchasesSettled", "[]");
}

void Write(std::vector<std::string> ids) {
  std::erase_if(ids, [](const std::string& id) { return id.empty() || id.size() > kLongestId; });
  if (std::ssize(ids) > SettledPurchases::kKept) ids.erase(ids.begin(), ids.end() - SettledPurchases::kKept);
  if (ids.empty()) return Stored().Delete();
  Stored().Set(WriteJson(Value::List(ids.begin(), ids.end())));
}

}  // namespace

std::vector<std::string> SettledPurchases::Ids() {
  std::vector<std::string> ids;
  const std::optional<Value> stored = ParseJson(Stored().Get());
  if (!stored || !stored->IsList()) return ids;
  for (const Value& id : stored->Items())
    if (id.IsText()) ids.push_back(id.AsText());
  return ids;
}

bool SettledPurchases::Holds(std::string_view id) {
  const std::vector<std::string> ids = Ids();
  return std::ranges::find(ids, id) != ids.end();
}

void SettledPurchases::Add(std::string_view id) {
  std::vector<std::string> ids = Ids();
  if (std::ranges::find(ids, id) != ids.end()) return;
  ids.emplace_back(id);
  Write(std::move(ids));
}

void SettledPurchases::Replace(const std::vector<std::string>& ids) {
  Write(ids);
}

}  // namespace korvane
