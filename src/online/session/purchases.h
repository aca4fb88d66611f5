// The purchases and claims that the game has asked the server for and has not heard the answer of, each under
// an id of its own, which names the one tap that asked. The same request asked again while its answer is
// awaited (Buy tapped again after the server did not answer) goes under the same id, and the server charges
// an id once and answers it as the first time. An answer can be lost after the server acted, so after each
// login every awaited one is sent again: the first answer that names an id settles it, and any later one is
// a repeat. Once settled or given up, the same request is a new purchase with a new id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/settled_purchases.h"
#include "online/protocol/message.h"

namespace korvane::Purchases {

// The server keeps the answers of the newest 64 purchases bought under each login token, so that another
// device's purchases never push out this game's. A purchase is given up once as many have been named after it
// here, counting every one and not only those awaited, so that none goes to the server again after it may
// have forgotten that it charged for it.
inline constexpr int kServerKept = SettledPurchases::kKept;

// Whether the request spends or grants: its record has a field `purchaseId`.
bool IsPurchase(const CSMessage& request);

// Gives a purchase's request its id as it leaves: the one kept for the same request of the same account
// while its answer is awaited, or a new one. The id is on the disk when this returns, so that a game killed
// while it waits sends it again under it. `answerEvent` is the event that answers it.
void Name(CSMessage& request, std::string_view answerEvent);

// A purchase to send again, with the event of its answer.
struct Resend {
  CSMessage request;
  std::string answerEvent;
};

// After a login, or once a copy of the saved game is taken from the server: every awaited purchase of the
// account logged in, as it was sent, oldest first. One that this game settled is awaited again where the copy
// does not name it, since the copy lacks what it granted. Those of another account, which this one must not
// pay for, are left, and so are the claims that the server told of after a login, where they go as it tells
// of them again. With `settledBefore`, the saved game's ids before a copy replaced it, only those that the
// copy dropped: one asked for meanwhile waits for its own answer.
std::vector<Resend> TakeForResending(const std::vector<std::string>* settledBefore = nullptr);

// A claim that the server granted this account and that no saved game has named as settled since, told after
// a login (SCClaimsUnsettled): its answer was lost, maybe with the device that tapped it. It is awaited as if
// this game had tapped it, unless this game awaits or has settled it already, or the event is none of the
// claims whose answers the game takes; then there is nothing to send. One told before and still awaited goes
// again: the server tells of a claim only while it keeps its answer, which a newer purchase under the login
// that granted it may push out, and then the claim sent again would be bought anew. The game's own claims
// alone: a server cannot make it send a purchase that spends. Its answer is kept among the login's that
// granted it, so it counts for none of the kServerKept that give up this game's own.
std::optional<Resend> Adopt(std::string_view event, const Value& fields, std::string_view id);

enum class Answer {
  Repeat,     // The id is not awaited: the game has taken this purchase already.
  Asked,      // The first answer to a purchase that a tap asked for.
  SentAgain,  // The first answer to one that the game sent again after a login, which no screen waits for.
};

// For an answer that names a purchase. A first answer settles its id in the saved game, in the same frame
// as whatever its handler changes there, so that a kill leaves both or neither, and an upload carries both.
// An id that the saved game holds already is a repeat, also when that saved game came from the server, and so
// is one named by a record of another event than the purchase's answer.
Answer Settle(std::string_view id, std::string_view answerEvent);

// Each whole upload of the saved game lacks every purchase awaited as it leaves, and the server takes it in
// after that purchase, in place of the stored save that the purchase's handler may have charged (the copy of
// a forced update, uploaded at once as the answer to an order was on its way). Notes that upload.
void NoteUpload();

// Whether an upload left while the purchase was awaited: once its answer is taken, the server's copy lacks
// what it charged and granted until the game uploads again.
bool UploadedWithout(std::string_view id);

// The id of the newest purchase named that `answerEvent` answers, settled or not; empty if none. For a test
// that stands in for the server, whose answers name the purchase.
std::string NewestId(std::string_view answerEvent);

}  // namespace korvane::Purchases
