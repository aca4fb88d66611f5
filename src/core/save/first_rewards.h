// Whether the current level, in the current difficulty, has paid its first win's rewards: the battle's
// result and the level's start popup both show them. They come with the Normal difficulty alone.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/game_context.h"

namespace korvane {
struct PlayerProfileData;
}

namespace korvane::FirstRewards {

struct Gift {
  std::string_view type;
  int amount;
};

bool AreReceived();

// The gifts of a level's first win, in the normal campaign or in its extra version.
std::array<Gift, 3> GiftsOf(int level, GameContext::LevelCampaignMode mode);

// The gifts of the first wins in `own` of levels that `copy` has not won: they paid in `own`, and a copy that
// takes those levels from it would pay them no more.
std::vector<Gift> WonOnlyIn(const PlayerProfileData& own, const PlayerProfileData& copy);

}  // namespace korvane::FirstRewards
