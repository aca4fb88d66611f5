// Which advert networks the build carries, and which of them has an advert now. The advert log reports it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace korvane {

NAMED_ENUM(MediationAdsNetwork, IronSource, AdMob, Facebook, Desktop, Vungle, Other);

struct AdsInformation {
  AdsInformation(std::string name, std::string_view state, std::string id);
  std::string ToString() const;

  MediationAdsNetwork Mediation;
  std::string Name;
  bool Available;
  std::string Id;
};

struct MediationInfo {
  // Triples of name, state and id, all joined by ";".
  static std::string GetAdsInformationString();
  static std::vector<AdsInformation> GetAdsInformation();
  static std::optional<AdsInformation> GetAvailableAdsInformation();
};

}  // namespace korvane
