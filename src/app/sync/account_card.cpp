/*
 * Fills one card from a player record. Fill writes the name, the id, the avatar and the progress,
 * and on a full card goes on to the currencies, the league and the ship. The avatar may arrive
 * later: Fill asks the cache for it under facebookId, and a RefreshAvatar message makes the card
 * look up that same id again. Values that choose a sprite or a ship are checked here or given a
 * fallback.
 */
#include "app/sync/account_card.h"

#include "core/device_types.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/player_data_util.h"
#include "core/tables/device_sheets.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/player/ships/aircraft_animations.h"
#include "online/cache_pvp.h"
#include "online/pvp_rank.h"
#include "online/session/pvp_util.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane {
namespace {

constexpr char kUnknownFlag[] = "unknown_flag";
constexpr char kDefaultAvatar[] = "avatar_default";
constexpr int kShipSortingOrder = 611;

std::string OrUnknown(const std::string& text) {
  constexpr size_t kMarks = 16;
  return text.empty() ? std::string(kMarks, '?') : text;
}

std::string Captioned(std::string_view term, const std::string& value) {
  return Localize(term) + ": " + value;
}

struct ShownShip {
  int type;
  int rank;
};

// A profile that cannot be read counts as a default one. Types count from 1 and listRankPlane from
// 0, so type 3 reads entry 2, and a list of only two ranks refuses it. Checking the type against
// the list's length keeps at() within range. A refused type shows ship 1 at the rank its sheet
// begins with.
ShownShip ShipOf(const Pvp::Player& player) {
  const PlayerProfileData profile = PlayerDataUtil::StringToObject(player.data).value_or(PlayerProfileData());
  const int type = profile.selectedShip;
  const int known = std::min<int>(profile.listRankPlane.size(), GameContext::TOTAL_AIRCRAFT);
  if (type < 1 || type > known || !IsFlyable(static_cast<AircraftTypeEnum>(type)))
    return {1, AircraftSheet::Get(1).begin_rank};
  return {type, std::clamp(profile.listRankPlane.at(type - 1), ToInt(Rank::C), ToInt(Rank::X6))};
}

}  // namespace

// The ranges must cover the names that ShowStanding builds at run time.
USES_ASSETS("sprite", kUnknownFlag, kDefaultAvatar, "Icon__VIP_{0..14}", "PVP_rank_{1..8}");
USES_ASSETS("term", "level", "star", "elo_key", "gold_key", "gems_key", "id_key");

void AccountCard::Describe(Schema<AccountCard>& s) {
  s.Base<Component>().Fields(FIELD(sAvatar).Required(), FIELD(lId).Required(), FIELD(lName).Required(),
                             FIELD(lLevel).Required(), FIELD(lStars).Required(), FIELD(isBrief),
                             FIELD(sVipIcon), FIELD(sFlag), FIELD(sRank), FIELD(lRank), FIELD(lGold),
                             FIELD(lGem), FIELD(lElo), FIELD(ship));
}
REGISTER_COMPONENT(AccountCard);

void AccountCard::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
}

void AccountCard::Fill(const Pvp::Player& player) {
  lName->SetForeignText(OrUnknown(player.name));
  lId->SetForeignText(isBrief ? Captioned("id_key", OrUnknown(player.code)) : OrUnknown(player.code));
  facebookId = player.facebookId;
  // The default goes in first, so that a card filled again does not keep the last account's
  // picture until the new one is found.
  sAvatar->SetSprite(kDefaultAvatar);
  if (const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing()) cache->FindOrRequest(facebookId);
  // Shows a picture that is already in the cache without waiting for the message.
  OnRefreshAvatar();
  ShowProgress(player);
  // Must stay ahead of the first use of a widget that Describe does not mark as Required.
  if (isBrief) return;

  lGold->SetText(Captioned("gold_key", GameContext::FormatNumber(player.gold)));
  lGem->SetText(Captioned("gems_key", GameContext::FormatNumber(player.diamond)));
  ShowStanding(player);
  ShowShip(player);
}

void AccountCard::ShowProgress(const Pvp::Player& player) {
  const PvpUtil::ShownProgress progress = PvpUtil::Progress(player.levelValue);
  lLevel->SetText(isBrief ? progress.levels : Captioned("level", progress.levels));
  lStars->SetText(isBrief ? progress.stars : Captioned("star", progress.stars));
}

void AccountCard::ShowStanding(const Pvp::Player& player) {
  const int vip = CachePvp::GetVipFromVipPoint(player.vip);
  // Levels count from 1 and icons from 0, so VIP 3 shows Icon__VIP_2.
  sVipIcon->SetSprite(vip > 0 ? fmt::format("Icon__VIP_{}", vip - 1) : "");
  sFlag->SetForeignSprite(player.country.empty() ? kUnknownFlag : Utf8Lower(player.country), kUnknownFlag);

  const Pvp::PlayerLevel league = player.playerLevel.value_or(Pvp::PlayerLevel());
  const auto known = CachePvp::dictionaryRank.find(league.code);
  // A missing league or an unlisted code gives rank 0, for which there is no sprite, as theirs run
  // from 1 to 8.
  const int rank = known != CachePvp::dictionaryRank.end() ? known->second : 0;
  sRank->SetSprite(rank > 0 ? fmt::format("PVP_rank_{}", rank) : "");
  lRank->SetText(PvpRank::MedalText(rank, league.name));
  lElo->SetText(Captioned("elo_key", GameContext::FormatNumber(league.elo)));
}

void AccountCard::ShowShip(const Pvp::Player& player) {
  const ShownShip shown = ShipOf(player);
  ship->PlayAnimations(shown.type, shown.rank, kShipSortingOrder);
}

void AccountCard::OnRefreshAvatar() {
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  // When nothing is found, the picture already shown stays.
  if (const auto picture = cache ? cache->Find(facebookId) : nullptr) sAvatar->SetPicture(picture);
}

}  // namespace korvane
