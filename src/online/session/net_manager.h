// The one connection to the game server. It sends requests, hands responses to their records' handlers, and
// keeps the important requests that met a closed socket in a file until the next login.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol/message.h"

namespace engine {
class SocketIoClient;
}

namespace korvane {

class NetManager {
 public:
  static NetManager& Instance();
  // Closes the connection.
  static void Destroy();
  ~NetManager();

  void Start(const std::string& uri);
  // The server's address as Start was given it.
  const std::string& Address() const { return address; }
  // Connected and logged in. Screens ask before they offer an online feature.
  bool IsOnline() const;

  void Send(const CSMessage& request, bool isImportant);
  // Fills in the event's record and runs its handler. A payload that does not fit is dropped.
  static void Receive(std::string_view event, const Value& payload);
  // After a token login: sends, once, what has been waiting for it.
  void PushQueue();
  // A new connection answers nothing that the last one sent, and opens with one session message.
  void BeginConnection();

  // Run by Start before the connection opens.
  std::function<void(SocketIoClient&)> OnStartListening;
  // Sees every request, whether it can be sent or not.
  std::function<void(const CSMessage&)> onRequest;

 private:
  NetManager();

  void LoadEvents();
  bool IsOpen() const;
  // Includes what earlier runs left in the file.
  std::vector<CSMessage>& ImportantMessages();
  void Keep(const CSMessage& request);
  bool TakeUnanswered(std::string_view event);
  static std::vector<CSMessage> ReadFile();
  void WriteToFile();

  std::unique_ptr<SocketIoClient> manager;
  std::string address;
  std::vector<CSMessage> queueMessages;
  std::optional<std::vector<CSMessage>> listMessageImportant;
  // The requests sent and not yet answered, by event.
  std::map<std::string, int, std::less<>> unanswered;
};

}  // namespace korvane
