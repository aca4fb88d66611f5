// The purchases that the game has asked the server for and has not heard the answer of, each under an id of
// its own. The same purchase asked again while its answer is awaited (Buy tapped again after the server did
// not answer, or after a restart) goes under the same id, and the server charges an id once and answers it
// as the first time; the first answer that names an id settles it, and any later one is a repeat.
#pragma once

#include <string_view>

#include "online/protocol/message.h"

namespace korvane::Purchases {

// Whether the request spends gold, gems, medals or tickets: its record has a field `purchaseId`.
bool IsPurchase(const CSMessage& request);

// Gives a purchase's request its id as it leaves: the one kept for the same request, or a new one. The id is
// on the disk when this returns, so that a game killed while it waits asks again under it.
void Name(CSMessage& request);

// For an answer that names a purchase: true for the first answer to an id that the game keeps, which settles
// it; false for a repeat, whose purchase the game has already taken.
bool Settle(std::string_view id);

}  // namespace korvane::Purchases
