// The one door to adverts: full-screen ones between levels, for players who have never paid and not too
// often, and videos that a player watches for a reward. Every showing goes into the server's advert log.
// Screens and the battle reach it through VideoOffer and AdvertShows, which it fills in at load.
#pragma once

#include <functional>
#include <string>

#include "core/adverts/video_offer.h"
#include "core/persistent_singleton.h"
#include "engine/scene/event.h"

namespace services {
enum class AdvertEvent;
}

namespace korvane {

class QvAdsManager : public PersistentSingleton<QvAdsManager> {
 public:
  // Silently does nothing when the player is to be spared.
  void ShowInterstitialAds(LocationClickInterstitial placement);

  bool isRewardedVideoAvailable() const;
  // Each replaces the listener before it.
  void AddRewardedListenner(Owner owner, std::function<void()> listener);
  void AddClosedListenner(Owner owner, std::function<void()> listener);
  void ShowRewardedAds(LocationClickVideo placement);

  void OnCreated() override;
  void OnApplicationPause(bool paused) override;
  static void Describe(Schema<QvAdsManager>& s);

 private:
  bool IsInterstitialDue() const;
  void ReLoadloadInter();
  Routine WaitForShowInterAgain();
  void OnVideoEvent(services::AdvertEvent event);
  void OnInterstitialEvent(services::AdvertEvent event);

  // What the advert network knows this game by. A desktop needs none.
  std::string appKey;
  // Interstitials begin above this level.
  int levelStartShowInter = 3;

  bool readyShowInterAgain = true;
  // When the last wait after an advert ends, in real time.
  double coolDownEnd = 0;
  Event<> VideoRewardedEvent;
  Event<> VideoClosedEvent;
};

}  // namespace korvane
