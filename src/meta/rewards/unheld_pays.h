// A pay that the game makes at once and that goes to the server with the saved game's next upload (an event's
// exchange, a lucky wheel's prize). That upload may tie another device's at one sequence, the upload of the
// copy that its login took, and the copy that answers it lacks the pay, which the player saw made. So the pay
// is marked in the saved game, and until the server answers an upload made since with no copy, each copy
// taken that lacks the mark has the pay made again.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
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
void FollowKept(save::StoredText (*kept)(), size_t sequenceAt, bool (*pay)(const std::vector<std::string>&));

}  // namespace korvane::UnheldPays
