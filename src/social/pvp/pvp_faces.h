// How the PvP screens show a player: the picture from the avatar cache, the VIP badge, the name with the clan
// below it, and the league's medal. Another player's profile is untrusted: what it lacks shows as unknown.
#pragma once

#include <memory>
#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
struct PlayerLevel;
}  // namespace Pvp

namespace PvpFaces {

inline constexpr char kDefaultAvatar[] = "avatar_default";

// The default picture, then the cached one; a missing one is asked for, and its id is given back, so that
// the screen shows it when it arrives. Empty when nothing is awaited.
std::string ShowAvatar(Ref<Image> avatar, const std::string& facebookId);
// Hidden at VIP level 0.
void ShowVip(Ref<Image> badge, int vipLevel);
// The name keeps its x and stands higher when the clan's name is below it.
void ShowName(Ref<Label> name, Ref<Label> clan, const std::string& text, const std::string& clanName);
void ShowMedal(Ref<Label> title, Ref<Image> medal, const Pvp::PlayerLevel& level);
// "Elo: 1.234"
std::string EloText(int elo);
// A duel's score and, where there is one, its bonus in green: "45.000(+4.500)".
std::string ScoreWithBonus(int score, int bonus);
std::string WinRateText(const std::string& percent);
// A season's rewards popup's time, "The season ends in 1 day 2 hours", in the term given (info_season_end or
// info_season_start), its days and hours green.
std::string SeasonDaysHoursText(const char* term, int64_t seconds);
// The name, or the code where the name is blank: an older server kept a name of spaces.
std::string DisplayName(const Pvp::Player& player);

// A duel's or a 2v2's room called off says so in the term given, unless the server has just said why.
void ShowCalledOff(const char* term);

// The ship art of another player, from his saved game: ship 1 at its first rank where the profile is
// unreadable or lacks that ship's rank.
std::string ShipSprite(const Pvp::Player& player, bool isTournament);
std::string OwnShipSprite(bool isTournament);

}  // namespace PvpFaces
}  // namespace korvane
