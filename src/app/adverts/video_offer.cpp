/*
 * Shows a rewarded video for a screen, or tells the player that none is ready. TryShow checks
 * first, then replaces both listeners and only then asks for the video, so that no event of it
 * reaches an earlier offer's callbacks.
 */
#include "app/adverts/video_offer.h"

#include "app/popups/popup_manager_orlen.h"
#include "engine/text/localization.h"

namespace korvane {

USES_ASSETS("term", "notifi_ads_not_available");

// False without a manager too, which is why TryShow can use the instance unchecked.
bool VideoOffer::IsAvailable() {
  const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
  return adverts && adverts->isRewardedVideoAvailable();
}

bool VideoOffer::TryShow() const {
  if (!IsAvailable()) return false;
  const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
  adverts->AddRewardedListenner(owner, onRewarded);
  adverts->AddClosedListenner(owner, onClosed);
  adverts->ShowRewardedAds(placement);
  return true;
}

bool VideoOffer::ShowOrExplain() const {
  if (TryShow()) return true;
  PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_ads_not_available"), false);
  return false;
}

}  // namespace korvane
