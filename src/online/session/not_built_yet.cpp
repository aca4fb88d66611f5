// The parts of the session that wait for the saved game.
#include "core/not_built.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/protocol/service_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/session/log_server_manager.h"
#include "online/session/pvp_util.h"

namespace korvane {

// Passes the same label, "online session", to NotBuilt from every message handler and helper here,
// and does no other work. No message field or argument is read and no state is kept in these
// bodies, so they put no order on their callers. The two functions that give a result return 0
// once that call comes back.
void SCUpdatePlayer::OnData() {
  NotBuilt("online session");
}
void SCForceUpdate::OnData() {
  NotBuilt("online session");
}
void SCLocalLevelValue::OnData() {
  NotBuilt("online session");
}
void SCVersionConfig::OnData() {
  NotBuilt("online session");
}
void SCClientConfig::OnData() {
  NotBuilt("online session");
}
void SCGetSystemDate::OnData() {
  NotBuilt("online session");
}
void SCPlayerInfo::OnData() {
  NotBuilt("online session");
}
void SCPong::OnData() {
  NotBuilt("online session");
}
void SCLevelModify::OnData() {
  NotBuilt("online session");
}
void SCNetworkProblem::OnData() {
  NotBuilt("online session");
}
void SCFcmTopic::OnData() {
  NotBuilt("online session");
}
void SCLogFirebase::OnData() {
  NotBuilt("online session");
}
void SCToastMessage::OnData() {
  NotBuilt("online session");
}
void SCSpeaker::OnData() {
  NotBuilt("online session");
}
void SCNotifyMessage::OnData() {
  NotBuilt("online session");
}
// The parameters stay unnamed because nothing reads them; their types must still match the
// declaration.
void PvpUtil::SendUpdatePlayer(std::string_view, std::string_view) {
  NotBuilt("online session");
}
void PvpUtil::OnSetTotalCoin(int, int, Why_SourceSink, Where_SourceSink) {
  NotBuilt("online session");
}
void LogServerManager::LogResource(FlowType_SourceSink, Why_SourceSink, Where_SourceSink, Currency_SourceSink,
                                   int) {
  NotBuilt("online session");
}
int NextSequence() {
  NotBuilt("online session");
  // Reached only if NotBuilt returns. The value is constant: two calls in a row give 0 and 0, so
  // it can't order or tell apart anything.
  return 0;
}
int64_t PvpUtil::LevelValue() {
  NotBuilt("online session");
  // A fixed 0, read from no state, which a caller can't tell from a computed zero.
  return 0;
}

}  // namespace korvane
