#include "social/leaderboards/send_listener_manager.h"

#include "app/popups/popup_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/leaderboards/popup_leaderboard.h"

namespace korvane {
namespace {

using Kind = PopupManager::RankFamily;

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

}  // namespace

void SendListenerManager::Describe(Schema<SendListenerManager>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(SendListenerManager);

void SendListenerManager::Route(PopupLeaderboard& popup, int tab, bool forced) {
  forced = forced && tab != 2;
  const bool isMega = Online::Picks().LoadMegaRank;
  const Kind kind = PopupManager::Instance()->typeRank;
  const bool isPvpFamily = isMega || kind == Kind::Pvp;
  if (!isMega && kind != Kind::Campaign && kind != Kind::Pvp && kind != Kind::Coop) return;
  if (!forced && loadRank == kKeys[tab][isPvpFamily]) return;
  Load(popup, tab, isPvpFamily, forced);
}

void SendListenerManager::Load(PopupLeaderboard& popup, int tab, bool isPvpFamily, bool forced) {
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
  const bool isKept = SCLeaderboard::LastPublished(isPvpFamily, tab) == type &&
                      askedAs[ToInt(throttled)] == Online().account.loggedInAs;
  if (throttle.IsDue(kReloadSeconds) || !isKept) {
    Log::Debug("CSLeaderboard {}", type);
    // The lists take the board from its topic, a late one too.
    const ActionStart start = Online::Act(
        this, CSLeaderboard{type},
        {.failed = [popup = Ref<PopupLeaderboard>(&popup), throttled](const ActionFailure& failure) {
          // A board not had is asked for again at the next opening.
          PopupManager::Throttle(throttled).canLoad = true;
          if (popup) return popup->ShowMissing(failure);
          ShowFailure(failure);
        }});
    if (start == ActionStart::Started) throttle.Stamp();
    askedAs[ToInt(throttled)] = Online().account.loggedInAs;
    return;
  }
  popup.keptBoard.Raise(tab, Online::Picks().LoadMegaRank && isPvpFamily, forced);
}

}  // namespace korvane
