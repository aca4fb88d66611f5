#include "online/session/login.h"

#include <limits>
#include <utility>

#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/first_rewards.h"
#include "core/save/player_data_util.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/tables/event_sheets.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/log_messages.h"
#include "online/protocol/login_messages.h"
#include "online/protocol/profile_upload.h"
#include "online/session/fb_user.h"
#include "online/session/log_server_manager.h"
#include "online/session/net_manager.h"
#include "online/session/notices.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/platform.h"
#include "services/social.h"

namespace korvane {
namespace {

using services::Platform;
using services::Social;

// False if the platform has no identifier to give. One that the server would refuse is not kept.
template <class Request>
bool SendWithAdvertisingId() {
  return Platform::Get().RequestAdvertisingId([](const std::string& id) {
    if (!services::IsUsableDeviceId(id)) return Log::Warning("The device's id is unusable: it is not sent");
    CachePvp::SetDeviceId(id);
    Request{}.Send();
  });
}

// An id that an earlier version stored unchecked would leave the player without an account.
bool HasUsableDeviceId() {
  if (CachePvp::deviceId().empty()) return false;
  if (services::IsUsableDeviceId(CachePvp::deviceId())) return true;
  Log::Warning("The saved device id is unusable ({} characters): the device's own is asked for",
               CachePvp::deviceId().size());
  CachePvp::SetDeviceId("");
  return false;
}

void MarkLoggedIn() {
  Online::Edit().account.isConnectServer = true;
  Online::Edit().account.loggedInAs = CachePvp::Code();
  Online::Edit().account.myCode = ParseInt(CachePvp::Code()).value_or(0);
  Online().account.changed.Raise();
}

void ForgetSocialAccount() {
  CachePvp::SetFacebookId("");
  Online::Edit().account.facebookUser = nullptr;
  Online().account.changed.Raise();
  CachePvp::SetName("");
  if (Social::Get().User()) Social::Get().LogOut();
}

void CacheIdentity(const Pvp::Player& player) {
  CachePvp::SetCode(player.code);
  CachePvp::SetFacebookId(player.facebookId);
  CachePvp::SetName(player.name);
  CachePvp::SetCountry(player.country);
}

// An id past what the saved game holds is kept as none: each login then takes the server's copy, as before.
int RotationHeld(int64_t rotateId) {
  return std::in_range<int>(rotateId) ? static_cast<int>(rotateId) : 0;
}

// Where the server holds no saved game to give, as in a new account's first session, the device's rotating
// values that name no rotation are of the login's: one that begins while the game plays starts them from
// nothing, where their upload, naming none, would carry the ended rotation's claims and medals into it.
void NameUnnamedRotateEvent(int64_t rotateId) {
  if (SornCacheGame::GetRotateEventId() == 0) SornCacheGame::SetRotateEventId(RotationHeld(rotateId));
}

// The server resets the rotating event, so its progress follows the server's copy where that is of another
// rotation, or of one unnamed. The device's own values of the rotation that the copy is of are as new as any
// that it uploaded, and newer where an upload was lost: a claim taken since, or medals.
void AdoptRotateEventProgress(const SCValidateToken& answer) {
  if (answer.rotateId != 0 && answer.rotateId == SornCacheGame::GetRotateEventId()) return;
  if (answer.player->data.empty()) return NameUnnamedRotateEvent(answer.rotateId);
  const std::optional<PlayerProfileData> profile = PlayerDataUtil::StringToObject(answer.player->data);
  if (!profile) return;
  SornCacheGame::SetRotateEventId(RotationHeld(answer.rotateId));
  SornCacheGame::SetRotateEventTotalResources(profile->rotateEventResource);
  const std::vector<int>& progress = profile->rotateEventMissionProgress;
  for (const RotateEventMissionType mission : EnumValues<RotateEventMissionType>()) {
    if (ToInt(mission) < std::ssize(progress)) {
      SornCacheGame::SetRotateEventMissionProgress(mission, progress[ToInt(mission)]);
    }
  }
  const std::vector<int>& claims = profile->rotateEventClaims;
  const int rewards = std::min<int>(RE_Accumulated_ASheet::GetDictionary().size(), claims.size());
  for (int reward = 0; reward < rewards; ++reward)
    SornCacheGame::SetAlreadyClaimAccumulatedOfRotateEvent(reward, claims[reward] == 1);
}

void ReportArrivalIfAtHome() {
  if (Scenes::Current() != SceneNames::kHome) return;
  Login::ReportHomeOk();
  Login::ReportLoadingTime();
}

// The 2v2 link and its answers stand below the session, which tells them how to report and upload.
const bool coopLinkReports = ConnectManager::ReportFaultsWith([](std::string_view condition) {
  CSLogException{.code = CachePvp::Code() + " - " + CachePvp::Name(), .condition = std::string(condition)}
      .Send();
});
const bool profileUploads = UploadProfileWith(
    [](std::string_view why, std::string_view where) { PvpUtil::SendUpdatePlayer(why, where); });

void GreetCoopLink() {
  if (Online().account.homeReady) ConnectManager::HandShake();
}

void AnnounceProfile() {
  Online().account.session.loadedProfile.Raise();
}

std::string ProcessType() {
  const std::string processor = Utf8Lower(Platform::Get().ProcessorType());
  if (Contains(processor, "armv7")) return "armv7";
  if (Contains(processor, "x86")) return "x86";
  return Contains(processor, "64") ? "arm64" : "unknown";
}

// Only these scenes listen for a decision on the saved game.
bool CanDecideHere() {
  const std::string& scene = Scenes::Current();
  return scene == SceneNames::kInit || scene == SceneNames::kHome || scene == SceneNames::kMap;
}

bool IsNewPlayer() {
  return CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) < 2;
}

void DecideOnSave(const SCValidateDeviceId& answer) {
  const DataSync offer{answer.token, answer.player, answer.rotateId};
  if (Login::OfferServerSave(offer, answer.sequence)) return;
  CacheIdentity(*answer.player);
  if (!answer.token.empty()) CachePvp::SetToken(answer.token);
  Online().account.session.syncFromClientToServer.Raise(offer);
}

// A copy taken from the server goes back to it as this game's own, at once or at the login that follows: the
// server then holds what the copy names (the purchases whose charge it holds) from this game. Until then a
// small update of a figure that such a purchase charged there would take its name out, and a device that
// awaits that purchase and takes the copy next would pay it again. Where it cannot go now (offline, or in a
// level), the copy keeps the server's sequence: another device's upload meanwhile is newer, and the next
// login takes that one, with this game's wins again.
void UploadTakenCopy() {
  // None can be newer than the last sequence, whose upload the server would answer with its copy again.
  if (CachePvp::sequence() == std::numeric_limits<int>::max()) return;
  CachePvp::SetTakenCopyUnsent(1);
  PvpUtil::SendUpdatePlayer("TakenFromServer");
}

void StartAnew(int status) {
  if (status == SCValidateToken::DEVICE_OUT_OF_DATE) {
    CachePvp::SetCode("");
    CachePvp::SetToken("");
    CachePvp::SetFacebookId("");
    Online::Edit().account.facebookUser = nullptr;
    CSGetToken{.deviceId = ""}.Send();
  } else {
    CSGetToken{}.Send();
  }
  Online().account.session.noSync.Raise();
}

void ReconcileSaves(const SCValidateToken& answer) {
  if (answer.sequence < CachePvp::sequence()) return PvpUtil::SendUpdatePlayer("SCValidateToken");
  if (answer.sequence == CachePvp::sequence()) {
    if (CachePvp::takenCopyUnsent() == 1) PvpUtil::SendUpdatePlayer("TakenFromServer");
    return;
  }
  if (answer.player) {
    Login::ApplyServerSave(*answer.player, CachePvp::Token(), answer.sequence);
  } else {
    CachePvp::SetSequence(answer.sequence);
  }
}

}  // namespace

