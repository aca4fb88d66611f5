/*
 * Turns a level code into a rank through CachePvp's table, and builds the medal's title and sprite
 * name from that rank. The stakes come from a flat table that the caller passes with a rank.
 */
#include "online/pvp_rank.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/text/markup.h"
#include "online/cache_pvp.h"
#include "online/medal_rank_title.h"
#include "online/state/player.h"

namespace korvane::PvpRank {

USES_ASSETS("sprite", "PVP_rank_{0..8}");

int Of(std::string_view code) {
  const auto found = CachePvp::dictionaryRank.find(code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

std::string MedalText(const Pvp::PlayerLevel& level) {
  return MedalText(Of(level.code), level.name);
}

std::string MedalText(int rank, std::string_view levelName) {
  const std::string title = MedalRankTitle(rank).ToString();
  return levelName.empty() ? title : title + " " + EscapeMarkup(levelName);
}

std::string MedalSprite(const Pvp::PlayerLevel& level) {
  return fmt::format("PVP_rank_{}", Of(level.code));
}

int MedalSlots(std::string_view code) {
  if (code == "BRONZE") return 3;
  if (code == "SILVER") return 4;
  return 5;
}

Stakes StakesOf(const std::vector<int>& table, int rank) {
  const int count = std::ssize(table);
  const int r = std::max(rank, 1);
  // Rank 2 reads entries 3, 4 and 5. In a table of 24, rank 9 would need entry 26, so it gets 21
  // to 23.
  if (3 * r - 1 < count) return {table.at(3 * r - 3), table.at(3 * r - 2), table.at(3 * r - 1)};
  // Too short for even one league: the defaults of Stakes apply.
  if (count < 3) return {};
  return {table.at(count - 3), table.at(count - 2), table.at(count - 1)};
}

}  // namespace korvane::PvpRank
