// The rewards that a server's answer grants. They are the player's as the answer arrives, whichever screen
// asked and whether or not it is still shown, so that an answer that comes late, or again after the login
// because the first was lost, pays what the server marked as claimed; the claim popup only shows them.
#pragma once

#include <vector>

#include "core/reward_item.h"
#include "core/source_sink.h"

namespace korvane::ClaimedRewards {

// Grants the items, uploads the saved game with them, and shows them in the claim popup on a menu, unless the
// answer was to a claim sent again after a login, for which no screen waits.
void Grant(const std::vector<ItemVolumeKorvaneMail>& items, Why_SourceSink why, Where_SourceSink where,
           bool isSentAgain);

}  // namespace korvane::ClaimedRewards
