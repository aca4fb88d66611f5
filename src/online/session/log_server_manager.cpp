/*
 * Builds one message for each kind of report and sends it marked as important. An advert's reports
 * are tied together by a session id in the account: LogAds makes it, and UpdateLogAds reads it, so
 * LogAds has to come first.
 */
#include "online/session/log_server_manager.h"

#include "core/adverts/mediation_info.h"
#include "engine/text/utf8.h"
#include "online/protocol/log_messages.h"
#include "online/state/online_state.h"
#include "services/platform.h"

namespace korvane {
namespace {

constexpr bool kImportant = true;

// FailAfterPassed becomes "failafterpassed". Level and resource reports use this form, while the
// advert reports keep the names' own case.
template <NamedEnum E>
std::string LowerName(E member) {
  return Utf8Lower(EnumName(member));
}

}  // namespace

void LogServerManager::LogLevel(int level, int maxPassedLevel, LevelDifficulty difficulty, int duration,
                                PassLevelStatus status, std::string where) {
  CSLevelLog{level, maxPassedLevel, LowerName(difficulty), duration, LowerName(status), std::move(where)}
      .Send(kImportant);
}

void LogServerManager::LogResource(FlowType_SourceSink flowType, Why_SourceSink why, Where_SourceSink where,
                                   Currency_SourceSink currency, int amount) {
  CSResourceLog{LowerName(flowType), LowerName(why), LowerName(where), LowerName(currency), amount}.Send(
      kImportant);
}

void LogServerManager::LogAds(AdsType type, std::string adWhere) {
  // Replaces the id of the showing before, so later updates count for this one.
  Online::Edit().account.adLogSessionId = services::NewUniqueId();
  CSAdLog log{
      .sessionId = Online().account.adLogSessionId, .type = EnumName(type), .adWhere = std::move(adWhere)};
  // With no advert available, the report still goes out, without the advert's details.
  if (const std::optional<AdsInformation> advert = MediationInfo::GetAvailableAdsInformation()) {
    log.adId = advert->Id;
    log.adSource = EnumName(advert->Mediation);
    log.adName = advert->Name;
  }
  log.Send(kImportant);
}

void LogServerManager::UpdateLogAds(AdsStatus status) {
  CSUpdateAdLog log{.status = EnumName(status)};
  // Before the first LogAds there is no id, and the message keeps its default.
  if (!Online().account.adLogSessionId.empty()) log.sessionId = Online().account.adLogSessionId;
  log.Send(kImportant);
}

void LogServerManager::LogTimeLoadGame(int64_t milliseconds) {
  CSLoadGameLog{milliseconds}.Send(kImportant);
}

}  // namespace korvane
