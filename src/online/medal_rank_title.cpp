/*
 * Links league names, their numbers and their localized titles. The chest functions look a name up
 * in the shared table and give an empty string when it has no chest, while the title class
 * searches the same table by number.
 */
#include "online/medal_rank_title.h"

#include "core/prelude.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

// The 2v2 season has a chest for each league up to diamond.
std::optional<int> ChestRank(std::string_view name) {
  // DIAMOND is 5, so MASTER and above give nothing, as does an unknown name. The match is
  // case-sensitive.
  constexpr int kTopChest = 5;
  const auto league = CachePvp::dictionaryRank.find(name);
  if (league == CachePvp::dictionaryRank.end() || league->second > kTopChest) return std::nullopt;
  return league->second;
}

}  // namespace

USES_ASSETS("sprite", "2vs2Chest_{1..5}", "PVP_rank_{1..8}");
USES_ASSETS("term", "rank_pvp_{bronze,silver,gold,platinum,diamond,master,challenger,legend,unknown}");

const std::map<std::string, int, std::less<>> CachePvp::dictionaryRank = {
    {"BRONZE", 1},  {"SILVER", 2}, {"GOLD", 3},       {"PLATINUM", 4},
    {"DIAMOND", 5}, {"MASTER", 6}, {"CHALLENGER", 7}, {"LEGEND", 8}};

// The unknown title stands unless a number matches: 3 finds GOLD and gives the term rank_pvp_gold,
// so each table name needs its lower-case term.
MedalRankTitle::MedalRankTitle(int rank) : rankTitle(Localize("rank_pvp_unknown")) {
  for (const auto& [code, number] : CachePvp::dictionaryRank) {
    if (number == rank) rankTitle = Localize("rank_pvp_" + Utf8Lower(code));
  }
}

std::string CachePvp::MedalRank2v2Title(std::string_view chestName) {
  const std::optional<int> rank = ChestRank(chestName);
  return rank ? MedalRankTitle(*rank).ToString() : "";
}

std::string CachePvp::GetSpriteNameChest(std::string_view chest) {
  const std::optional<int> rank = ChestRank(chest);
  return rank ? fmt::format("2vs2Chest_{}", *rank) : "";
}

}  // namespace korvane
