/*
 * Opens the connection to the game server and turns the socket's changes into the online state
 * that screens read. OnStarted runs Connect, which leaves NetManager a callback that fills the
 * handshake query and subscribes OnChange, then starts the connection. A connection alone does not
 * mark the account as online here: OnChange only ever clears isConnectServer, and the login that
 * follows is the server's to open.
 */
#include "online/session/qv_net_main.h"

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/content/schema.h"
#include "engine/net/socket_io_client.h"
#include "engine/scene/run.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "online/cache_pvp.h"
#include "online/protocol/service_messages.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "services/platform.h"

namespace korvane {
namespace {

using Change = SocketIoClient::Change;
using services::Platform;

void SetHandshakeQuery(SocketIoClient& socket) {
  socket.SetQuery("version", Platform::kAppVersion);
  socket.SetQuery("platform", kServerPlatform);
  socket.SetQuery(kLanguageQuery, LanguageForServer(Localization::Language()));
  socket.SetQuery("timezone", std::to_string(Calendar::UtcOffset().Hours()));
  socket.SetQuery("language", Platform::Get().SystemLanguage());
  socket.SetQuery("coop_pvp_version", std::to_string(PvpUtil::PVP_2V2_VERSION));
  socket.SetQuery("pvp_version", std::to_string(PvpUtil::PVP_VERSION));
  socket.SetQuery("android_package_vip_key", Platform::kAppIdentifier);
  // A game without an account leaves the code out altogether rather than sending an empty one.
  if (!CachePvp::Code().empty()) socket.SetQuery("code", CachePvp::Code());
}

// Nothing is sent on connecting: it is the server that opens the login.
void OnChange(SocketIoClient& socket, Change change) {
  switch (change) {
    case Change::Connected:
      Log::Debug("Connected");
      NetManager::Instance().BeginConnection();
      socket.SetQuery("session", socket.Id());
      Online::Picks().isShowPopupVideo = false;
      return;
    case Change::Disconnected:
      // Both flags fall before any signal is raised, so that a listener that reads the account
      // already finds it offline.
      Online::Edit().account.isConnectServer = false;
      Online::Edit().account.homeReported = false;
      Online().account.changed.Raise();
      Log::Debug("Disconnected");
      return Online().account.session.connectionChanged.Raise();
    case Change::Reconnected:
      Log::Debug("Reconnected");
      NetManager::Instance().BeginConnection();
      // Its listeners check IsOnline again.
      return Online().account.session.connectionChanged.Raise();
    case Change::Failed:
      return Log::Debug("OnError");
    case Change::Reconnecting:
      return Log::Debug("Reconnecting");
  }
}

}  // namespace

void QvNetMain::Describe(Schema<QvNetMain>& s) {
  s.Base<Component>().Fields(FIELD(uri));
}
REGISTER_COMPONENT(QvNetMain);

void QvNetMain::OnCreated() {
  object->KeepAcrossScenes();
}

void QvNetMain::OnStarted() {
  StartRoutine(Connect());
}

Routine QvNetMain::Connect() {
  co_await NextFrame();
  if (!Run::Options().serverUrl.empty()) uri = Run::Options().serverUrl;
  // A player's report, which carries errors alone, says which server the game asked.
  Log::Error("uri: {}", uri);
  // Set before Start, so that it is in place when the connection begins. The inner handler keeps a
  // reference to the socket, not a copy, so it must not be called once that socket is gone.
  NetManager::Instance().OnStartListening = [](SocketIoClient& socket) {
    SetHandshakeQuery(socket);
    socket.OnChange([&socket](Change change) { OnChange(socket, change); });
  };
  NetManager::Instance().Start(uri);
  Log::Debug("<color=#00ff00>StartURL:{}</color>", uri);
}

// Compares the parsed numbers, not the spelling; an empty list gives false.
bool QvNetMain::IsExists(int number, const std::vector<std::string>& texts) {
  return std::ranges::any_of(texts, [&](const std::string& text) { return ParseInt(text) == number; });
}

}  // namespace korvane
