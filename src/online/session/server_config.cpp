// Takes the configuration that the server pushes.
#include "engine/base/number_text.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/login.h"
#include "online/state/online_state.h"
#include "services/platform.h"

namespace korvane {
namespace {

using services::Platform;
using Config = SCVersionConfig;

// Ties a feature's name, as the server spells it, to the three members of the message that hold
// its outcome, so that one loop can fill them all.
struct Feature {
  std::string_view name;
  float Config::* lowestVersion;
  bool Config::* isAllowed;
  bool Config::* isMaintained;
};

constexpr Feature kFeatures[] = {
    {"tournament", &Config::tournament, &Config::canTournament, &Config::isMaintainTournament},
    {"mail", &Config::mail, &Config::canMail, &Config::isMaintainMail},
    {"pvp", &Config::pvp, &Config::canPVP, &Config::isMaintainPVP},
    {"extra", &Config::extra, &Config::canExtra, &Config::isMaintainExtra},
    {"start", &Config::start, &Config::canStart, &Config::isMaintainStart},
    {"rank", &Config::rank, &Config::canRank, &Config::isMaintainRank},
    {"clan", &Config::clan, &Config::canClan, &Config::isMaintainClan},
    {"randomCardShop", &Config::randomCardShop, &Config::canRandomCardShop,
     &Config::isMaintainRandomCardShop},
    {"pvp2v2", &Config::pvp2v2, &Config::canPVP2v2, &Config::isMaintainPVP2v2},
    {"chatWorld", &Config::chatWorld, &Config::canChatWorld, &Config::isMaintainChatWorld},
    {"clanWar", &Config::clanWar, &Config::canClanWar, &Config::isMaintainClanWar},
    {"newExtra", &Config::newExtra, &Config::canNewExtra, &Config::isMaintainNewExtra},
    {"newEndless", &Config::newEndless, &Config::canNewEndless, &Config::isMaintainNewEndless},
    {"newAssault", &Config::newAssault, &Config::canNewAssault, &Config::isMaintainNewAssault},
};

}  // namespace

// Resolves the entries for this platform and app into the message's own members; others, and names
// without a row in kFeatures, are skipped. With an own version of 2.5, an entry of "2.4" or "2.5"
// allows its feature and "2.6" does not. Where two entries name the same feature, the later one
// wins.
void SCVersionConfig::OnData() {
  const float ownVersion = ParseFloat(Platform::kAppVersion).value();
  for (const VersionConfig& entry : configs) {
    if (entry.os != kServerPlatform || entry.bundle != Platform::kAppIdentifier) continue;
    const Feature* feature = std::ranges::find(kFeatures, entry.at, &Feature::name);
    if (feature == std::end(kFeatures)) continue;
    // A version that does not parse counts as 0, which sets no lower bound on the game's version.
    const float lowestVersion = ParseFloat(entry.version).value_or(0);
    this->*feature->lowestVersion = lowestVersion;
    this->*feature->isAllowed = lowestVersion <= ownVersion;
    this->*feature->isMaintained = entry.type != 0;
  }
  // Comes after the loop, so that the configuration handed over has its flags resolved.
  CachePvp::SetSCVersionConfig(*this);
}

void SCClientConfig::OnData() {
  if (Login::ReportFailure(*this, "SCClientConfig -----")) return;
  // Only 1 has an effect: another value does not switch debugging off again.
  if (isDebug == 1) Login::SwitchDebugOn();
  Online::Edit().account.offerWall = ironsrcOfferWall;
  Online::Edit().account.crossPromotionOfferWall = crossPromotionOfferWall;
  // The season's end is told before the signal, so that its listeners find the new one.
  Online::Edit().config.TellSeasonEnd(pvpSessionEndTime);
  Online().config.changed.Raise();
  // A text of one character or none counts as no address. The default is written into the message
  // itself, so both the address set next and the whole configuration set last carry it.
  if (assetBundleUrl.size() <= 1) assetBundleUrl = ASSET_BUNDLE_URL_DEFAULT;
  CachePvp::SetAssetBundleUrl(assetBundleUrl);
  CachePvp::SetListGoldBet(listGoldBet);
  CachePvp::SetListGoldBet2vs2(listGoldBet2vs2);
  CachePvp::SetSCClientConfig(*this);
}

}  // namespace korvane
