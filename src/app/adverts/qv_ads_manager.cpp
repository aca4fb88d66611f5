/*
 * Decides when an advert may show, asks the advert service for it and passes the service's events
 * on to listeners, tracking and the server's log. OnCreated sets the presenter and the listener
 * before it starts the service; events then come back by kind to OnVideoEvent or
 * OnInterstitialEvent. Both ways of showing start the same real-time wait, which keeps
 * interstitials shut until the last such wait ends.
 */
#include "app/adverts/qv_ads_manager.h"

#include <map>

#include "app/adverts/advert_card.h"
#include "app/adverts/advert_tracking.h"
#include "core/analytics/firebase_logger.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/log_server_manager.h"
#include "services/adverts.h"

namespace korvane {
namespace {

using services::AdvertEvent;
using services::AdvertKind;
using services::Adverts;

// Every event that can reach OnVideoEvent needs a name here, since at() throws for a missing key.
const std::map<AdvertEvent, std::string_view> kVideoEventNames = {{AdvertEvent::Opened, "Opened"},
                                                                  {AdvertEvent::Started, "Started"},
                                                                  {AdvertEvent::Clicked, "Clicked"},
                                                                  {AdvertEvent::Rewarded, "Rewarded"},
                                                                  {AdvertEvent::Closed, "Closed"}};

// Draws afresh at each call, so two checks in a row can differ. A ratio of 30 lets the draws from
// 1 to 29 through, and a ratio of 1 or less lets none.
bool PassesRatioDraw() {
  return Random::Range(1, 101) < CachePvp::sCClientConfig().intertitiRatio;
}

// Filled in by a static initializer at load, before a manager exists, so each function looks the
// manager up when it is called.
const bool shows = AdvertShows::FillWith({
    .isVideoReady =
        [] {
          const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
          return adverts && adverts->isRewardedVideoAvailable();
        },
    .showVideo =
        [](const VideoOffer& offer) {
          const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
          adverts->AddRewardedListenner(offer.owner, offer.onRewarded);
          adverts->AddClosedListenner(offer.owner, offer.onClosed);
          adverts->ShowRewardedAds(offer.placement);
        },
    .askVideo =
        [](LocationClickVideo placement) {
          if (const Ref<QvAdsManager> adverts = QvAdsManager::Instance()) adverts->ShowRewardedAds(placement);
        },
    .showInterstitial =
        [](LocationClickInterstitial placement) { QvAdsManager::Instance()->ShowInterstitialAds(placement); },
});

}  // namespace

void QvAdsManager::OnCreated() {
  PersistentSingleton::OnCreated();
  // A second copy stops here, so that it does not take the service's listener from the instance
  // that counts.
  if (!IsInstance()) return;

  Adverts& adverts = Adverts::Get();
  adverts.presenter = &AdvertCard::Present;
  // The listener stays with the service, so it tests its reference and drops events that come once
  // the manager is gone.
  adverts.listener = [self = Ref<QvAdsManager>(this)](AdvertKind kind, AdvertEvent event) {
    if (!self) return;
    if (kind == AdvertKind::RewardedVideo) {
      self->OnVideoEvent(event);
    } else {
      self->OnInterstitialEvent(event);
    }
  };
  adverts.Start(appKey);
  ReLoadloadInter();
}

void QvAdsManager::OnApplicationPause(bool paused) {
  Adverts::Get().SetPaused(paused);
}

// The tests stop at the first that fails, so the draw is made only for a player who passes the
// first two. Loading and showing both ask this, each with its own draw, so an advert loaded on one
// draw may still lose the next.
bool QvAdsManager::IsInterstitialDue() const {
  return CacheGame::GetMaxLevel3Difficult() > levelStartShowInter && CacheGame::GetUsedInapp() != 1 &&
         PassesRatioDraw() && readyShowInterAgain;
}

void QvAdsManager::ReLoadloadInter() {
  if (!Adverts::Get().IsReady(AdvertKind::Interstitial) && IsInterstitialDue())
    Adverts::Get().LoadInterstitial();
}

void QvAdsManager::ShowInterstitialAds(LocationClickInterstitial placement) {
  if (CachePvp::myVipPoint() > 0 || !IsInterstitialDue()) return;
  Adverts& adverts = Adverts::Get();
  if (!adverts.IsReady(AdvertKind::Interstitial)) {
    // This request shows nothing; the advert it loads serves a later one.
    adverts.LoadInterstitial();
    return;
  }
  // The wait counts from the showing, not from the close, so the time spent watching is part of
  // it.
  StartRoutine(WaitForShowInterAgain());
  adverts.Show(AdvertKind::Interstitial);
  LogServerManager::LogAds(AdsType::Interstitial, std::string(EnumName(placement)));
}

bool QvAdsManager::isRewardedVideoAvailable() const {
  return Adverts::Get().IsReady(AdvertKind::RewardedVideo);
}

void QvAdsManager::AddRewardedListenner(Owner owner, std::function<void()> listener) {
  // Cleared even when the new listener is empty, so that an earlier offer's callback cannot fire
  // for this video.
  VideoRewardedEvent.Clear();
  if (listener) VideoRewardedEvent.Add(owner, std::move(listener));
}

void QvAdsManager::AddClosedListenner(Owner owner, std::function<void()> listener) {
  VideoClosedEvent.Clear();
  if (listener) VideoClosedEvent.Add(owner, std::move(listener));
}

// Does not test whether a video is ready; VideoOffer::TryShow does that first. Listeners must be
// in place by now, as the events of this showing go to whatever the two lists hold.
void QvAdsManager::ShowRewardedAds(LocationClickVideo placement) {
  // As error lines, so that a player's report, which keeps only those, tells which video was asked for.
  Log::Error("========AdsType.RewardedVideo");
  Log::Error("{}", EnumName(AdsType::RewardedVideo));
  Log::Error("========locationShowRewarded");
  Log::Error("{}", EnumName(placement));
  LogServerManager::LogAds(AdsType::RewardedVideo, std::string(EnumName(placement)));
  KorvaneFirebaseLogger::Watch20AdsPerDay();
  Adverts::Get().Show(AdvertKind::RewardedVideo);
  StartRoutine(WaitForShowInterAgain());
}

// Several may run at once, as a video's within an interstitial's: the gate opens when the last of them ends,
// so that no interstitial follows any advert within its wait.
Routine QvAdsManager::WaitForShowInterAgain() {
  const float seconds = static_cast<float>(CachePvp::sCClientConfig().intertitialCountDown);
  readyShowInterAgain = false;
  // Keeps the later end: with waits of 30 seconds begun at 100 and 110, the end moves from 130 to
  // 140.
  coolDownEnd = std::max(coolDownEnd, Time::Now(TimeKind::Real) + seconds);
  co_await RealSeconds(seconds);
  // The wait that wakes at 130 finds 140 still ahead and leaves the gate shut; the one that wakes
  // at 140 opens it. Without the tolerance, a last wait that woke a hair early would leave it
  // shut.
  if (Time::Now(TimeKind::Real) + Time::kTolerance >= coolDownEnd) readyShowInterAgain = true;
}

void QvAdsManager::OnVideoEvent(AdvertEvent event) {
  Log::Debug("RewardedVideoAd{}Event.", kVideoEventNames.at(event));
  if (event == AdvertEvent::Opened) {
    LogServerManager::UpdateLogAds(AdsStatus::Open);
  } else if (event == AdvertEvent::Rewarded) {
    VideoRewardedEvent.Raise();
    LogServerManager::UpdateLogAds(AdsStatus::Success);
    AdsAppsFlyerCompleteEventTracking("VIDEO");
  } else if (event == AdvertEvent::Closed) {
    // Tracked at the close; Opened itself only updates the server's log.
    AdsAppsFlyerOpenEventTracking("VIDEO");
    VideoClosedEvent.Raise();
    // The server expects this at every close, after a success too.
    LogServerManager::UpdateLogAds(AdsStatus::Fail);
  }
}

void QvAdsManager::OnInterstitialEvent(AdvertEvent event) {
  if (event != AdvertEvent::Closed) return;
  // Loads nothing while the wait since the showing still runs, as IsInterstitialDue is false until
  // then. ShowInterstitialAds then starts the load itself.
  ReLoadloadInter();
  AdsAppsFlyerOpenEventTracking("FULLSCREEN");
}

void QvAdsManager::Describe(Schema<QvAdsManager>& s) {
  s.Base<Component>().Fields(FIELD(appKey), FIELD(levelStartShowInter));
  s.Operations(OP(ShowInterstitialAds), OP(ShowRewardedAds));
}
REGISTER_COMPONENT(QvAdsManager);

}  // namespace korvane
