// The server's answers about social-network and game-service accounts.
#include <algorithm>
#include <utility>

#include "core/avatar_pictures.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/social_flags.h"
#include "core/save/vell_cache_game.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/login_messages.h"
#include "online/session/fb_user.h"
#include "online/session/login.h"
#include "online/session/session_popups.h"
#include "online/state/online_state.h"
#include "services/social.h"

namespace korvane {
namespace {

using save::SocialFlags;

void CacheLinkedAccount(const Pvp::Player& player, const std::string& token) {
  CachePvp::SetToken(token);
  Login::CacheCodeIfValid(player);
  // The server has moved the connection to the account that holds the social id, if another did: the relay
  // knows the pilot by that account's code from now on, and has let go of the one that it left.
  const bool isMoved = std::exchange(Online::Edit().account.loggedInAs, CachePvp::Code()) != CachePvp::Code();
  Online::Edit().account.myCode = ParseInt(CachePvp::Code()).value_or(0);
  if (Online().account.homeReady) ConnectManager::HandShake();
  CachePvp::SetName(CachePvp::Output(player.name));
  CachePvp::SetGamecenterId(player.appCenterId);
  Login::CacheStandings(player);
  // The screens open ask again what they read of the account left.
  if (isMoved) Online().account.changed.Raise();
}

// SocialManager uploads the social friends on it.
void AnnounceLink() {
  Online().account.session.loggedFacebook.Raise();
}

// A link refused leaves the sheet closed as if it had linked: the player is told why.
bool LinkRefused(const SCMessage& answer, std::string_view prefix) {
  if (!Login::ReportFailure(answer, prefix)) return false;
  Login::TellRefusal(answer);
  return true;
}

void DecideOnSave(const SCValidateFacebookId& answer) {
  const DataSync offer{"", answer.player, answer.rotateId};
  if (Login::OfferServerSave(offer, answer.sequence)) return;
  CachePvp::SetCode(answer.player->code);
  CachePvp::SetFacebookId(answer.player->facebookId);
  Online().account.session.syncFromClientToServer.Raise(offer);
}

bool IsOfSocialIdsNow(std::string_view id) {
  if (!Online().account.facebookUser || Login::IsPlaceholderSocialId(id)) return false;
  const std::vector<std::string> ids = Split(Online().account.idsFacebook, ',');
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

std::vector<ItemVolumeKorvaneMail> Login::WelcomeGift() {
  constexpr int kGems = 200;
  constexpr int kWingman = 3;
  constexpr int kWing = 1;
  std::vector<ItemVolumeKorvaneMail> gift = {{RewardKey::ITEM_GEM, kGems}};
  if (!CacheGame::GetWingManIsUnlocked(kWingman)) gift.push_back({RewardKey::ITEM_WINGMAN, kWingman - 1});
  if (!CacheGame::GetWingIsUnlocked(kWing)) gift.push_back({RewardKey::ITEM_WING, kWing - 1});
  return gift;
}

bool Login::IsPlaceholderSocialId(std::string_view id) {
  return id.empty() || id == SocialFlags::kNoUserId;
}

void Login::LinkSocialAccount(int dataSyncType) {
  if (IsPlaceholderSocialId(SocialFlags::FBGetUserID()))
    return Log::Warning("No social account is known: there is nothing to link");
  CSFacebookConnect{.dataSyncType = dataSyncType,
                    .facebookToken = SocialFlags::FBGetUserToken(),
                    .facebookId = SocialFlags::FBGetUserID(),
                    .name = Online().account.facebookUser ? Online().account.facebookUser->name : ""}
      .Send();
}

void SCValidateFacebookId::OnData() {
  if (Login::IsUnasked(*this) || Login::ReportFailure(*this, "SCValidateFacebookId ----")) return;
  // The account's holder is linked to one of the ids that the question named. One named by none of the ids
  // signed in to now answers a sign-in that the pilot has since left for another: taken, it would put that
  // holder's saved game on this pilot.
  if (player && !IsOfSocialIdsNow(player->facebookId))
    return Log::Warning("The holder of a social account signed out of since is not taken");
  if (player) {
    if (Online().account.facebookUser) Online::Edit().account.facebookUser->id = player->facebookId;
    SocialFlags::FBSetUserID(player->facebookId);
    if (player->debug) Login::SwitchDebugOn();
    if (Scenes::Current() != SceneNames::kHome) return;
  }
  if (!player || !CachePvp::FacebookId().empty()) return Login::LinkSocialAccount(kDataSyncLocalWins);
  DecideOnSave(*this);
  if (!VellCacheGame::IsClaimWelcomeGift()) {
    PopupsByName::Show(NamedPopups::WelcomeGift, Login::WelcomeGift(), Why_SourceSink::StartVip,
                       Where_SourceSink::StartGame);
  }
}

void SCValidateAppCenterId::OnData() {
  if (Login::IsUnasked(*this)) return;
  if (player) {
    if (player->debug) Login::SwitchDebugOn();
    if (Scenes::Current() != SceneNames::kHome) return;
    if (CachePvp::GamecenterId().empty()) return PopupsByName::Show(NamedPopups::Sync, player, std::string());
  }
  const auto user = services::Social::Get().GameServiceUser().value_or(services::SocialUser());
  if (Login::IsPlaceholderSocialId(user.id)) return Log::Warning("No game-service account is known");
  CSAppCenterConnect{.appCenterId = user.id, .name = user.name}.Send();
}

void SCFacebookConnect::OnData() {
  if (LinkRefused(*this, "SCFacebookConnect -----") || !player) return;
  CachePvp::SetFacebookId(player->facebookId);
  CacheLinkedAccount(*player, token);
  if (const std::shared_ptr<FBUser> user = Online().account.facebookUser) {
    AvatarPictures::Download(user->picture.data.url, user->id);
  }
  AnnounceLink();
}

void SCAppCenterConnect::OnData() {
  if (LinkRefused(*this, "SCAppCenterConnect ----") || !player) return;
  CacheLinkedAccount(*player, token);
  AnnounceLink();
}

}  // namespace korvane
