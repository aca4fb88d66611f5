// A pay that the game makes at once and that goes to the server with the saved game's next upload (an event's
// exchange, a lucky wheel's prize). That upload may tie another device's at one sequence, the upload of the
// copy that its login took, and the copy that answers it lacks the pay, which the player saw made. So the pay
// is marked in the saved game, and until the server answers an upload made since with no copy, each copy
// taken that lacks the mark has the pay made again.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/stored_value.h"

namespace korvane::UnheldPays {

// In the frame of the pay, before it uploads. `again` makes it in a copy taken since that lacks its mark,
// spending there what it spent, and says whether that copy could pay it.
void Add(std::function<bool()> again);
// Makes the pays again in a copy of the saved game just taken. A screen that shows what they change calls it
// before it redraws on the copy, whose listeners run in no set order.
void FollowCopy();
// Pays kept on the device for a later run in `kept`, newest first, each words whose first is the pay's mark,
// whose word `sequenceAt` is the sequence that the saved game had reached as it was made, and the word before
// that the account that it paid. In the frame of the pay, with its words:
void Keep(save::StoredText (*kept)(), const std::string& words);
// Each kept by a run before is given to `pay` in the first copy of its own account that a login takes, which
// pays it where that copy lacks it and says whether it paid, and then goes; a pay goes too once the server
// takes a whole upload of its account made after it, which names its mark.
void FollowKept(save::StoredText (*kept)(), size_t sequenceAt,
                std::function<bool(const std::vector<std::string>&)> pay);

// Makes a pay again from its words in a copy that lacks it, spending there what it spent, and says whether
// that copy could pay it.
using MadeAgain = bool (*)(const std::vector<std::string>& words);
// Add and Keep in one, for a pay that its words, each without a blank or ';', make again: this run makes it
// in its copies, and a later run, the game killed before the server held it, in the first copy of its account
// that lacks its mark. Each kind keeps its own in `kept`, named at the program's start by a static's
// initializer, which KeepsKind's true sets.
void AddKept(save::StoredText (*kept)(), MadeAgain again, std::vector<std::string> words);
bool KeepsKind(save::StoredText (*kept)(), MadeAgain again);
// At the home screen's start, so that the first copy that a login takes gets the pays of every kind.
void FollowKeptKinds();
// A count among a kept pay's words, and a gift's "NAME:AMOUNT": none where it is not one that a pay makes.
std::optional<int> CountOf(std::string_view word);
std::string GiftWord(std::string_view name, int amount);
std::optional<std::pair<std::string, int>> GiftOf(std::string_view word);

}  // namespace korvane::UnheldPays
