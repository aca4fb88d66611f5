/*
 * Turns the advert service's text about its networks into records that callers can search. Each
 * request fetches the text anew and cuts it into triples, and the constructor derives the network
 * and the availability from them. Nothing is kept between calls, so an answer is a snapshot.
 */
#include "core/adverts/mediation_info.h"

#include "engine/base/strings.h"
#include "services/adverts.h"

namespace korvane {
namespace {

MediationAdsNetwork NetworkOf(std::string_view name) {
  using enum MediationAdsNetwork;
  // This network goes by another word in the names, so the loop below, which looks for the enum's
  // own names, leaves it out.
  if (Contains(name, "Supersonic")) return IronSource;
  for (const MediationAdsNetwork network : {AdMob, Facebook, Desktop, Vungle}) {
    if (Contains(name, EnumName(network))) return network;
  }
  return Other;
}

}  // namespace

// Members are initialised in the order the struct declares them, so Mediation reads the name
// before Name moves it away.
AdsInformation::AdsInformation(std::string name, std::string_view state, std::string id)
    : Mediation(NetworkOf(name)), Name(std::move(name)), Available(state == "1"), Id(std::move(id)) {}

std::string AdsInformation::ToString() const {
  return fmt::format("{};{};{};{}", Name, Available ? "True" : "False", Id, EnumName(Mediation));
}

std::string MediationInfo::GetAdsInformationString() {
  return services::Adverts::Get().DescribeNetworks();
}

std::vector<AdsInformation> MediationInfo::GetAdsInformation() {
  std::vector<std::string> pieces = Split(GetAdsInformationString(), ';');
  std::erase(pieces, "");
  std::vector<AdsInformation> entries;
  // An incomplete triple at the end is dropped: with 5 pieces, i = 0 passes and i = 3 fails, as 3
  // + 2 is not below 5.
  for (size_t i = 0; i + 2 < pieces.size(); i += 3)
    entries.emplace_back(pieces[i], pieces[i + 1], pieces[i + 2]);
  return entries;
}

std::optional<AdsInformation> MediationInfo::GetAvailableAdsInformation() {
  for (const AdsInformation& entry : GetAdsInformation()) {
    if (entry.Available) return entry;
  }
  return std::nullopt;
}

}  // namespace korvane
