#include "social/leaderboards/send_listener_manager.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "online/cache_pvp.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Board = EventName::LoadLeaderboard;
using Kind = PopupManager::RankFamily;

constexpr Board kLoad[] = {Board::LoadWorldRank, Board::LoadLocalRank, Board::LoadFacebookRank};
constexpr Board kLoadMega[] = {Board::LoadWorldMegaRank, Board::LoadLocalMegaRank,
                               Board::LoadFacebookMegaRank};
constexpr Board kKept[] = {Board::LoadedCacheWorldRank, Board::LoadedCacheLocalRank,
                           Board::LoadedCacheFacebookRank};
constexpr Board kKeptMega[] = {Board::LoadedCacheWorldMegaRank, Board::LoadedCacheLocalMegaRank,
                               Board::LoadedCacheFacebookMegaRank};
constexpr std::string_view kKeys[3][2] = {{CachePvp::RANK_WORLD, CachePvp::RANK_WORLD_PVP},
                                          {CachePvp::RANK_LOCAL, CachePvp::RANK_LOCAL_PVP},
                                          {CachePvp::RANK_FACEBOOK, CachePvp::RANK_FACEBOOK_PVP}};
// By kind (campaign, 1v1, 2v2) and tab. The mega tournament's boards use the 1v1 ones.
constexpr Leaderboard kThrottles[3][3] = {
    {Leaderboard::World, Leaderboard::Local, Leaderboard::Facebook},
    {Leaderboard::WorldPVP, Leaderboard::LocalPVP, Leaderboard::FacebookPVP},
    {Leaderboard::World2v2, Leaderboard::Local2v2, Leaderboard::Facebook2v2},
};
constexpr double kReloadSeconds = 10;
constexpr int kForced = 1;

}  // namespace

void SendListenerManager::Describe(Schema<SendListenerManager>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(SendListenerManager);

void SendListenerManager::OnCreated() {
  for (int tab = 0; tab < 3; ++tab) {
    Messages::Subscribe(this, kLoad[tab],
                        [this, tab](const Message& message) { Route(message, tab, false); });
    Messages::Subscribe(this, kLoadMega[tab],
                        [this, tab](const Message& message) { Route(message, tab, true); });
  }
}

void SendListenerManager::Route(const Message& message, int tab, bool isMega) {
  const int* data = message.TryData<int>();
  const bool forced = tab != 2 && data && *data == kForced;
  const Kind kind = PopupManager::Instance()->typeRank;
  const bool isPvpFamily = isMega || kind == Kind::Pvp;
  if (!isMega && kind != Kind::Campaign && kind != Kind::Pvp && kind != Kind::Coop) return;
  if (!forced && loadRank == kKeys[tab][isPvpFamily]) return;
  Load(tab, isPvpFamily, forced);
}

void SendListenerManager::Load(int tab, bool isPvpFamily, bool forced) {
  loadRank = kKeys[tab][isPvpFamily];
  const Kind kind = PopupManager::Instance()->typeRank;
  int type = 0;
  Leaderboard throttled = kThrottles[1][tab];
  if (isPvpFamily) {
    type = (Online::Picks().LoadMegaRank ? LeaderboardType::kMegaWorld : LeaderboardType::kPvpWorld) + tab;
  } else if (kind == Kind::Campaign || kind == Kind::Coop) {
    const bool isCoop = kind == Kind::Coop;
    type = (isCoop ? LeaderboardType::kCoopWorld : LeaderboardType::kCampaignWorld) + tab;
    throttled = kThrottles[isCoop ? 2 : 0][tab];
  } else {
    return;
  }

  // The kept copy is drawn only if it is this very board: 2v2 and campaign, or 1v1 and the tournament,
  // share a list's copy.
  ReloadThrottle& throttle = PopupManager::Throttle(throttled);
  const bool isKept = SCLeaderboard::LastPublished(isPvpFamily, tab) == type;
  if (throttle.canLoad || throttle.SecondsPassed() > kReloadSeconds || !isKept) {
    Log::Debug("CSLeaderboard {}", type);
    CSLeaderboard{type}.Send();
    throttle.Stamp();
    return;
  }
  const Board kept = Online::Picks().LoadMegaRank && isPvpFamily ? kKeptMega[tab] : kKept[tab];
  if (forced) {
    Messages::Send(kept, kForced, this);
  } else {
    Messages::Send(kept);
  }
}

}  // namespace korvane
