// The one door to adverts: full-screen ones between levels, for players who have never paid and not too
// often, and videos that a player watches for a reward. Every showing goes into the server's advert log.
// Screens offer a video through VideoOffer.
#pragma once

#include <functional>
#include <string>

#include "core/persistent_singleton.h"
#include "engine/scene/event.h"

namespace services {
enum class AdvertEvent;
}

namespace korvane {

// The server's log knows them by name.
NAMED_ENUM(LocationClickInterstitial, Test, Inter_Btn_RetryWin, Inter_Btn_NextWin, Inter_Btn_RetryRevival,
           Inter_Btn_RetryLose, Inter_Btn_RetryPause, Inter_Btn_InterstitialSever);
NAMED_ENUM(LocationClickVideo, Test, Video_Top_Gold, Video_Top_Gem, Video_Top_Card, Video_Top_Energy,
           Video_Top_Random, Video_LuckyWheel, Video_X2GoldWin, Video_X2GoldLose, Video_Server_Push,
           Video_RandomEndgame, Video_Revival, Video_LuckyBox, Video_30DaysLogin);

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
  Event<> VideoRewardedEvent;
  Event<> VideoClosedEvent;
};

}  // namespace korvane
