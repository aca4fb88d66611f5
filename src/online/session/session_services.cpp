// The answers of the session's small services.
#include <cmath>

#include "core/analytics/firebase_log_tessar.h"
#include "core/constant.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/text/utf8.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"

namespace korvane {

std::string LanguageForServer(std::string_view language) {
  return Utf8Upper(SpriteNameConst::GetLanguageFlagCode(language));
}

void TellServerLanguage(std::string_view language) {
  const std::string flag = LanguageForServer(language);
  NetManager::Instance().SetQuery(kLanguageQuery, flag);
  CSChangeLanguage(flag).Send();
}

void SCGetSystemDate::OnData() {
  if (status == SUCCESS) Online().account.session.systemDate.Raise(*this);
}

// A factor of a campaign level's enemies' hit points that leaves them some: one for another level would
// store a value for every number that the server names.
void SCLevelModify::OnData() {
  const float factor = static_cast<float>(coeff);
  const bool isCampaignLevel = level >= 1 && level <= GameContext::TOTAL_LEVEL;
  if (!isCampaignLevel || !std::isfinite(factor) || factor <= 0) {
    return Log::Warning("Dropped a factor of {} for level {}", coeff, level);
  }
  CacheGame::SetValueLevelModifiServer(level, factor);
}

void SCLogFirebase::OnData() {
  FirebaseLogTessar::LogOtherEvent(keyLog);
}

void SCNetworkProblem::OnData() {
  Log::Debug("SCNetworkProblem");
}

void SCFcmTopic::OnData() {
  Log::Debug("{}", message);
}

void SCPong::OnData() {
  Log::Debug("SCPong: {}", message);
}

}  // namespace korvane
