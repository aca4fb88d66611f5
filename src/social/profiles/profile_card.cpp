/*
 * Draws the part of a profile that tells who the player is and what he has: name, code, picture,
 * flag, VIP icon, progress, currencies and league. Show takes the figures from this game's state
 * for the local profile and from the player's record otherwise. It keeps the code and the
 * picture's id, so that a logout or a picture that loads later can update the card without another
 * Show. The device label depends on this game alone, so OnEnabled sets it.
 */
#include "app/widgets/support_device_name.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/pvp_rank.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/profiles/profile_parts.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

constexpr char kUnknownFlag[] = "unknown_flag";
constexpr char kDefaultAvatar[] = "avatar_default";

std::string Captioned(std::string_view term, std::string_view value) {
  return Localize(term) + ": " + std::string(value);
}

}  // namespace

// The two ranges cover the names formatted at run time: VIP tiers 1 to 15, as icons 0 to 14, and
// ranks 0 to 8. A higher tier or rank needs its range widened.
USES_ASSETS("sprite", kUnknownFlag, kDefaultAvatar, "Icon__VIP_{0..14}", "PVP_rank_{0..8}");
USES_ASSETS("term", "level", "star", "elo_key", "id_key", "profile_no_device_id");

void ProfileCard::Describe(Schema<ProfileCard>& s) {
  s.Base<Component>().Fields(FIELD(lDeviceId).Required(), FIELD(sVipIcon).Required(),
                             FIELD(sAvatar).Required(), FIELD(sFlag).Required(), FIELD(lName).Required(),
                             FIELD(lId).Required(), FIELD(lLevel).Required(), FIELD(lStars).Required(),
                             FIELD(lRank).Required(), FIELD(lElo).Required(), FIELD(sRank).Required(),
                             FIELD(lGold).Required(), FIELD(lGem).Required(), FIELD(lEnergy).Required());
}
REGISTER_COMPONENT(ProfileCard);

// An offline player who never registered can tell support his device. After a logout the own card shows
// the code and the default picture.
void ProfileCard::OnEnabled() {
  const bool isUnknown =
      !Online().account.isConnectServer && CachePvp::Code().empty() && CachePvp::Name().empty();
  if (!isUnknown) {
    lDeviceId->SetText("");
  } else if (CachePvp::deviceId().empty()) {
    lDeviceId->SetTerm("profile_no_device_id");
  } else {
    lDeviceId->SetText(SupportDeviceName(CachePvp::deviceId()));
  }
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    // The message is handled without knowing whose picture came, so the card looks up the id that
    // it showed last.
    if (const auto picture = cache ? cache->Find(facebookIdToShow) : nullptr) sAvatar->SetPicture(picture);
  });
  Online().account.session.loggedOutFacebook.Add(this, [this] {
    // The logout changes only the own name and picture, so another player's card stays as it is.
    if (code != CachePvp::Code()) return;
    lName->SetForeignText(CachePvp::Code());
    // Going through ShowAvatar also replaces facebookIdToShow, so a later refresh no longer looks
    // up the account that logged out.
    ShowAvatar("");
  });
}

void ProfileCard::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loggedOutFacebook.Remove(this);
}

void ProfileCard::Show(const ProfileShown& shown) {
  const Pvp::Player& player = shown.player;
  code = shown.code;
  // Name and picture follow isOwn, while the figures below follow isLocal: the own entry opened
  // from a list shows the current name beside the gold that its record holds.
  if (shown.isOwn) {
    ShowAvatar(CachePvp::FacebookId());
    lName->SetForeignText(CachePvp::Name().empty() ? code : CachePvp::Name());
  } else {
    ShowAvatar(player.facebookId);
    lName->SetForeignText(PvpFaces::DisplayName(player));
  }
  const int vip = CachePvp::GetVipFromVipPoint(shown.isLocal ? CachePvp::myVipPoint() : player.vip);
  sVipIcon->object->SetActive(vip > 0);
  // Tiers count from 1 and icons from 0, so tier 1 shows Icon__VIP_0; tier 0 has no icon and hides
  // the sprite.
  if (vip > 0) sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
  lId->SetForeignText(code.empty() ? "" : Captioned("id_key", code));

  const PvpUtil::ShownProgress progress =
      PvpUtil::Progress(shown.isLocal ? PvpUtil::LevelValue() : player.levelValue);
  lLevel->SetText(Captioned("level", progress.levels));
  lStars->SetText(Captioned("star", progress.stars));

  const std::string country = shown.isLocal ? CachePvp::Country() : player.country;
  // Sprites are asked for by the country in lower case, so "VN" becomes "vn".
  sFlag->SetForeignSprite(country.empty() ? kUnknownFlag : Utf8Lower(country), kUnknownFlag);
  lGold->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetGold() : player.gold));
  lGem->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetGem() : player.diamond));
  lEnergy->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetEnergy() : player.energy));
  ShowLeague(shown);
}

// An absent league shows nothing, and an unknown one reads "unknown". The mega tournament's live score shows
// its league, but in the copy on top only for the own profile, which it fills from this game.
void ProfileCard::ShowLeague(const ProfileShown& shown) {
  const Pvp::Player& player = shown.player;
  const bool isLiveMega = Online::Picks().LoadLiveScore == 1 && (!shown.isOnTop || shown.isLocal);
  const bool isMega = Online::Picks().LoadMegaRank || isLiveMega;
  // With LoadMegaRank off and a live score of 1, another player shows his megaPlayerLevel in the
  // profile beneath but his playerLevel in the copy on top.
  const std::optional<Pvp::PlayerLevel>& level = isMega ? player.megaPlayerLevel : player.playerLevel;
  sRank->object->SetActive(level.has_value());
  if (!level) {
    // The card is filled again for each player it shows, so the last one's league must be cleared.
    lRank->SetText("");
    lElo->SetText("");
    return;
  }
  const auto found = CachePvp::dictionaryRank.find(level->code);
  // A code that the dictionary lacks becomes rank 0, which has a sprite of its own, PVP_rank_0.
  const int rank = found == CachePvp::dictionaryRank.end() ? 0 : found->second;
  lRank->SetText(PvpRank::MedalText(rank, level->name));
  sRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  lElo->SetText(Captioned("elo_key", GameContext::FormatNumber(level->elo)));
}

void ProfileCard::ShowAvatar(const std::string& facebookId) {
  // The default goes up first, so the previous player's face does not stay while the new picture
  // loads, or when there is no cache to ask.
  sAvatar->SetSprite(kDefaultAvatar);
  // Stored before the request, so that a refresh that follows it finds the new id.
  facebookIdToShow = facebookId;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->FindOrRequest(facebookId) : nullptr) sAvatar->SetPicture(picture);
}

}  // namespace korvane
