#include "online/session/purchases.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

#include "core/save/settled_purchases.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"
#include "online/protocol/events.h"

namespace korvane::Purchases {
namespace {

// The purchases named, oldest first, with the count of all that were ever named. A file of its own is
// written before the request leaves, where the saved game would reach the disk only at the frame's end. An id
// that the saved game holds (SettledPurchases) is no longer awaited, so that a kill loses both or neither. It
// stays in the file while the server keeps its answer: a copy of the saved game taken from the server that
// does not name it lacks what it granted (another device's upload, which won over this game's), and the
// purchase is awaited again, and its answer taken into that copy.
constexpr std::string_view kAwaitedFile = "PurchasesAwaited";
constexpr std::string_view kIdField = "purchaseId";
constexpr std::string_view kTimeField = "clientTime";
// The claims whose answers grant what the game adds to its saved game, a boss run's start too, whose gold the
// game adds, and the clan shop's offers, whose medals the server takes: the server tells of them again while
// no saved game names them. As it keeps an id.
constexpr std::string_view kClaims[] = {Events::CLAN_TOURNAMENT_CLAIM,
                                        Events::CLAN_WAR_CLAIM_SEASON_REWARD,
                                        Events::CLAN_WAR_CLAIM_WEEK_REWARD,
                                        Events::CLAN_WAR_LEVEL_COMPLETE,
                                        Events::CLAN_WAR_START_KILL_BOSS,
                                        Events::COOP_PVP_SEASON_REWARD_CLAIM,
                                        Events::GIFT_CODE,
                                        Events::MEGA_TOURNAMENT_CLAIM,
                                        Events::PVP_SESSION_REWARDED_CLAIM,
                                        Events::SHOP_BUY_ITEM};
constexpr size_t kIdBytes = 64;

struct Awaited {
  std::string className;
  std::string event;
  // The request as the player asked for it: without the time that each sending stamps, and without its id.
  Value fields;
  // The event that answers it; empty in files of older versions, which knew only the request's own.
  std::string answerEvent;
  std::string id;
  // The account that it was sent for; empty in files of older versions.
  std::string code;
  // Its place in the count of all purchases named.
  int64_t named = 0;
  // A claim that the server told of, granted under another login: its answer is kept there, and may go with
  // that login's newer purchases, so it goes again only when the server tells of it again.
  bool told = false;
  // Settled here, and its name pushed out of the saved game's list since by a newer one that counts for none
  // of this game's own (a told claim's): the saved game holds it still, as the server keeps its answer, while
  // it holds the one whose name pushed it out (`pushedBy`; empty in files of older versions).
  bool pushedOut = false;
  std::string pushedBy;

