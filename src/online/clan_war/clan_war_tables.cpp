/*
 * Answers the clan-war screens from two constant tables, one of leagues and one of runes, and
 * keeps no state that changes. A code or name goes through LeagueOf or RuneOf, which match it
 * exactly, case included, and give null for a miss. The public method then picks its own fallback:
 * an empty view, no value, false, or the first rune's button. The sprites and terms returned are
 * views of literals, so they stay valid for the whole run.
 */
#include "online/clan_war/clan_war_tables.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"

namespace korvane {
namespace {

// One row of kLeagues. The rewards have no tier name of their own: their position must match that
// of the tier in kTiers.
struct League {
  std::string_view code;
  std::string_view nameTerm;
  std::string_view rankSprite;
  std::string_view chestSprite;
  // Of the tiers I, II and III.
  std::array<SeasonRewardPreview, 3> rewards;
};

// Gold I pays 5 diamond chests, after the 6 gold chests of silver III.
constexpr League kLeagues[] = {
    {"BRONZE",
     "clan_war_league_bronze",
     "ClanWar_Rank_Bronze_0",
     "item_goldchest",
     {{{17500, 50, 1}, {19000, 55, 2}, {20000, 60, 3}}}},
    {"SILVER",
     "clan_war_league_silver",
     "ClanWar_Rank_Sliver_0",
     "item_goldchest",
     {{{23000, 70, 4}, {25000, 75, 5}, {27000, 80, 6}}}},
    {"GOLD",
     "clan_war_league_gold",
     "ClanWar_Rank_Gold_0",
     "item_diamonchest",
     {{{30500, 95, 5}, {33500, 100, 6}, {36000, 110, 7}}}},
    {"LEGEND",
     "clan_war_league_legend",
     "ClanWar_Rank_Legend_0",
     "item_diamonchest",
     {{{38000, 120, 8}, {41500, 130, 9}, {45000, 140, 10}}}},
};

// A tier's index here is its index in League::rewards, so the order cannot change alone. "II" is
// at 1, which for "SILVER" gives 25000 gold, 75 gems and 5 chests.
constexpr std::string_view kTiers[] = {"I", "II", "III"};

struct Rune {
  std::string_view name;
  std::string_view itemSprite;
  std::string_view buttonSprite;
  std::string_view term;
  bool isPercent;
};

// The first row is also the fallback of RuneButtonSprite, so moving another rune to the front
// changes the button shown for an unknown name.
constexpr Rune kRunes[] = {
    {"might", "ClanWar_Item_Rune_Purple", "ClanWar_Prepaire_Rune_Purple", "msg_might_rune", true},
    {"dimension", "ClanWar_Item_Rune_Blue", "ClanWar_Prepaire_Rune_Blue", "msg_dimension_rune", true},
    {"reality", "ClanWar_Item_Rune_Red", "ClanWar_Prepaire_Rune_Red", "msg_reality_rune", false},
    {"intelligent", "ClanWar_Item_Rune_Yellow", "ClanWar_Prepaire_Rune_Yellow", "msg_intelligent_rune", true},
    {"eternal", "ClanWar_Item_Rune_Green", "ClanWar_Prepaire_Rune_Green", "msg_eternal_rune", false},
    {"spirit", "ClanWar_Item_Rune_Orange", "ClanWar_Prepaire_Rune_Orange", "msg_spirit_rune", false},
};

const League* LeagueOf(std::string_view code) {
  // The search compares the code member of each row. The pointer given back is into the constant
  // table, so nobody owns or frees it.
  const auto found = std::ranges::find(kLeagues, code, &League::code);
  return found != std::end(kLeagues) ? &*found : nullptr;
}

const Rune* RuneOf(std::string_view name) {
  const auto found = std::ranges::find(kRunes, name, &Rune::name);
  return found != std::end(kRunes) ? &*found : nullptr;
}

}  // namespace

// These patterns repeat the sprite names of both tables letter for letter. A name changed in a
// table has to change here too.
USES_ASSETS("sprite", "ClanWar_Rank_{Bronze,Sliver,Gold,Legend}_0", "item_goldchest", "item_diamonchest",
            "ClanWar_Item_Rune_{Purple,Blue,Red,Yellow,Green,Orange}",
            "ClanWar_Prepaire_Rune_{Purple,Blue,Red,Yellow,Green,Orange}");
USES_ASSETS("term", "msg_{might,dimension,reality,intelligent,eternal,spirit}_rune",
            "clan_war_league_{bronze,silver,gold,legend}");

std::string ClanWarTables::LeagueTitle(std::string_view levelCode, std::string_view tier) {
  const League* league = LeagueOf(levelCode);
  // A known league's name comes from the localized terms and goes in as it is. The server's texts
  // are escaped, so that markup characters in them are shown rather than applied.
  return fmt::format("{} {}", league ? engine::Localize(league->nameTerm) : engine::EscapeMarkup(levelCode),
                     engine::EscapeMarkup(tier));
}

std::string_view ClanWarTables::RankSprite(std::string_view levelCode) {
  const League* league = LeagueOf(levelCode);
  return league ? league->rankSprite : std::string_view();
}

std::string_view ClanWarTables::SeasonChestSprite(std::string_view levelCode) {
  const League* league = LeagueOf(levelCode);
  return league ? league->chestSprite : std::string_view();
}

std::optional<SeasonRewardPreview> ClanWarTables::SeasonPreview(std::string_view levelCode,
                                                                std::string_view tier) {
  const League* league = LeagueOf(levelCode);
  const auto found = std::ranges::find(kTiers, tier);
  // Both the league and the tier must be known. This check also keeps the index below within 0 to
  // 2.
  if (!league || found == std::end(kTiers)) return {};
  return league->rewards.at(found - std::begin(kTiers));
}

// Searches the table rather than naming a number, so it follows any change to the rewards. With
// the present rows the answer is 10, from the third tier of "LEGEND".
int ClanWarTables::MostSeasonChests() {
  int most = 0;
  for (const League& league : kLeagues)
    for (const SeasonRewardPreview& reward : league.rewards)
      most = std::max(most, reward.chests);
  return most;
}

std::string_view ClanWarTables::RuneItemSprite(std::string_view rune) {
  const Rune* found = RuneOf(rune);
  return found ? found->itemSprite : std::string_view();
}

std::string_view ClanWarTables::RuneButtonSprite(std::string_view rune) {
  const Rune* found = RuneOf(rune);
  // Unlike RuneItemSprite, this never gives an empty name: an unknown rune gets the purple button.
  return found ? found->buttonSprite : kRunes[0].buttonSprite;
}

std::string_view ClanWarTables::RuneTerm(std::string_view rune) {
  const Rune* found = RuneOf(rune);
  return found ? found->term : std::string_view();
}

bool ClanWarTables::IsPercentRune(std::string_view rune) {
  const Rune* found = RuneOf(rune);
  // False covers an unknown rune as well as one whose value is a plain number.
  return found && found->isPercent;
}

std::array<bool, 3> ClanWarTables::TierStars(std::string_view tier) {
  if (tier == "I") return {false, true, false};
  if (tier == "II") return {true, false, true};
  if (tier == "III") return {true, true, true};
  // An unknown tier, the empty one included, lights no star.
  return {false, false, false};
}

std::string ClanWarTables::HoursMinutes(int64_t seconds) {
  // A time already past counts as 0 and gives "00:00", which keeps minus signs out of the text.
  seconds = std::max<int64_t>(seconds, 0);
  // Seconds left over are dropped, not rounded: 3599 gives "00:59". Hours do not wrap at 24: 90061
  // gives 25 hours and, from the remaining 61 seconds, 1 minute, so "25:01".
  return fmt::format("{:02}:{:02}", seconds / 3600, seconds % 3600 / 60);
}

}  // namespace korvane
