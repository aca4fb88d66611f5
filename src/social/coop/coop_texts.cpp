/*
 * Stateless helpers that turn cached player data, a season record or the final scores into ranks,
 * widths, places and text. The score helpers match by value, so they need the very score that
 * stands in the sorted list.
 */
#include "social/coop/coop_texts.h"

#include <fmt/core.h>

#include "app/widgets/countdown_label.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/state/player.h"

namespace korvane {

USES_ASSETS("term", "open_in", "end_in", "coop_reason_{shot_down,left,score}");

int CoopStakeRank() {
  const auto found = CachePvp::dictionaryRank.find(CachePvp::PlayerLevel().code);
  return found == CachePvp::dictionaryRank.end() ? 1 : found->second;
}

std::string CoopWinRate(const Pvp::PvP2vs2SeasonData& season) {
  return Pvp::WinRateText(season.win, season.lose);
}

std::string CoopCountdownText(bool isEnd, int64_t seconds) {
  const std::string time =
      fmt::format("[be3439]{}[-]", CountdownLabel::HoursText(TimeSpan::FromSeconds(seconds)));
  return Localize(isEnd ? "open_in" : "end_in", {{"time", time}});
}

// With 400, 300, 200, 100, a score of 300 gives 200 / 300 * 284 + 190, cut to 379. Fewer than four
// scores, or one not among the first four, give 190.
int CoopBarWidth(const std::vector<int>& sortedScores, int score) {
  if (sortedScores.size() < 4) return 190;
  const double top = sortedScores.at(0);
  const double bottom = sortedScores.at(3);
  int width = 190;
  for (size_t k = 0; k < sortedScores.size(); ++k) {
    if (sortedScores.at(k) != score || k > 3) continue;
    width =
        top == bottom ? 190 : static_cast<int>((sortedScores.at(k) - bottom) / (top - bottom) * 284 + 190);
  }
  return width;
}

// The last match wins: in 500, 300, 300, 100 a score of 300 is place 3. An unlisted score is 4.
int CoopPlace(const std::vector<int>& sortedScores, int score) {
  int place = 4;
  for (size_t k = 0; k < sortedScores.size() && k <= 3; ++k)
    if (sortedScores.at(k) == score) place = static_cast<int>(k) + 1;
  return place;
}

// The team's own reason goes before the scores, whichever row it is on.
std::string_view CoopEndReason(const CoopPvPTeamData& team, const CoopPvPTeamData& other, int row) {
  if (team.reason == CoopPvPTeamData::REASON_SHOT_DOWN) return "coop_reason_shot_down";
  if (team.reason == CoopPvPTeamData::REASON_LEFT) return "coop_reason_left";
  if (other.reason != CoopPvPTeamData::REASON_SCORE || row != 0) return "";
  return "coop_reason_score";
}

}  // namespace korvane