  bool IsRequest(const Awaited& other) const {
    return event == other.event && code == other.code && WriteJson(fields) == WriteJson(other.fields);
  }
};

// Whether a saved game whose list is `settled` holds it: it names it, or it names what pushed its name out,
// or what pushed that one's out. A copy taken from another device since lacks the ones after it, and it too.
bool IsHeld(const Awaited& one, const std::vector<Awaited>& all, const std::vector<std::string>& settled) {
  const Awaited* at = &one;
  for (size_t step = 0; step <= all.size(); ++step) {
    if (std::ranges::find(settled, at->id) != settled.end()) return true;
    if (!at->pushedOut) return false;
    const auto pusher = std::ranges::find(all, at->pushedBy, &Awaited::id);
    // Of an older file, or given up with it: held, as the server may no longer keep its answer.
    if (at->pushedBy.empty() || pusher == all.end()) return true;
    at = &*pusher;
  }
  return true;
}

struct Ledger {
  int64_t named = 0;
  // The count of all named when the game last uploaded its saved game while one was awaited: an upload that
  // lacks each named up to it that was awaited then.
  int64_t uploadedAt = 0;
  // Those whose answers the server keeps, settled or not: the awaited are those that the saved game lacks.
  std::vector<Awaited> awaited;
};

// Sent again after this run's logins and not asked for by a tap since: no screen waits for their answers.
std::set<std::string, std::less<>> sentAgain;

ON_RUN_END {
  sentAgain.clear();
}

std::optional<Awaited> EntryOf(const Value& entry) {
  const auto text = [&entry](std::string_view key) {
    const Value* value = entry.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
  };
  const Value* fields = entry.Find("fields");
  const Value* named = entry.Find("named");
  const Value* told = entry.Find("told");
  const Value* pushedOut = entry.Find("pushedOut");
  Awaited awaited{.className = text("className"),
                  .event = text("event"),
                  .fields = fields && fields->IsMap() ? *fields : Value(Value::Map{}),
                  .answerEvent = text("answerEvent"),
                  .id = text("id"),
                  .code = text("code"),
                  .named = named && named->IsInt() ? named->AsInt() : 0,
                  .told = told && told->IsBool() && told->AsBool(),
                  .pushedOut = pushedOut && pushedOut->IsBool() && pushedOut->AsBool(),
                  .pushedBy = text("pushedBy")};
  if (awaited.event.empty() || awaited.id.empty()) return std::nullopt;
  return awaited;
}

// Older versions wrote [request, id] pairs, the request as its event and its fields' JSON.
std::optional<Awaited> PairOf(const Value& pair) {
  if (!pair.IsList() || pair.Items().size() != 2 || !pair.Items()[0].IsText() || !pair.Items()[1].IsText())
    return std::nullopt;
  const std::string& request = pair.Items()[0].AsText();
  const size_t space = request.find(' ');
  if (space == std::string::npos) return std::nullopt;
  std::optional<Value> fields = ParseJson(std::string_view(request).substr(space + 1));
  if (!fields || !fields->IsMap()) return std::nullopt;
  const std::string event = request.substr(0, space);
  return Awaited{
      .className = event, .event = event, .fields = std::move(*fields), .id = pair.Items()[1].AsText()};
}

// What the file holds, settled or not.
Ledger Read() {
  Ledger ledger;
  const std::optional<Value> stored = ParseJson(Storage::Files().Read(kAwaitedFile).value_or("[]"));
  const Value* awaited = stored && stored->IsMap() ? stored->Find("awaited") : nullptr;
  if (!stored || !(stored->IsList() || (awaited && awaited->IsList()))) {
    Log::Warning("The purchases awaited in {} do not read: they are dropped", kAwaitedFile);
    return ledger;
  }
  const bool isPairs = stored->IsList();
  for (const Value& entry : isPairs ? stored->Items() : awaited->Items()) {
    std::optional<Awaited> one = isPairs ? PairOf(entry) : EntryOf(entry);
    if (one) ledger.awaited.push_back(std::move(*one));
  }
  if (const Value* named = stored->Find("named"); named && named->IsInt()) ledger.named = named->AsInt();
  if (const Value* at = stored->Find("uploadedAt"); at && at->IsInt()) ledger.uploadedAt = at->AsInt();
  return ledger;
}

void Write(const Ledger& ledger) {
  Value::List awaited;
  for (const Awaited& one : ledger.awaited) {
    awaited.emplace_back(Value::Map{{"className", one.className},
                                    {"event", one.event},
                                    {"fields", one.fields},
                                    {"answerEvent", one.answerEvent},
                                    {"id", one.id},
                                    {"code", one.code},
                                    {"named", one.named},
                                    {"told", one.told},
                                    {"pushedOut", one.pushedOut},
                                    {"pushedBy", one.pushedBy}});
  }
  Storage::Files().Write(
      kAwaitedFile, WriteJson(Value::Map{
                        {"named", ledger.named}, {"uploadedAt", ledger.uploadedAt}, {"awaited", awaited}}));
}

// Adds a newly named purchase, and gives up those named too long before it.
void AddNamed(Ledger& ledger, Awaited named) {
  named.named = ++ledger.named;
  const std::vector<std::string> settled = SettledPurchases::Ids();
  const auto isGivenUp = [newest = ledger.named](const Awaited& one) {
    return newest - one.named >= kServerKept;
  };
  for (const Awaited& one : ledger.awaited) {
    if (isGivenUp(one) && !IsHeld(one, ledger.awaited, settled))
      Log::Warning("The purchase {} of {} was never answered: it is given up", one.id, one.event);
  }
  std::erase_if(ledger.awaited, isGivenUp);
  ledger.awaited.push_back(std::move(named));
  Write(ledger);
}

// The request as it goes again, stamped anew and under its id.
Resend ResendOf(const Awaited& one) {
  Value fields = one.fields;
  fields.Set(kTimeField, ClientTime());
  fields.Set(kIdField, one.id);
  return {.request = {.className = one.className, .event = one.event, .fields = std::move(fields)},
          .answerEvent = one.answerEvent.empty() ? one.event : one.answerEvent};
}

Awaited AsAsked(const CSMessage& request, std::string_view answerEvent) {
  Value fields = request.fields;
  fields.Erase(kTimeField);
  fields.Erase(kIdField);
  return {.className = request.className,
          .event = request.GetEvent(),
          .fields = std::move(fields),
          .answerEvent = std::string(answerEvent),
          .code = CachePvp::Code()};
}

}  // namespace

bool IsPurchase(const CSMessage& request) {
  return request.fields.Find(kIdField) != nullptr;
}

void Name(CSMessage& request, std::string_view answerEvent) {
  Ledger ledger = Read();
  Awaited asked = AsAsked(request, answerEvent);
  const std::vector<std::string> settled = SettledPurchases::Ids();
  const auto found = std::ranges::find_if(ledger.awaited, [&](const Awaited& one) {
    return one.IsRequest(asked) && !IsHeld(one, ledger.awaited, settled);
  });
  if (found != ledger.awaited.end()) {
    // A tap asks for it again, and waits for its answer.
    sentAgain.erase(found->id);
    request.fields.Set(kIdField, found->id);
    return;
  }
  asked.id = FreshId();
  request.fields.Set(kIdField, asked.id);
  AddNamed(ledger, std::move(asked));
}

std::vector<Resend> TakeForResending(const std::vector<std::string>* settledBefore) {
  std::vector<Resend> resends;
  // A saved game taken from the server may hold some already.
  const std::vector<std::string> settled = SettledPurchases::Ids();
  const Ledger ledger = Read();
  for (const Awaited& one : ledger.awaited) {
    if (IsHeld(one, ledger.awaited, settled)) continue;
    if (!one.code.empty() && one.code != CachePvp::Code()) continue;
    if (settledBefore && !IsHeld(one, ledger.awaited, *settledBefore)) continue;
    // After a login, sent once the server tells of it again, which it does while it keeps the answer: without
    // that answer the claim would be a new one, a clan shop's offer bought and paid again. A copy that drops
    // one settled here lacks what its answer granted, which came lately.
    if (one.told && !settledBefore) continue;
    resends.push_back(ResendOf(one));
    sentAgain.insert(one.id);
  }
  return resends;
}

std::optional<Resend> Adopt(std::string_view event, const Value& fields, std::string_view id) {
  if (std::ranges::find(kClaims, event) == std::end(kClaims) || !fields.IsMap()) {
    Log::Warning("The server told of a claim of {}, which the game does not take: it is dropped", event);
    return std::nullopt;
  }
  if (id.empty() || id.size() > kIdBytes || SettledPurchases::Holds(id)) return std::nullopt;
  Ledger ledger = Read();
  if (const auto awaited = std::ranges::find(ledger.awaited, id, &Awaited::id);
      awaited != ledger.awaited.end()) {
    // Told before and still unanswered: it goes again now that the server keeps its answer. One of this
    // game's own goes after each login already.
    if (!awaited->told || IsHeld(*awaited, ledger.awaited, SettledPurchases::Ids()) ||
        awaited->event != event || awaited->code != CachePvp::Code())
      return std::nullopt;
    sentAgain.insert(std::string(id));
    return ResendOf(*awaited);
  }
  Awaited told{.className = std::string(event),
               .event = std::string(event),
               .fields = fields,
               .answerEvent = std::string(event),
               .id = std::string(id),
               .code = CachePvp::Code(),
               .told = true};
  told.fields.Erase(kTimeField);
  told.fields.Erase(kIdField);
  Resend resend = ResendOf(told);
  // Its answer is kept among another login's, and sending it again adds none to this game's: it takes the
  // place of the newest named, and pushes none of this game's own out sooner.
  told.named = ledger.named;
  ledger.awaited.push_back(std::move(told));
  Write(ledger);
  sentAgain.insert(std::string(id));
  return resend;
}

Answer Settle(std::string_view id, std::string_view answerEvent) {
  Ledger ledger = Read();
  const auto awaited = std::ranges::find(ledger.awaited, id, &Awaited::id);
  // A record of another event than its answer's that names the purchase does not answer it, and must not
  // settle it unpaid.
  const bool isOtherEvent =
      awaited != ledger.awaited.end() && !awaited->answerEvent.empty() && awaited->answerEvent != answerEvent;
  if (isOtherEvent) return Answer::Repeat;
  const auto sent = sentAgain.find(id);
  const bool wasSentAgain = sent != sentAgain.end();
  if (wasSentAgain) sentAgain.erase(sent);
  // Settled already: by an earlier answer, or in a saved game taken from the server after this was sent.
  if (SettledPurchases::Holds(id)) return Answer::Repeat;
  if (awaited == ledger.awaited.end()) return Answer::Repeat;
  const std::vector<std::string> before = SettledPurchases::Ids();
  if (IsHeld(*awaited, ledger.awaited, before)) return Answer::Repeat;
  SettledPurchases::Add(id);
  // Named again, as a copy that lacked it took its answer.
  bool isChanged = std::exchange(awaited->pushedOut, false);
  // The list keeps as many as the server keeps answers of this game's own, and a told claim counts for none
  // of them: the name that it pushes out may be one of this game's own that its answer is kept of still,
  // held.
  const std::vector<std::string> after = SettledPurchases::Ids();
  for (Awaited& one : ledger.awaited) {
    if (one.pushedOut || std::ranges::find(before, one.id) == before.end() ||
        std::ranges::find(after, one.id) != after.end())
      continue;
    one.pushedOut = true;
    one.pushedBy = std::string(id);
    isChanged = true;
  }
  if (isChanged) Write(ledger);
  return wasSentAgain ? Answer::SentAgain : Answer::Asked;
}

void NoteUpload() {
  Ledger ledger = Read();
  const bool isAwaiting =
      std::ranges::any_of(ledger.awaited, [&ledger, settled = SettledPurchases::Ids()](const Awaited& one) {
        return !IsHeld(one, ledger.awaited, settled);
      });
  if (!isAwaiting || ledger.uploadedAt == ledger.named) return;
  ledger.uploadedAt = ledger.named;
  Write(ledger);
}

bool UploadedWithout(std::string_view id) {
  const Ledger ledger = Read();
  const auto awaited = std::ranges::find(ledger.awaited, id, &Awaited::id);
  return awaited != ledger.awaited.end() && awaited->named <= ledger.uploadedAt;
}

std::string NewestId(std::string_view answerEvent) {
  const Ledger ledger = Read();
  const auto newest =
      std::ranges::find(ledger.awaited | std::views::reverse, answerEvent, &Awaited::answerEvent);
  return newest == ledger.awaited.rend() ? std::string() : newest->id;
}

}  // namespace korvane::Purchases
