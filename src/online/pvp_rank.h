// A player's league as the PvP screens show it. A level code that the rank table lacks (an empty own level,
// or a name that a newer server knows) shows as league 0, and chooses the stakes of league 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

namespace Pvp {
struct PlayerLevel;
}

namespace PvpRank {

// 1 (bronze) to 8 (legend), or 0.
int Of(std::string_view code);
// The league's title and the level's own name, as a medal label shows them: the title in the game's words,
// which the checks of texts read, and the server's name kept apart as another's text.
std::string MedalText(const Pvp::PlayerLevel& level);
// The title alone where the name is empty.
std::string MedalText(int rank, std::string_view levelName);
std::string MedalSprite(const Pvp::PlayerLevel& level);
// The pips of a league's medal.
int MedalSlots(std::string_view code);

struct Stakes {
  int low = 100;
  int middle = 300;
  int high = 500;
};
// Three stakes for each league, in league order; a league beyond the table takes its last three.
Stakes StakesOf(const std::vector<int>& table, int rank);

}  // namespace PvpRank
}  // namespace korvane
