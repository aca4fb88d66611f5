// Tells the attribution service that an advert ("VIDEO", "FULLSCREEN") has been seen, or watched to its end.
#pragma once

#include <string>

namespace korvane {

void AdsAppsFlyerOpenEventTracking(const std::string& adType);
void AdsAppsFlyerCompleteEventTracking(const std::string& adType);

}  // namespace korvane