void Login::TellRefusal(const SCMessage& answer) {
  const ActionFailure refusal{
      .kind = ActionFailure::Kind::Refused, .status = answer.status, .message = answer.message};
  if (refusal.HasWords()) Toast::Show(EscapeMarkup(refusal.message));
}

void Login::Begin() {
  if (CachePvp::Token().empty() || CachePvp::Code().empty()) return BeginWithDeviceId();
  CSValidateToken{}.Send();
  Online().account.session.noSync.Raise();
}

void Login::BeginWithDeviceId() {
  if (HasUsableDeviceId()) return CSValidateDeviceId{}.Send();
  if (SendWithAdvertisingId<CSValidateDeviceId>()) return;
  CSGetToken{}.Send();
  Online().account.session.noSync.Raise();
}

void Login::TakeServerSave(const DataSync& offer) {
  const bool isTaken = CachePvp::SetPlayerData(*offer.player, offer.token, true);
  // A game logged in sends no login by token that would name it, as a social sign-in that takes another
  // account's copy: an older game's copy, which names no rotation, is of the one that the offer names.
  if (isTaken) NameUnnamedRotateEvent(offer.rotateId);
  if (Online().account.facebookUser) LinkSocialAccount(kDataSyncServerWins);
  if (isTaken) UploadTakenCopy();
  if (isTaken) Notices::ShowHeld();
  if (!Online().account.isConnectServer) CSValidateToken{offer.token, offer.player->code}.Send();
}

