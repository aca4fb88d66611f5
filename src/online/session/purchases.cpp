#include "online/session/purchases.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/storage.h"

namespace korvane::Purchases {
namespace {

// The purchases awaited, oldest first, as a JSON list of [request, id] pairs. A file of its own is written
// before the request leaves, where the saved game would reach the disk only at the frame's end.
constexpr std::string_view kAwaitedFile = "PurchasesAwaited";
// A purchase whose answer never came is given up past this many newer ones.
constexpr size_t kAwaitedKept = 16;
constexpr std::string_view kIdField = "purchaseId";

struct Awaited {
  std::string request;
  std::string id;
};

std::vector<Awaited> Read() {
  std::vector<Awaited> awaited;
  const std::optional<Value> stored = ParseJson(Storage::Files().Read(kAwaitedFile).value_or("[]"));
  if (!stored || !stored->IsList()) {
    Log::Warning("The purchases awaited in {} do not read: they are dropped", kAwaitedFile);
    return awaited;
  }
  for (const Value& pair : stored->Items()) {
    if (pair.IsList() && pair.Items().size() == 2 && pair.Items()[0].IsText() && pair.Items()[1].IsText())
      awaited.push_back({pair.Items()[0].AsText(), pair.Items()[1].AsText()});
  }
  return awaited;
}

void Write(const std::vector<Awaited>& awaited) {
  Value::List pairs;
  for (const Awaited& one : awaited)
    pairs.emplace_back(Value::List{one.request, one.id});
  Storage::Files().Write(kAwaitedFile, WriteJson(pairs));
}

// The request as the player asked for it: its event and fields, without the time that each sending stamps.
std::string RequestOf(const CSMessage& request) {
  Value fields = request.fields;
  fields.Erase("clientTime");
  fields.Erase(kIdField);
  return request.GetEvent() + ' ' + WriteJson(fields);
}

// Ids only tell one purchase from another: they come from the system's source, not the game's seeded one,
// so that two installations never name two purchases alike.
std::string FreshId() {
  std::random_device source;
  std::uniform_int_distribution<uint32_t> word;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", word(source), word(source), word(source), word(source));
}

}  // namespace

bool IsPurchase(const CSMessage& request) {
  return request.fields.Find(kIdField) != nullptr;
}

void Name(CSMessage& request) {
  std::vector<Awaited> awaited = Read();
  const std::string asked = RequestOf(request);
  auto found = std::ranges::find(awaited, asked, &Awaited::request);
  if (found == awaited.end()) {
    awaited.push_back({asked, FreshId()});
    if (awaited.size() > kAwaitedKept) awaited.erase(awaited.begin());
    Write(awaited);
    found = awaited.end() - 1;
  }
  request.fields.Set(kIdField, found->id);
}

bool Settle(std::string_view id) {
  std::vector<Awaited> awaited = Read();
  const auto found = std::ranges::find(awaited, id, &Awaited::id);
  if (found == awaited.end()) return false;
  awaited.erase(found);
  Write(awaited);
  return true;
}

}  // namespace korvane::Purchases
