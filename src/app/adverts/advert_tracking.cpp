/*
 * Builds an attribution event's name from a fixed prefix and the lower-cased advert type: "VIDEO"
 * opened gives "af_ad_opened_video", while the af_type parameter keeps the type as it was passed.
 */
#include "app/adverts/advert_tracking.h"

#include "engine/text/utf8.h"
#include "services/attribution.h"

namespace korvane {
namespace {

void Track(const std::string& eventPrefix, const std::string& adType) {
  services::Attribution::Get().TrackEvent(eventPrefix + engine::Utf8Lower(adType), {{"af_type", adType}});
}

}  // namespace

void AdsAppsFlyerOpenEventTracking(const std::string& adType) {
  Track("af_ad_opened_", adType);
}

void AdsAppsFlyerCompleteEventTracking(const std::string& adType) {
  Track("af_ad_complete_", adType);
}

}  // namespace korvane
