// How a sum of gold is paid out in coins: a few of the largest that suit the enemy, and the rest in small
// change.
#pragma once

#include <vector>

namespace korvane {

// Each is worth its number in gold.
enum class Coin { Copper = 1, Silver = 2, Gold = 3, Diamond = 5 };

// Draws a sum between the two, both included. An odd remainder paid in silver is rounded up.
std::vector<Coin> DrawCoins(int leastGold, int mostGold);

}  // namespace korvane
