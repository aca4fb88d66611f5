// A Socket.IO client (protocol 5 on Engine.IO 4) over WebSocket alone. It answers the server's heartbeats
// and reconnects by itself, waiting longer after each failure. Every callback runs on the main thread at the
// start of a frame, and one that throws loses only its own message.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/strings.h"
#include "engine/base/value.h"
#include "engine/net/network.h"
#include "engine/net/url.h"

namespace engine {

class SocketIoClient final : private NetworkChannel {
 public:
  enum class Change {
    Connected,
    Disconnected,  // after a Connected
    Reconnected,   // follows the Connected of every attempt but the first
    Failed,        // an attempt did not get through
    Reconnecting,  // another attempt begins
  };

  // The address is ws, wss, http or https; without a path, "/socket.io/" is meant.
  explicit SocketIoClient(std::string address);
  ~SocketIoClient() override;

  // Takes effect at the next attempt. A name that is set again moves to the end.
  void SetQuery(const std::string& name, std::string value);
  void OnChange(std::function<void(Change)> handler);
  // The handler gets the event's first argument. Neither kind of handler may destroy the client.
  void On(std::string event, std::function<void(const Value&)> handler);

  // Does nothing without a network.
  void Open();
  bool IsOpen() const { return isOpen; }
  // The server's name for the latest connection.
  const std::string& Id() const { return id; }
  // Dropped unless the socket is open.
  void Emit(const std::string& event, const Value& payload);

  // For a tool that plays a hostile server: sees every event that arrives, and returns the events that are
  // handled in its place, in order. One for the process; an empty one ends it.
  using Arrival = std::pair<std::string, Value>;
  static void Intercept(std::function<std::vector<Arrival>(Arrival)> interception);

 private:
  class Link;

  void Deliver() override;
  bool Settle(Deadline deadline) override;
  void ExpectTraffic() override;

  void Connect();
  void HandlePacket(std::string_view packet);
  void HandleConnected(std::string_view json);
  void HandleEvent(std::string_view json);
  void Dispatch(const std::string& event, const Value& payload);
  void HandleClosed(const std::string& reason);
  void Announce(Change change);

  std::string address;
  std::vector<std::pair<std::string, std::string>> query;
  std::function<void(Change)> changeHandler;
  StringMap<std::function<void(const Value&)>> eventHandlers;

  std::unique_ptr<Link> link;
  std::string id;
  bool isOpen = false;
  bool hasUnsettledTraffic = false;
  bool tellsClock = false;  // once settled (Settle)
  int retries = 0;          // since the last connection
  int framesToRetry = 0;
};

}  // namespace engine
