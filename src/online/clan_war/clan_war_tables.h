// What the clan war's screens share: the leagues with their sprites and season rewards, the runes with
// theirs, the tier stars and the clocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct SeasonRewardPreview {
  int gold = 0;
  int gem = 0;
  int chests = 0;
};

struct ClanWarTables {
  static constexpr int kMemberLimit = 60;
  static constexpr int kRuneSlots = 6;

  // "BRONZE I" in the player's language, a label's text: a code that is no league, and the tier, are the
  // server's, shown as they came.
  static std::string LeagueTitle(std::string_view levelCode, std::string_view tier);
  // Empty for a code that is no league.
  static std::string_view RankSprite(std::string_view levelCode);
  // Gold chests for bronze and silver, diamond chests above; empty for another code.
  static std::string_view SeasonChestSprite(std::string_view levelCode);
  // What a league and tier earn at the season's end; nothing for another.
  static std::optional<SeasonRewardPreview> SeasonPreview(std::string_view levelCode, std::string_view tier);
  // The most chests that any league and tier pays.
  static int MostSeasonChests();

  // A rune as an item; empty for another name.
  static std::string_view RuneItemSprite(std::string_view rune);
  // A rune on the start popup's buttons; another name gets the first.
  static std::string_view RuneButtonSprite(std::string_view rune);
  // The term that describes it, and whether its value is a percentage; empty for another name.
  static std::string_view RuneTerm(std::string_view rune);
  static bool IsPercentRune(std::string_view rune);

  // Which of the three stars a tier lights: "I" the middle one, "II" the outer ones, "III" all.
  static std::array<bool, 3> TierStars(std::string_view tier);

  // "25:01"; only for waits under a day, which a countdown takes over.
  static std::string HoursMinutes(int64_t seconds);
};

}  // namespace korvane
