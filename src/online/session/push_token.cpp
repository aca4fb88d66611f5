// The push token goes to the server once the session is connected, and the analytics learn the player's code.
#include "core/remote/firebase_remote.h"
#include "engine/base/log.h"
#include "online/cache_pvp.h"
#include "online/protocol/service_messages.h"
#include "online/state/online_state.h"
#include "services/analytics.h"

namespace korvane {
namespace {

Routine SendToken(std::string token) {
  co_await Until([] { return Online().account.isConnectServer; });
  CSUpdateFirebaseToken(token).Send();
  services::Analytics::Get().SetUserProperty("code", CachePvp::Code());
  Log::Debug("The push token went to the server");
}

const bool sends = FireBaseRemote::SendTokenWith(&SendToken);

}  // namespace
}  // namespace korvane
