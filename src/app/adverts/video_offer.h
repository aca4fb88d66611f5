// A reward for watching a video, as every screen offers it.
//
//   VideoOffer{.placement = LocationClickVideo::Video_Revival, .owner = this,
//              .onRewarded = [this] { Revive(); }}.ShowOrExplain();
#pragma once

#include "app/adverts/qv_ads_manager.h"

namespace korvane {

struct VideoOffer {
  static bool IsAvailable();

  // False, with nothing done, while no video is ready.
  bool TryShow() const;
  // The same, but then tells the player why.
  bool ShowOrExplain() const;

  LocationClickVideo placement = LocationClickVideo::Test;
  // Of both callbacks. A reward that must be paid even if its screen has gone keeps kNoOwner.
  Owner owner = kNoOwner;
  // Only for a video that was watched to its end.
  std::function<void()> onRewarded = {};
  // After every video.
  std::function<void()> onClosed = {};
};

}  // namespace korvane
