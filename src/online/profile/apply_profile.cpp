// Replaces the saved game with the server's copy. The profile is decoded and checked before anything is wiped
// or stored, so a bad one changes nothing.
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/server_clock.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "online/cache_pvp.h"
#include "online/profile/held_reports.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {
namespace {

bool IsSound(const PlayerProfileData& profile) {
  const std::optional<std::string_view> field = PlayerDataUtil::FindUnsoundField(profile);
  if (field) Log::Error("The server's profile was not applied: its {} is incomplete or malformed", *field);
  return !field;
}

// What belongs to the device rather than to the saved game outlives the wipe.
void WipeSavedGame() {
  const std::string deviceId = CachePvp::deviceId();
  const std::string serverTime = ServerClock::Text();
  const std::string socialId = save::SocialFlags::FBGetUserID();
  const std::string socialToken = save::SocialFlags::FBGetUserToken();
  const auto enginePacks = SornCacheGame::GetEngine3PackWindow();
  CachePvp::ClearPlayerPref();
  CachePvp::SetDeviceId(deviceId);
  ServerClock::Set(serverTime);
  save::SocialFlags::FBSetUserID(socialId);
  save::SocialFlags::FBSetUserToken(socialToken);
  SornCacheGame::SetEngine3PackWindow(enginePacks);
}

// Each is written to the debug log as it was stored, so that a report shows whose copy a device took.
void StoreIdentity(const Pvp::Player& player, std::string_view token) {
  Log::Debug("=================SetPlayerData===============");
  CachePvp::SetCode(player.code);
  Log::Debug("Code : {}", CachePvp::Code());
  if (!token.empty()) CachePvp::SetToken(token);
  CachePvp::SetName(player.name);
  Log::Debug("Name : {}", CachePvp::Name());
  CachePvp::SetCountry(player.country);
  Log::Debug("Country : {}", CachePvp::Country());
  CachePvp::SetFacebookId(player.facebookId);
  Log::Debug("FacebookId : {}", CachePvp::FacebookId());
  CachePvp::SetGamecenterId(player.appCenterId);
  Log::Debug("GamecenterId : {}", CachePvp::GamecenterId());
}

void StoreStatistics(const Pvp::Player& player) {
  CachePvp::SetWin(player.win);
  CachePvp::SetLose(player.lose);
  CachePvp::SetEndlessValue(player.endlessValue);
  CachePvp::SetRanking(player.ranking);
  CachePvp::SetPlayerLevel(player.playerLevel);
  CachePvp::SetMegaPlayerLevel(player.megaPlayerLevel);
  CachePvp::SetFriendshipStats(player.friendshipStats);
  CachePvp::SetPlayerClan(player.playerClan);
  if (player.pvp2vs2PlayerLevel) CachePvp::SetPlayerLevel2vs2(player.pvp2vs2PlayerLevel);
  if (player.pvP2vs2SeasonData) CachePvp::SetPvP2vs2SeasonData(player.pvP2vs2SeasonData);
  if (player.friendshipStats) CachePvp::SetCountFriendsSorn(player.friendshipStats->numFriendFb);
}

void StoreWealth(const Pvp::Player& player) {
  // A VIP level that is only restored earns no congratulation.
  CachePvp::SetRestoreVip(1);
  CachePvp::SetMyVipPoint(player.vip);
  CachePvp::SetRestoreVip(0);
  CacheGame::SetTotalCoinVellQO(player.gold);
  CacheGame::SetTotalGemVellQO(player.diamond);
  CacheGame::SetTotalEnergyVellQO(player.energy);
}

// The wing screen's energy counter too: the copy brings the energy with the purse.
void RefreshCurrencyBar() {
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem, BuyType::Energy}) {
    Wallet::CountOnBar(currency, 0, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
  }
}

void RestoreSavedGame(const PlayerProfileData& profile) {
  PlayerDataUtil::Restore(profile);
  CacheGame::SetFirtSessionGame(1);
  CacheGame::SetTutorialGame(1);
  RefreshCurrencyBar();
  Online().account.session.loadedProfile.Raise();
}

}  // namespace

bool CachePvp::SetPlayerData(const Pvp::Player& player, std::string_view token, bool forceClear) {
  const std::optional<PlayerProfileData> profile = PlayerDataUtil::StringToObject(player.data);
  if (!profile) Log::Error("The server's profile was not applied: its text cannot be decoded");
  if (!profile || !IsSound(*profile)) return false;

  const HeldReports held;
  if (forceClear) WipeSavedGame();
  StoreIdentity(player, token);
  StoreStatistics(player);
  StoreWealth(player);
  Log::Debug("=================profile===============");
  RestoreSavedGame(*profile);
  return true;
}

bool CachePvp::ForceSetPlayerData(const PlayerProfileData& profile) {
  if (!IsSound(profile)) return false;
  RestoreSavedGame(profile);
  return true;
}

}  // namespace korvane
