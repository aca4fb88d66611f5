// The part of CachePvp that holds the server's records and sends requests.
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/activity_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/log_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {
namespace {

// The spelling is part of the key: a corrected one would no longer find what is already stored.
const save::StoredText kClientConfig = save::Text("sirializable_scconfig_key");
const save::StoredText kVersionConfig = save::Text("sirializable_sc_version_config_key");

// Parses the stored text anew at each call. Empty text gives a default config silently; text that
// does not parse gives the same default with a warning, so callers never see a failure.
template <class Config>
Config ReadConfig(const save::StoredText& stored) {
  const std::string_view name = ClassOf<Config>().name;
  const std::string json = stored.Get();
  const std::optional<Config> config = json.empty() ? std::nullopt : FromJson<Config>(json);
  if (!config && !json.empty()) Log::Warning("The stored {} is unreadable", name);
  Log::Debug("{} {}", config ? "cache" : "new", name);
  return config.value_or(Config());
}

// One of the account's records from the server: the copy that MyInfo keeps no longer holds.
template <class Record>
void Replace(Record Account::* held, const std::optional<Record>& received) {
  // An absent record resets the held one to its defaults. The stamp is cleared before the event is
  // raised, so that a listener that calls MyInfo gets a copy rebuilt with the new record.
  Account& account = Online::Edit().account;
  account.*held = received.value_or(Record());
  account.sequenceOfMyInfo.reset();
  account.changed.Raise();
}

}  // namespace

SCClientConfig CachePvp::sCClientConfig() {
  return ReadConfig<SCClientConfig>(kClientConfig);
}

// Stored before the event is raised: a listener that reads sCClientConfig() instead of its
// argument finds the new config too.
void CachePvp::SetSCClientConfig(const SCClientConfig& config) {
  kClientConfig.Set(ToJson(config));
  Online().config.clientConfig.Raise(config);
}

SCVersionConfig CachePvp::sCVersionConfig() {
  return ReadConfig<SCVersionConfig>(kVersionConfig);
}

// Unlike the client config, this one is stored without an event, so a reader sees it at its next
// call of sCVersionConfig().
void CachePvp::SetSCVersionConfig(const SCVersionConfig& config) {
  kVersionConfig.Set(ToJson(config));
}

// This and the getters below return references to the account's live records, which the setters
// overwrite in place; take a copy to compare old with new.
const Pvp::PlayerLevel& CachePvp::PlayerLevel() {
  return Online().account.league;
}

const Pvp::PlayerLevel& CachePvp::PlayerLevel2vs2() {
  return Online().account.league2v2;
}

const Pvp::PlayerLevel& CachePvp::MegaPlayerLevel() {
  return Online().account.tournamentLeague;
}

const Pvp::PvP2vs2SeasonData& CachePvp::PvP2vs2SeasonData() {
  return Online().account.season2v2;
}

const Pvp::FriendshipStats& CachePvp::FriendshipStats() {
  return Online().account.friendships;
}

const Pvp::PlayerClan& CachePvp::PlayerClan() {
  return Online().account.membership;
}

void CachePvp::SetPlayerLevel(const std::optional<Pvp::PlayerLevel>& level) {
  Replace(&Account::league, level);
}

// Passing nothing wipes the 2v2 league, so Login::CacheStandings calls this, and the season's
// setter, only where the server sent a value.
void CachePvp::SetPlayerLevel2vs2(const std::optional<Pvp::PlayerLevel>& level) {
  Replace(&Account::league2v2, level);
}

void CachePvp::SetMegaPlayerLevel(const std::optional<Pvp::PlayerLevel>& level) {
  Replace(&Account::tournamentLeague, level);
}

void CachePvp::SetPvP2vs2SeasonData(const std::optional<Pvp::PvP2vs2SeasonData>& season) {
  Replace(&Account::season2v2, season);
}

void CachePvp::SetFriendshipStats(const std::optional<Pvp::FriendshipStats>& stats) {
  Replace(&Account::friendships, stats);
}

void CachePvp::SetPlayerClan(const std::optional<Pvp::PlayerClan>& clan) {
  Replace(&Account::membership, clan);
}

// Built anew at each call from a few fields, without the stamped copy that MyInfo keeps.
Pvp::Player CachePvp::MyShortInfo() {
  return {.code = Code(),
          .name = Name(),
          .country = Country(),
          .facebookId = FacebookId(),
          .playerLevel = Online().account.league,
          .vip = myVipPoint()};
}

// Other modes report nothing here, so callers need not check the mode first.
void CachePvp::LogEndLevel(int level, int status, int time, int typeLevel, std::string_view stars) {
  if (GameContext::modeGamePlay != GameContext::ModeGamePlay::Campaign) return;
  CSEndLevel(level, status, time, typeLevel, std::string(stars)).Send();
}

void CachePvp::LogStarRateToServer(int star) {
  CSRating(star).Send();
}

void CachePvp::LogAds(std::string_view adsId, std::string_view adsType, std::string_view where,
                      int adsStatus) {
  // The message takes the status before the place, the reverse of this method's parameters.
  CSLogAds(std::string(adsId), std::string(adsType), adsStatus, std::string(where)).Send();
}

void CachePvp::ShareFacebookToServer() {
  CSShareFacebook().Send();
}

void CachePvp::SpinDaily() {
  CSDailySpin().Send();
}

void CachePvp::AchievementCompleted(std::string_view name) {
  CSAchievementCompleted(std::string(name)).Send();
}

}  // namespace korvane