void Login::KeepLocalSave() {
  if (!Online().account.isConnectServer) CSValidateToken{}.Send();
  if (Online().account.facebookUser) LinkSocialAccount(kDataSyncLocalWins);
}

void Login::TakeSocialUser(const FBUser& user) {
  Online::Edit().account.facebookUser = std::make_shared<FBUser>(user);
  Online().account.changed.Raise();
}

void Login::TakeSocialIds(std::string ids) {
  Online::Edit().account.idsFacebook = std::move(ids);
  Online().account.changed.Raise();
}

void Login::LogOutSocial() {
  Social::Get().LogOut();
  Online::Edit().account.facebookUser = nullptr;
  Online().account.changed.Raise();
  Online().account.session.loggedOutFacebook.Raise();
}

void Login::NoteStartUp() {
  if (Online().account.timeSinceStartUp == 0)
    Online::Edit().account.timeSinceStartUp = static_cast<int64_t>(Time::Now(TimeKind::Real) * 1000);
}

bool Login::TakeSyncRequest() {
  return std::exchange(Online::Edit().account.needSync, false);
}

// Each connection tells the server that the game is home, as a later server's does not know it: the offers
// told to a connection that went before their notice came are told again at the next.
void Login::ReportHomeOk() {
  Online::Edit().account.homeReady = true;
  if (!std::exchange(Online::Edit().account.homeReported, true)) CSHomeOK{PvpUtil::PVP_VERSION}.Send();
}

void Login::ReportLoadingTime() {
  if (std::exchange(Online::Edit().account.loadingTimeSent, true)) return;
  CSLoadingTime{.timeSinceStartUp = Online().account.timeSinceStartUp,
                .deviceId = CachePvp::deviceId(),
                .deviceName = Platform::Get().DeviceModel(),
                .platform = kServerPlatform,
                .code = CachePvp::Code(),
                .packageName = Platform::kAppIdentifier,
                .processType = ProcessType()}
      .Send();
  LogServerManager::LogTimeLoadGame(Online().account.timeSinceStartUp);
}

bool Login::OfferServerSave(const DataSync& offer, int serverSequence) {
  if (serverSequence <= CachePvp::sequence()) return false;
  // Before the listeners, so that one that takes the copy at once moves the sequence past the server's.
  if (SoundProfile(offer.player->data)) CachePvp::SetSequence(serverSequence);
  Online().account.session.syncFromServerToClient.Raise(offer);
  return true;
}

// A newer copy of this account's saved game, which another device uploaded, holds none of the levels that
// this game won since its last upload that the server took (their uploads crossed, or this one played
// offline): they are taken into it, with what their first wins paid, and go back to the server as this game's
// upload of the copy. Those gifts come with the copy that the server forced, unseen and unheard. The copy's
// text is written anew only where it took some, so that what this game does not read of it stays as it came.
void Login::ApplyServerSave(const Pvp::Player& player, const std::string& token, int serverSequence,
                            int64_t rotateId) {
  const PlayerProfileData own = PlayerDataUtil::GetPlayerProfileData();
  Pvp::Player kept = player;
  std::vector<FirstRewards::Gift> firstWins;
  if (std::optional<PlayerProfileData> copy = SoundProfile(player.data)) {
    firstWins = FirstRewards::WonOnlyIn(own, *copy);
    if (PlayerDataUtil::KeepProgress(*copy, own)) kept.data = copy->ToString();
  }
  if (!CachePvp::SetPlayerData(kept, token, false)) return;
  NameUnnamedRotateEvent(rotateId);
  CachePvp::SetSequence(serverSequence);
  for (const FirstRewards::Gift& gift : firstWins)
    GameContext::AddGiftToPlayer(gift.type, gift.amount, /*displayImmediately=*/false,
                                 Why_SourceSink::FirstRewardEndGame, Where_SourceSink::Force);
  UploadTakenCopy();
  Notices::ShowHeld();
}

std::optional<PlayerProfileData> Login::SoundProfile(std::string_view data) {
  std::optional<PlayerProfileData> profile = PlayerDataUtil::StringToObject(data);
  return profile && !PlayerDataUtil::FindUnsoundField(*profile) ? profile : std::nullopt;
}

void Login::CacheCodeIfValid(const Pvp::Player& player) {
  constexpr size_t kShortestCode = 3;
  if (player.code.size() >= kShortestCode) CachePvp::SetCode(player.code);
}

