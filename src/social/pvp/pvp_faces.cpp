/*
 * Turns a player's record into what the PvP screens draw, either by writing to the widgets passed
 * in or by returning text and sprite names. Nothing is kept here between calls, so a screen that
 * gets an id back from ShowAvatar must hold it and look in the cache again when pictures arrive,
 * as GlobalObject does. Ship pictures of both the player and his opponents end in ShipArt, which
 * limits the rank but not the ship number. ShowCalledOff is the one function that changes shared
 * online state.
 */
#include "social/pvp/pvp_faces.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/saved_devices.h"
#include "core/tables/device_sheets.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/pvp_rank.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane::PvpFaces {
namespace {

constexpr float kNameWithClan = 44;
constexpr float kNameAlone = 24;
constexpr int kTopShownRank = 7;
constexpr int kTournamentRank = 7;
constexpr int kShipTypes = 12;

USES_ASSETS("sprite", kDefaultAvatar, "Icon__VIP_{0..14}", "aircraft{1,2,3,6,7,8,9,10,11,12}_e{1..7}_idle_0");
USES_ASSETS("term", "elo_key", "win_rate");

// Ranks outside the drawn range take the nearest art: ship 3 at rank 9 gives aircraft3_e7_idle_0,
// and at rank 0 aircraft3_e1_idle_0.
std::string ShipArt(int ship, int rank) {
  return fmt::format("aircraft{}_e{}_idle_0", ship, std::clamp(rank, 1, kTopShownRank));
}

// A ship without a row in the aircraft sheet counts as starting at rank 1.
int BeginRankOf(int ship) {
  const AircraftRow* row = AircraftSheet::GetDictionary().Find(ship);
  return row ? row->begin_rank : 1;
}

}  // namespace

std::string ShowAvatar(Ref<Image> avatar, const std::string& facebookId) {
  avatar->SetSprite(kDefaultAvatar);
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  // Without a cache nothing can be requested, so no id is handed back to wait for.
  if (!cache || facebookId.empty()) return {};
  if (const auto picture = cache->FindOrRequest(facebookId)) {
    avatar->SetPicture(picture);
    return {};
  }
  return facebookId;
}

void ShowVip(Ref<Image> badge, int vipLevel) {
  badge->object->SetActive(vipLevel > 0);
  // Level 1 shows icon 0 and level 15 icon 14; higher levels stay on icon 14, the last one listed.
  if (vipLevel > 0) badge->SetSprite(fmt::format("Icon__VIP_{}", std::min(vipLevel - 1, 14)));
}

void ShowName(Ref<Label> name, Ref<Label> clan, const std::string& text, const std::string& clanName) {
  name->SetForeignText(text);
  clan->SetForeignText(clanName);
  const Vec2 at = name->object->LocalPosition2D();
  name->object->SetLocalPosition2D({at.x, clanName.empty() ? kNameAlone : kNameWithClan});
}

void ShowMedal(Ref<Label> title, Ref<Image> medal, const Pvp::PlayerLevel& level) {
  title->SetText(PvpRank::MedalText(level));
  medal->SetSprite(PvpRank::MedalSprite(level));
}

void ShowCalledOff(const char* term) {
  // The exchange clears the flag as it reads it, so it silences one toast and the next call speaks
  // again.
  if (!std::exchange(Online::Picks().roomEndTold, false)) PopupManager::ShowToast(Localize(term));
}

std::string EloText(int elo) {
  return Localize("elo_key") + ": " + GameContext::FormatNumber(elo);
}

std::string ScoreWithBonus(int score, int bonus) {
  std::string text = GameContext::FormatNumber(score);
  if (bonus != 0) text += fmt::format("[3BFF00](+{})[-]", GameContext::FormatNumber(bonus));
  return text;
}

std::string WinRateText(const std::string& percent) {
  return ReplaceAll(Localize("win_rate"), "%{percent_number}", percent);
}

std::string SeasonDaysHoursText(const char* term, int64_t seconds) {
  // Both parts round down: 93600 seconds are 1 day, and 26 whole hours less 24 leave 2. The last
  // 59 minutes show as 0 days 0 hours.
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds / 3600 - 24 * days;
  // The green tag opens before the day count and closes after the whole term, so everything from
  // the days onwards is green.
  return Localize(term, {TermArgument::Counted("total_day", fmt::format("[44B52E]{}", days), days),
                         {"total_hour", hours}}) +
         "[-]";
}

std::string DisplayName(const Pvp::Player& player) {
  return IsBlank(player.name) ? player.code : player.name;
}

std::string ShipSprite(const Pvp::Player& player, bool isTournament) {
  const std::optional<PlayerProfileData> profile = PlayerDataUtil::StringToObject(player.data);
  if (!profile) return ShipArt(1, isTournament ? kTournamentRank : BeginRankOf(1));
  if (isTournament) return ShipArt(CachePvp::HighestShipTournament(*profile), kTournamentRank);
  // The number is derived from another player's profile and becomes a list index below, so it is
  // held to 1 through 12 first.
  const int ship = std::clamp(CachePvp::HighestShip(*profile), 1, kShipTypes);
  const size_t at = ship - 1;
  // The list counts from 0, so ship 3 reads entry 2, and the size is checked before the entry is
  // read. With ranks {4, 0}, ship 2 has an entry below 1, which counts as no rank, and the ship
  // appears at its beginning rank.
  const bool hasRank = at < profile->listRankPlane.size() && profile->listRankPlane[at] >= 1;
  return ShipArt(ship, hasRank ? profile->listRankPlane[at] : BeginRankOf(ship));
}

// The player's own ship comes from the local save instead of a profile string. In a tournament the
// rank is fixed, whatever the save holds.
std::string OwnShipSprite(bool isTournament) {
  if (isTournament) return ShipArt(CacheGame::GetSpaceShipTournament(), kTournamentRank);
  const int ship = CacheGame::GetSpaceShipUserSelected();
  return ShipArt(ship, save::RankOf(Device(DeviceKind::Aircraft, ship)).Get());
}

}  // namespace korvane::PvpFaces
