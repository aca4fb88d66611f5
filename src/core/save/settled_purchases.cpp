/*
 * Remembers by id what has been settled, so that a caller can ask before settling it again. An
 * IdList holds no ids itself: they are JSON text under its key, oldest first, which each call
 * reads anew and a change writes back whole. Letters, orders and notices go through a
 * DroppingList, which sets aside the ids lost when a copy's list replaces theirs. Marks have a
 * second list, of those made on this device, which taking a copy leaves alone, and HoldsMark
 * judges by both.
 */
#include "core/save/settled_purchases.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "core/prelude.h"
#include "core/save/stored_value.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/base/value.h"

namespace korvane {
namespace {

// An id that the game makes has 32 characters, and a room's fewer; the server takes none longer than this.
constexpr size_t kLongestId = 64;

save::StoredText Stored(const IdList& list) {
  return save::Text(list.key, "[]");
}

// A list that travels with the saved game, whose ids that a copy taken elsewhere does not hold are kept apart
// until they are settled again.
struct DroppingList {
  IdList held;
  IdList dropped;

  void Replace(const std::vector<std::string>& copy) const {
    // The missing ids are found before the write, which overwrites the list that they are found
    // in.
    for (const std::string& id : held.MissingFrom(copy))
      dropped.Add(id);
    held.Write(copy);
  }

  // Hands the ids over once: a second call gives none until a Replace drops more.
  std::vector<std::string> TakeDropped() const {
    std::vector<std::string> ids = dropped.Ids();
    if (!ids.empty()) dropped.Write({});
    return ids;
  }
};

constexpr IdList kPurchases{"PurchasesSettled", SettledPurchases::kKept};
constexpr IdList kMatches{"MatchesSettled", SettledMatches::kKept};
constexpr DroppingList kLetters{{"LettersClaimed", ClaimedLetters::kKept},
                                {"LettersClaimedDropped", ClaimedLetters::kKept}};
constexpr DroppingList kOrders{{"OrdersGranted", GrantedOrders::kKept},
                               {"OrdersGrantedDropped", GrantedOrders::kKept}};
constexpr DroppingList kNotices{{"NoticesPaid", PaidNotices::kKept},
                                {"NoticesPaidDropped", PaidNotices::kKept}};

// The marks made on this device, oldest first, kept across runs, so that a pay kept for a later run is judged
// among the marks of the runs after it too; and those of the copy taken last, as it came.
std::vector<std::string> marksMade;
bool isMarksMadeRead = false;
std::vector<std::string> marksOfCopy;
RUN_WIDE(marksMade, isMarksMadeRead, marksOfCopy);

// A mark is one word.
constexpr char kMarksApart = ' ';

save::StoredText MarksMadeHere() {
  return save::GuardedText("ClaimsMarkedHere");
}

// Reads the store on the first call and then answers from memory. Whoever changes the list through
// the reference must also write MarksMadeHere, as NewMark does.
std::vector<std::string>& MarksMade() {
  if (std::exchange(isMarksMadeRead, true)) return marksMade;
  marksMade.clear();
  for (std::string& mark : Split(MarksMadeHere().Get(), kMarksApart))
    if (!mark.empty()) marksMade.push_back(std::move(mark));
  if (marksMade.size() > kMarksMadeKept)
    marksMade.erase(marksMade.begin(), marksMade.end() - static_cast<std::ptrdiff_t>(kMarksMadeKept));
  return marksMade;
}

}  // namespace

std::string NewMark() {
  std::string id = FreshId();
  kMarkedClaims.Add(id);
  std::vector<std::string>& made = MarksMade();
  if (made.size() >= kMarksMadeKept) made.erase(made.begin());
  made.push_back(id);
  MarksMadeHere().Set(Join(made, std::string(1, kMarksApart)));
  return id;
}

void TakeMarksOfCopy(std::vector<std::string> copy) {
  kMarkedClaims.Write(std::move(copy));
  // Read back after the write, so that it has only the ids that were kept. NewMark adds to
  // kMarkedClaims but not here, so a mark made since does not pass for one of the copy's.
  marksOfCopy = kMarkedClaims.Ids();
}

// A mark that the list lacks still counts if one made here after it came with the copy, which then
// is taken as the later of the two. With a, b, c made here and a copy that has only b, a and b are
// held and c is not.
bool HoldsMark(std::string_view id) {
  if (kMarkedClaims.Holds(id)) return true;
  const std::vector<std::string>& made = MarksMade();
  const auto mark = std::ranges::find(made, id);
  return mark != made.end() && std::any_of(std::next(mark), made.end(), [](const std::string& later) {
           return std::ranges::find(marksOfCopy, later) != marksOfCopy.end();
         });
}

// Text that does not parse, or is no list, reads as no ids.
std::vector<std::string> IdList::Ids() const {
  std::vector<std::string> ids;
  const std::optional<Value> stored = ParseJson(Stored(*this).Get());
  if (!stored || !stored->IsList()) return ids;
  for (const Value& id : stored->Items())
    if (id.IsText()) ids.push_back(id.AsText());
  return ids;
}

bool IdList::Holds(std::string_view id) const {
  const std::vector<std::string> ids = Ids();
  return std::ranges::find(ids, id) != ids.end();
}

// Unfit ids go first, so that they take no room from others, and then the oldest beyond `kept`:
// with 3 kept, a, b, c, d leaves b, c, d.
void IdList::Write(std::vector<std::string> ids) const {
  std::erase_if(ids, [](const std::string& id) { return id.empty() || id.size() > kLongestId; });
  if (std::ssize(ids) > kept) ids.erase(ids.begin(), ids.end() - kept);
  if (ids.empty()) return Stored(*this).Delete();
  Stored(*this).Set(WriteJson(Value::List(ids.begin(), ids.end())));
}

// Walks back from the newest id to the first that the copy has too. Of a, b, c, d against a copy
// of b, this gives d and c; a is older than b, and its absence does not count.
std::vector<std::string> IdList::MissingFrom(const std::vector<std::string>& copy) const {
  std::vector<std::string> missing;
  const std::vector<std::string> ids = Ids();
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    if (std::ranges::find(copy, *id) != copy.end()) break;
    missing.push_back(*id);
  }
  return missing;
}

