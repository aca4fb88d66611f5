// Whether the current level, in the current difficulty, has paid its first win's rewards: the battle's
// result and the level's start popup both show them.
#pragma once

namespace korvane::FirstRewards {

bool AreReceived();

}  // namespace korvane::FirstRewards