void Login::CacheStandings(const Pvp::Player& player) {
  CachePvp::SetPlayerLevel(player.playerLevel);
  CachePvp::SetMegaPlayerLevel(player.megaPlayerLevel);
  if (player.pvp2vs2PlayerLevel) CachePvp::SetPlayerLevel2vs2(player.pvp2vs2PlayerLevel);
  CachePvp::SetFriendshipStats(player.friendshipStats);
  if (player.friendshipStats) CachePvp::SetCountFriendsSorn(player.friendshipStats->numFriendFb);
  CachePvp::SetPlayerClan(player.playerClan);
  if (player.pvP2vs2SeasonData) CachePvp::SetPvP2vs2SeasonData(player.pvP2vs2SeasonData);
}

void Login::SwitchDebugOn() {
  Log::SetEnabled(true);
  // The terminal is a desktop's debug console.
  Log::SetTerminalLevel(Log::Level::Debug);
}

void SCSessionInfo::OnData() {
  if (Login::IsUnasked(*this)) return;
  if (!CachePvp::Code().empty()) ServerClock::Set(localTimeString);
  if (state == NOT_LOGGED_IN) return Login::Begin();
  MarkLoggedIn();
  GreetCoopLink();
  PvpUtil::SendUpdatePlayer("SessionInfo");
}

void SCValidateToken::OnData() {
  Log::Debug("SCValidateToken: status = {}", status);
  if (Login::IsUnasked(*this)) return;
  if (status == TOKEN_INVALID || status == DEVICE_OUT_OF_DATE) return StartAnew(status);
  if (status != SUCCESS) return;

  Online::Edit().account.isConnectServer = true;
  // What the game kept offline goes before its upload, which would make it older than the save that the
  // server holds.
  NetManager::Instance().SendKept();
  ReconcileSaves(*this);
  if (player) {
    CacheIdentity(*player);
    // The league and the clan come with every login, whether or not the saved game moves.
    Login::CacheStandings(*player);
    AdoptRotateEventProgress(*this);
  }
  Online::Edit().account.tokenAccepted = true;
  MarkLoggedIn();
  ReportArrivalIfAtHome();
  GreetCoopLink();
  if (!facebookConnected && !CachePvp::FacebookId().empty()) ForgetSocialAccount();
  NetManager::Instance().SendPurchasesAgain();
  Notices::OfferUnansweredLinkAgain();
  CSClientInfo{}.Send();
  if (facebookConnected && pushFriends) Online().account.session.pushFriends.Raise();
  AnnounceProfile();
  SendWithAdvertisingId<CSUpdateDeviceId>();
  NetManager::Instance().SendKeptReports();
}

void SCGetToken::OnData() {
  if (Login::IsUnasked(*this)) return;
  if (status == SUCCESS) {
    ServerClock::Set(localTimeString);
    CachePvp::SetToken(token);
    CachePvp::SetCode(code);
    CachePvp::ForgetAccountRequestId();
    ForgetSocialAccount();
    NameUnnamedRotateEvent(rotateId);
    MarkLoggedIn();
    PvpUtil::SendUpdatePlayer("SCGetToken");
    CSClientInfo{}.Send();
    ReportArrivalIfAtHome();
  } else {
    // A new account refused (its address has made its accounts for the hour) leaves the player offline.
    Login::TellRefusal(*this);
  }
  GreetCoopLink();
  AnnounceProfile();
  if (!HasUsableDeviceId()) {
    SendWithAdvertisingId<CSUpdateDeviceId>();
  } else {
    CSUpdateDeviceId{}.Send();
  }
}

void SCValidateDeviceId::OnData() {
  if (Login::IsUnasked(*this)) return;
  if (Login::ReportFailure(*this, "SCValidateDeviceId ----")) return;
  if (!player) {
    CSGetToken{}.Send();
    return Online().account.session.noSync.Raise();
  }
  if (player->debug) Login::SwitchDebugOn();
  Log::Debug("CachePvp.Code : {} - player.code : {}", CachePvp::Code(), player->code);
  ServerClock::Set(localTimeString);

  if (!IsNewPlayer()) {
    Online::Edit().account.timeSinceStartUp = static_cast<int64_t>(Time::Now(TimeKind::Real) * 1000);
    Online::Edit().account.needSync = !CanDecideHere();
    if (!Online().account.needSync) DecideOnSave(*this);
    Online().account.session.stopTimedRoutineWait.Raise();
  } else if (CanDecideHere()) {
    DecideOnSave(*this);
  } else {
    // The login by token waits for home: until then an older game's copy, which names no rotation, is of the
    // server's, so that what a level collects stays at that login and a rotation begun meanwhile resets it.
    Login::ApplyServerSave(*player, token, sequence, rotateId);
    if (Online().account.facebookUser) Login::LinkSocialAccount(kDataSyncServerWins);
  }
}

void SCUpdateDeviceId::OnData() {
  if (status == SUCCESS) CachePvp::SetIsSentValidateId(1);
}

}  // namespace korvane