void IdList::Add(std::string_view id) const {
  std::vector<std::string> ids = Ids();
  // An id already held keeps its place, and so its age when the oldest are cut.
  if (std::ranges::find(ids, id) != ids.end()) return;
  ids.emplace_back(id);
  Write(std::move(ids));
}

std::string FreshId() {
  std::random_device source;
  std::uniform_int_distribution<uint32_t> word;
  // Each word is padded to 8 digits, 255 as 000000ff, so the id always has 32 characters.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", word(source), word(source), word(source), word(source));
}

std::vector<std::string> SettledPurchases::Ids() {
  return kPurchases.Ids();
}

bool SettledPurchases::Holds(std::string_view id) {
  return kPurchases.Holds(id);
}

void SettledPurchases::Add(std::string_view id) {
  kPurchases.Add(id);
}

// Ids that the new list lacks are not set aside here, unlike those of letters.
void SettledPurchases::Replace(const std::vector<std::string>& ids) {
  kPurchases.Write(ids);
}

std::vector<std::string> ClaimedLetters::Ids() {
  return kLetters.held.Ids();
}

bool ClaimedLetters::Holds(std::string_view id) {
  return kLetters.held.Holds(id);
}

void ClaimedLetters::Add(std::string_view id) {
  kLetters.held.Add(id);
}

void ClaimedLetters::Replace(const std::vector<std::string>& ids) {
  kLetters.Replace(ids);
}

std::vector<std::string> ClaimedLetters::TakeDropped() {
  return kLetters.TakeDropped();
}

bool GrantedOrders::Holds(std::string_view orderId) {
  return kOrders.held.Holds(orderId);
}

std::vector<std::string> GrantedOrders::Ids() {
  return kOrders.held.Ids();
}

void GrantedOrders::Add(std::string_view orderId) {
  kOrders.held.Add(orderId);
}

void GrantedOrders::Replace(const std::vector<std::string>& ids) {
  kOrders.Replace(ids);
}

std::vector<std::string> GrantedOrders::TakeDropped() {
  return kOrders.TakeDropped();
}

std::vector<std::string> PaidNotices::Ids() {
  return kNotices.held.Ids();
}

bool PaidNotices::Holds(int64_t id) {
  // As text, since Ids passes over entries that are numbers.
  return kNotices.held.Holds(std::to_string(id));
}

void PaidNotices::Add(int64_t id) {
  kNotices.held.Add(std::to_string(id));
}

void PaidNotices::Replace(const std::vector<std::string>& ids) {
  kNotices.Replace(ids);
}

std::vector<std::string> PaidNotices::TakeDropped() {
  return kNotices.TakeDropped();
}

std::vector<std::string> SettledMatches::Ids() {
  return kMatches.Ids();
}

bool SettledMatches::Holds(std::string_view roomId) {
  return kMatches.Holds(roomId);
}

void SettledMatches::Add(std::string_view roomId) {
  kMatches.Add(roomId);
}

void SettledMatches::Replace(const std::vector<std::string>& roomIds) {
  kMatches.Write(roomIds);
}

}  // namespace korvane
