/*
 * Passes advert requests from the game to the functions that FillWith stored in one shared set.
 * Every function is tested before its call, because the set starts empty and may be filled in
 * part. A refused video leads to a notice for the player, while a refused interstitial leaves only
 * a log line.
 */
#include "core/adverts/video_offer.h"

#include "core/popups_by_name.h"
#include "engine/base/log.h"
#include "engine/text/localization.h"

namespace korvane {
namespace {

USES_ASSETS("term", "notifi_ads_not_available");

// Created on first use, so another file's static initialiser can fill it whatever the order in
// which files are initialised.
AdvertShows::Operations& Filled() {
  static AdvertShows::Operations operations;
  return operations;
}

}  // namespace

bool VideoOffer::IsAvailable() {
  return Filled().isVideoReady && Filled().isVideoReady();
}

bool VideoOffer::TryShow() const {
  // Both functions are needed: a ready video with no way to show it counts as a refusal.
  if (!IsAvailable() || !Filled().showVideo) return false;
  Filled().showVideo(*this);
  return true;
}

bool VideoOffer::ShowOrExplain(float toastSeconds) const {
  if (TryShow()) return true;
  if (Filled().askVideo) Filled().askVideo(placement);
  PopupsByName::Notify(Localize("notifi_ads_not_available"), false, toastSeconds);
  return false;
}

void AdvertShows::ShowInterstitial(LocationClickInterstitial placement) {
  if (Filled().showInterstitial)
    Filled().showInterstitial(placement);
  else
    Log::Info("No advert manager shows the interstitial {}", EnumName(placement));
}

bool AdvertShows::FillWith(Operations operations) {
  Filled() = std::move(operations);
  return true;
}

}  // namespace korvane
