// Marks the door to a feature that the game does not have yet.
#pragma once

#include <string_view>

namespace korvane {

enum class AskedBy { Game, Player };

// The player, in a frame in which a finger lifts or the back key goes down.
AskedBy WhoIsAsking();

// Logs the feature and, if the player asked for it, says so in a toast.
void NotBuilt(std::string_view feature, AskedBy asker = AskedBy::Game);

}  // namespace korvane
