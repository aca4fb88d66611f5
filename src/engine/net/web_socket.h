// One WebSocket connection, plain or over TLS, on a thread of its own. It connects when it is made, and
// once it has closed it stays closed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/url.h"

namespace engine {

class WebSocket {
 public:
  // Called on the socket's thread.
  struct Listener {
    std::function<void(WebSocket& socket, std::string text)> onText;
    // Once, also when the connection never opened.
    std::function<void(std::string reason)> onClosed;
  };

  // A longer message is skipped with a log line.
  static constexpr size_t kLargestMessage = 4 << 20;

  // The schemes "wss" and "https" use TLS, verified everywhere but on loopback.
  WebSocket(const Url& url, Listener listener);
  // Gives what is still to be sent a moment to leave. The listener hears nothing afterwards.
  ~WebSocket();

  // These may be called from any thread.
  void Send(std::string text);
  // The connection closes when nothing arrives for this long.
  void SetSilenceLimit(std::chrono::milliseconds limit);

  class Connection;

 private:
  std::unique_ptr<Connection> connection;
};

}  // namespace engine
