// The one connection to the game server. It sends requests, hands responses to their records' handlers, and
// keeps the important requests that met a closed socket in a file until the next login.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/topic.h"
#include "online/protocol/message.h"
#include "online/session/online_action.h"
#include "online/session/purchases.h"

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
  // Connected, logged in or not yet: so too just after the connection is made again.
  bool IsOpen() const;

  void Send(const CSMessage& request, bool isImportant);
  // Keeps a request on disk until the next login, as an important one that met a closed socket: for one that
  // the server must hear while the game is logged in, and not before.
  void Keep(const CSMessage& request);
  // Sends, once, the requests kept for the login that the server acts on: at a token login before the saved
  // game's upload, so that the server applies each to the save that it held when they were made. The reports
  // that it only stores, and the adverts told offline, wait for SendKeptReports.
  void SendKept();
  // Sends those reports, after the login's own requests: a long offline run keeps some three hundred, past
  // the server's burst, and what came after them waited seconds for its rate, within which a lost connection
  // lost it.
  void SendKeptReports();
  // Online::Send: a request that ends in an answer of `answerEvent` or a failure, once. Offline fails at
  // once.
  ActionStart Act(Owner owner, const CSMessage& request, std::string_view answerEvent,
                  std::function<void(const SCMessage&)> answered,
                  std::function<void(const ActionFailure&)> failed);
  // Whether an action whose request is of the event waits for its answer. A screen that shows a wait listens
  // to `waiting`, which is raised whenever an action starts or ends.
  bool IsWaiting(std::string_view event) const;
  // Whether any action waits for its answer.
  bool IsWaitingAny() const;
  // The events of the requests whose actions wait for their answers, for a log that says what is awaited.
  std::vector<std::string> Awaited() const;
  Topic<> waiting{"Online.Waiting"};
  // Fills in the event's record and runs its handler. A payload that does not fit is dropped.
  static void Receive(std::string_view event, const Value& payload);
  // Sends every purchase whose answer the saved game lacks (Purchases::TakeForResending): after a login, and
  // once a copy from the server has replaced it.
  void SendPurchasesAgain(const std::vector<std::string>* settledBefore = nullptr);
  // Sends each claim that the server told of and the game now awaits (Purchases::Adopt).
  void SendClaimsTold(const std::vector<Purchases::Resend>& claims);
  // A new connection answers nothing that the last one sent, and opens with one session message.
  void BeginConnection();
  // A field of the connections' query that changes as the game runs (the language picked): every later
  // connection names it.
  void SetQuery(const std::string& name, std::string value);

  // Run by Start before the connection opens.
  std::function<void(SocketIoClient&)> OnStartListening;
  // Sees every request, whether it can be sent or not.
  std::function<void(const CSMessage&)> onRequest;
  // For tests: a peer that stands for an open connection. Requests go to onRequest alone.
  void UseTestPeer() { isTestPeerOpen = true; }

 private:
  NetManager();

  void LoadEvents();
  // Includes what earlier runs left in the file.
  std::vector<CSMessage>& ImportantMessages();
  // Counts a request sent as awaiting an answer of the event: a plain one, or the purchase of that id.
  void Await(std::string_view event, const std::string& purchaseId);
  // Whether an answer of the event, naming that purchase or none, was awaited; it is no longer.
  bool TakeUnanswered(std::string_view event, const std::string& purchaseId = "");
  // Sends a request whose answer, of `answerEvent`, is counted as awaited.
  void SendAwaiting(const CSMessage& request, std::string_view answerEvent);
  // Whether a sign-in that may move the connection to another account waits for its answer.
  bool IsSigningIn() const;
  struct PendingAction;
  // Ends the action that the answer answers, after its handler has run: the purchase that it names, or the
  // oldest plain action still waiting on the event. No answer is one that came but could not be read.
  void EndAction(std::string_view event, const SCMessage* answer, const std::string& purchaseId);
  void QueueAdvert(const CSMessage& request);
  static std::vector<CSMessage> ReadFile();
  void WriteToFile();

  std::unique_ptr<SocketIoClient> manager;
  bool isTestPeerOpen = false;
  std::string address;
  // The adverts told while offline, bounded (QueueAdvert).
  std::vector<CSMessage> queueMessages;
  bool hasDroppedAdverts = false;
  // The adverts and reports kept for the login, from SendKept until SendKeptReports.
  std::vector<CSMessage> keptReports;
  std::optional<std::vector<CSMessage>> listMessageImportant;
  // The requests sent and not yet answered under one event: plain ones by count, purchases by their ids,
  // which only their own answers name.
  struct Unanswered {
    int plain = 0;
    std::vector<std::string> purchases;
  };
  std::map<std::string, Unanswered, std::less<>> unanswered;
  // The actions waiting for an answer, by the answer's event, oldest first: the server answers a connection
  // in order.
  std::map<std::string, std::deque<std::shared_ptr<PendingAction>>, std::less<>> actions;
};

}  // namespace korvane
