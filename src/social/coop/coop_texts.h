// What the 2v2 screens show alike: the stakes' rank, a season's win rate and its countdown, and the rules of
// the team results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace korvane {

namespace Pvp {
struct PvP2vs2SeasonData;
}
struct CoopPvPTeamData;

// The player's 1v1 rank chooses the stakes; a league that the table lacks counts as the first.
int CoopStakeRank();
// "75.00%": wins of all matches, 0 without a win.
std::string CoopWinRate(const Pvp::PvP2vs2SeasonData& season);
// "Ends in [be3439]25:01:01[-]": the hours are not wrapped at a day.
std::string CoopCountdownText(bool isEnd, int64_t seconds);
// The width of a score bar on the results, from 190 for the lowest of the four to 474 for the highest; the
// scores are sorted from the highest. When all are equal each bar is the lowest.
int CoopBarWidth(const std::vector<int>& sortedScores, int score);
// The place emblem's number, 1 to 4: tied scores share the lower place.
int CoopPlace(const std::vector<int>& sortedScores, int score);
// The term that says why the match ended so, on the result's row (0 above, 1 below) of `team`: its team shot
// down or gone, or, on the upper row only, the scores; empty where the other row says it.
std::string_view CoopEndReason(const CoopPvPTeamData& team, const CoopPvPTeamData& other, int row);

}  // namespace korvane
