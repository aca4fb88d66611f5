// Adverts as the screens and the battle ask for them: a full-screen one between levels, and a video that a
// player watches for a reward. The advert manager, in the layer above, fills them in at load; before that
// (or without it) no video is ready and nothing shows.
//
//   VideoOffer{.placement = LocationClickVideo::Video_Revival, .owner = this,
//              .onRewarded = [this] { Revive(); }}.ShowOrExplain();
#pragma once

#include <functional>

#include "core/prelude.h"

namespace korvane {

// The server's advert log knows them by name.
NAMED_ENUM(LocationClickInterstitial, Test, Inter_Btn_RetryWin, Inter_Btn_NextWin, Inter_Btn_RetryRevival,
           Inter_Btn_RetryLose, Inter_Btn_RetryPause, Inter_Btn_InterstitialSever);
NAMED_ENUM(LocationClickVideo, Test, Video_Top_Gold, Video_Top_Gem, Video_Top_Card, Video_Top_Energy,
           Video_Top_Random, Video_LuckyWheel, Video_X2GoldWin, Video_X2GoldLose, Video_Server_Push,
           Video_RandomEndgame, Video_Revival, Video_LuckyBox, Video_30DaysLogin);

// A reward for watching a video, as every screen offers it.
struct VideoOffer {
  static bool IsAvailable();

  // False, with nothing done, while no video is ready.
  bool TryShow() const;
  // The same, but a video that is not ready is asked for all the same, so that the advert log counts the
  // attempt (it pays nothing), and the player is told why for that many seconds.
  bool ShowOrExplain(float toastSeconds = kToastSeconds) const;

  static constexpr float kToastSeconds = 1.31f;

  LocationClickVideo placement = LocationClickVideo::Test;
  // Of both callbacks. A reward that must be paid even if its screen has gone keeps kNoOwner.
  Owner owner = kNoOwner;
  // Only for a video that was watched to its end.
  std::function<void()> onRewarded = {};
  // After every video.
  std::function<void()> onClosed = {};
};

class AdvertShows {
 public:
  struct Operations {
    std::function<bool()> isVideoReady;
    // Only while a video is ready.
    std::function<void(const VideoOffer&)> showVideo;
    // With no video ready: logs the attempt, and shows nothing.
    std::function<void(LocationClickVideo)> askVideo;
    std::function<void(LocationClickInterstitial)> showInterstitial;
  };

  // Silently does nothing when the player is to be spared.
  static void ShowInterstitial(LocationClickInterstitial placement);

  // Call it once, at load: static const bool shows = AdvertShows::FillWith(...).
  static bool FillWith(Operations operations);
};

}  // namespace korvane
