/*
 * Checks the ticket that the server sends for the 2v2 relay and passes it to ConnectManager, with
 * the port and the host of the game server's own address. A bad ticket or port leaves the relay as
 * it was.
 */
#include "online/session/relay_messages.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/net/url.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/define_message.h"
#include "online/session/net_manager.h"

namespace korvane {

DEFINE_RESPONSE(SCCoopRelay, COOP_RELAY, FIELD(port), FIELD(ticket));

void SCCoopRelay::OnData() {
  ConnectManager::Ticket parts{};
  if (status != SUCCESS || ticket.size() != 8 * parts.size() || port <= 0 || port > 65535) {
    Log::Debug("co-op: the relay's ticket is not valid");
    return;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    uint32_t part = 0;
    const char* begin = ticket.data() + 8 * i;
    // All eight digits must be read: "0000001g" stops at the seventh and is refused. Parsed
    // unsigned, since "ffffffff" would overflow an int32_t; the cast makes it -1.
    const auto [end, error] = std::from_chars(begin, begin + 8, part, 16);
    if (error != std::errc() || end != begin + 8) {
      Log::Debug("co-op: the relay's ticket is not valid");
      return;
    }
    parts[i] = static_cast<int32_t>(part);
  }
  const std::optional<Url> server = Url::Parse(NetManager::Instance().Address());
  if (!server) return;
  ConnectManager::SetRelay(server->host, port, parts);
}

}  // namespace korvane
