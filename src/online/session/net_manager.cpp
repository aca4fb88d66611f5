#include "online/session/net_manager.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/net/socket_io_client.h"
#include "engine/scene/timers.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"
#include "online/cache_pvp.h"
#include "online/protocol/events.h"
#include "online/protocol/match_messages.h"
#include "online/session/purchases.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {

// Declared with the records, which the connection stands on.
void CSMessage::Send(bool isImportant) const {
  NetManager::Instance().Send(*this, isImportant);
}

namespace {

constexpr char kImportantMessageFile[] = "ImportantMessage";
// Beyond this many waiting requests, a quarter goes at once, so that the file is rewritten rarely.
constexpr size_t kMostImportantMessages = 256;
// The reports that the server only stores go first, the oldest of them, and the requests that it acts on (an
// opening of golden chests that counts for the clan, with its price; a notice's answer) only where too few
// of those wait: each level flown offline reports itself and what it paid, and a long run of them pushed out
// what had been earned before it.
constexpr std::string_view kReportsOnly[] = {Events::LEVEL_LOG, Events::RESOURCE_LOG, Events::AD_LOG,
                                             Events::UPDATE_AD_LOG, Events::LOAD_GAME_LOG};
bool IsReportOnly(const CSMessage& request) {
  return std::ranges::find(kReportsOnly, request.GetEvent()) != std::end(kReportsOnly);
}
// Adverts told offline wait for the next login, the newest of these: the server keeps only an account's
// newest reports, and each that waits spends the player's rate there ahead of what follows it.
constexpr size_t kMostQueuedAdverts = 64;
constexpr char kSentColor[] = "#0092cc";
constexpr char kReceivedColor[] = "#cc3333";
constexpr std::string_view kSecretKeys[] = {"token",    "facebookToken", "appCenterToken", "fcmToken",
                                            "deviceId", "password",      "socialToken"};

std::unique_ptr<NetManager> instance;

void MaskSecrets(Value& fields) {
  if (fields.IsList()) std::ranges::for_each(fields.Items(), MaskSecrets);
  if (!fields.IsMap()) return;
  for (auto& [key, value] : fields.Members()) {
    if (std::ranges::count(kSecretKeys, key) > 0) value = "***";
    MaskSecrets(value);
  }
}

// A message is written out only for a debug log that someone reads: a fight sends and hears many a second.
bool IsLogged() {
  return Log::IsHeard(Log::Level::Debug);
}

void LogRecord(std::string_view color, const std::string& className, Value fields) {
  MaskSecrets(fields);
  for (const std::string& line : {Calendar::Now().Format(), className, WriteJson(fields)})
    Log::Debug("<color={}>{}</color>", color, line);
}

// The id of the purchase that a request or an answer names; empty where it names none.
std::string PurchaseIdOf(const Value& fields) {
  const Value* id = fields.Find("purchaseId");
  return id && id->IsText() ? id->AsText() : std::string();
}

// The requests that the server answers with nothing, by their event and the value of the field that makes
// them so: counted as awaited, one would have the next answer of its event taken for its own, and the next
// action of that event would wait behind an answer that never comes until its time ran out.
struct UnansweredKind {
  std::string_view event;
  std::string_view field;
  int value;
};
constexpr UnansweredKind kUnansweredKinds[] = {
    // Only the inviter hears of a declined duel.
    {Events::PVP_INVITE_CONFIRM, "confirm", CSPvPConfirm::DENIED},
};

bool IsAnswered(const CSMessage& request) {
  return std::ranges::none_of(kUnansweredKinds, [&request](const UnansweredKind& kind) {
    const Value* value = request.fields.Find(kind.field);
    return request.GetEvent() == kind.event && value && *value == Value(kind.value);
  });
}

bool Decode(const ClassInfo& type, void* record, const Value& payload) {
  Reader reader{Reader::Format::Json};
  try {
    type.Read(record, payload, reader);
    return true;
  } catch (const ContentError&) {
    // The error may quote a token.
    return false;
  }
}

}  // namespace

ON_RUN_END {
  NetManager::Destroy();
}

NetManager::NetManager() = default;
NetManager::~NetManager() = default;

NetManager& NetManager::Instance() {
  if (!instance) instance.reset(new NetManager());
  return *instance;
}

void NetManager::Destroy() {
  instance.reset();
}

void NetManager::Start(const std::string& uri) {
  address = uri;
  manager = std::make_unique<SocketIoClient>(uri);
  if (OnStartListening) OnStartListening(*manager);
  LoadEvents();
  manager->Open();
}

void NetManager::LoadEvents() {
  for (const ResponseType& type : ResponseType::All())
    manager->On(type.event, [event = type.event](const Value& payload) { Receive(event, payload); });
}

bool NetManager::IsOpen() const {
  return isTestPeerOpen || (manager && manager->IsOpen());
}

bool NetManager::IsOnline() const {
  return IsOpen() && Online().account.isConnectServer;
}

struct NetManager::PendingAction {
  Owner owner;
  std::string requestEvent;
  std::function<void(const SCMessage&)> answered;
  std::function<void(const ActionFailure&)> failed;
  // A purchase's id, which its answer names; empty for a plain request.
  std::string purchaseId;
  Subscription timeout;
  // Answers of the same event to plain requests sent before it, which come first; none for a purchase.
  int answersAhead = 0;
  bool isOver = false;

  bool IsWaiting() const { return !isOver && !owner.IsGone(); }

  void Fail(const ActionFailure& failure) {
    End();
    if (failed) failed(failure);
  }

  void End() {
    isOver = true;
    timeout.Cancel();
    NetManager::Instance().waiting.Raise();
  }
};

bool NetManager::IsWaiting(std::string_view event) const {
  return std::ranges::any_of(actions, [event](const auto& entry) {
    return std::ranges::any_of(entry.second, [event](const std::shared_ptr<PendingAction>& action) {
      return action->requestEvent == event && action->IsWaiting();
    });
  });
}

bool NetManager::IsWaitingAny() const {
  return std::ranges::any_of(actions, [](const auto& entry) {
    return std::ranges::any_of(
        entry.second, [](const std::shared_ptr<PendingAction>& action) { return action->IsWaiting(); });
  });
}

std::vector<std::string> NetManager::Awaited() const {
  std::vector<std::string> events;
  for (const auto& [answerEvent, queue] : actions) {
    for (const std::shared_ptr<PendingAction>& action : queue)
      if (action->IsWaiting()) events.push_back(action->requestEvent);
  }
  return events;
}

ActionStart NetManager::Act(Owner owner, const CSMessage& request, std::string_view answerEvent,
                            std::function<void(const SCMessage&)> answered,
                            std::function<void(const ActionFailure&)> failed) {
  auto action =
      std::make_shared<PendingAction>(owner, request.GetEvent(), std::move(answered), std::move(failed));
  // A purchase is for the account logged in, and the server would charge the one that a sign-in moves the
  // connection to: it would stay awaited for this one, and be charged again after this one's next login.
  const bool isForNoKnownAccount = Purchases::IsPurchase(request) && IsSigningIn();
  if (!IsOnline() || isForNoKnownAccount) {
    action->Fail({.kind = ActionFailure::Kind::Offline});
    return ActionStart::Offline;
  }
  action->timeout = AfterSeconds(
      owner, Online::kAnswerSeconds,
      [weak = std::weak_ptr(action)] {
        if (const auto waiting = weak.lock(); waiting && waiting->IsWaiting())
          waiting->Fail({.kind = ActionFailure::Kind::TimedOut});
      },
      TimeKind::Real);
  // Named only as it leaves: a purchase tapped offline would take the place of one whose answer is to come.
  CSMessage sent = request;
  if (Purchases::IsPurchase(sent)) Purchases::Name(sent, answerEvent);
  action->purchaseId = PurchaseIdOf(sent.fields);
  std::deque<std::shared_ptr<PendingAction>>& queue = actions[std::string(answerEvent)];
  if (action->purchaseId.empty()) {
    const auto asked = unanswered.find(answerEvent);
    const int askedBefore = asked == unanswered.end() ? 0 : asked->second.plain;
    const auto plainAhead = std::ranges::count(queue, std::string(), &PendingAction::purchaseId);
    action->answersAhead = std::max(0, askedBefore - static_cast<int>(plainAhead));
  }
  queue.push_back(action);
  SendAwaiting(sent, answerEvent);
  waiting.Raise();
  return ActionStart::Started;
}

void NetManager::SendAwaiting(const CSMessage& request, std::string_view answerEvent) {
  Send(request, false);
  // A request that the server answers under another event waits for that event.
  if (answerEvent != request.GetEvent()) {
    const std::string purchaseId = PurchaseIdOf(request.fields);
    TakeUnanswered(request.GetEvent(), purchaseId);
    Await(answerEvent, purchaseId);
  }
}

bool NetManager::IsSigningIn() const {
  // A social sign-in's question too: its answer may take the saved game of the account that holds the
  // identity.
  static constexpr std::string_view kSignIns[] = {Events::GET_TOKEN, Events::VALIDATE_TOKEN,
                                                  Events::VALIDATE_FACEBOOK_ID, Events::FACEBOOK_CONNECT};
  return std::ranges::any_of(kSignIns, [this](std::string_view event) { return unanswered.contains(event); });
}

void NetManager::Await(std::string_view event, const std::string& purchaseId) {
  Unanswered& asked = unanswered[std::string(event)];
  if (purchaseId.empty()) {
    ++asked.plain;
  } else {
    asked.purchases.push_back(purchaseId);
  }
}

void NetManager::EndAction(std::string_view event, const SCMessage* answer, const std::string& purchaseId) {
  const auto found = actions.find(event);
  if (found == actions.end()) return;
  std::deque<std::shared_ptr<PendingAction>>& waiting = found->second;
  const auto own = std::ranges::find(waiting, purchaseId, &PendingAction::purchaseId);
  if (own == waiting.end()) return;
  if ((*own)->answersAhead > 0) {
    for (const std::shared_ptr<PendingAction>& action : waiting)
      if (action->purchaseId.empty()) --action->answersAhead;
    return;
  }
  // An action that timed out still takes its own answer, late, so that the next one gets the next.
  const std::shared_ptr<PendingAction> action = *own;
  waiting.erase(own);
  if (waiting.empty()) actions.erase(found);
  if (!action->IsWaiting()) return;
  // An answer that could not be read tells nothing of what the server did, as one that never came.
  if (!answer) return action->Fail({.kind = ActionFailure::Kind::TimedOut});
  if (answer->status != SCMessage::SUCCESS)
    return action->Fail(
        {.kind = ActionFailure::Kind::Refused, .status = answer->status, .message = answer->message});
  action->End();
  if (action->answered) action->answered(*answer);
}

void NetManager::Send(const CSMessage& request, bool isImportant) {
  if (IsLogged()) LogRecord(kSentColor, request.className, request.fields);
  if (onRequest) onRequest(request);
  const bool isKept = !IsOpen() && isImportant;
  if (!isKept && IsAnswered(request)) Await(request.GetEvent(), PurchaseIdOf(request.fields));
  if (isTestPeerOpen) return;
  if (IsOpen()) return manager->Emit(request.GetEvent(), request.fields);
  if (request.GetEvent() == Events::LOG_ADS) QueueAdvert(request);
  if (isImportant) Keep(request);
}

void NetManager::QueueAdvert(const CSMessage& request) {
  if (queueMessages.size() >= kMostQueuedAdverts) {
    if (!hasDroppedAdverts)
      Log::Warning("{} adverts wait for the server: the oldest go", queueMessages.size());
    hasDroppedAdverts = true;
    queueMessages.erase(queueMessages.begin());
  }
  queueMessages.push_back(request);
}

void NetManager::Keep(const CSMessage& request) {
  std::vector<CSMessage>& kept = ImportantMessages();
  if (kept.size() >= kMostImportantMessages) {
    const size_t dropped = kMostImportantMessages / 4;
    Log::Warning("{} requests wait for the server: the oldest {} are dropped", kept.size(), dropped);
    size_t reports = std::min<size_t>(std::ranges::count_if(kept, IsReportOnly), dropped);
    size_t others = dropped - reports;
    std::vector<CSMessage> left;
    for (CSMessage& each : kept) {
      size_t& going = IsReportOnly(each) ? reports : others;
      if (going > 0)
        --going;
      else
        left.push_back(std::move(each));
    }
    kept = std::move(left);
    WriteToFile();
  }
  kept.push_back(request);
  Storage::Files().Append(kImportantMessageFile, ToJson(request) + '\n');
}

void NetManager::Receive(std::string_view event, const Value& payload) {
  const auto type = std::ranges::find(ResponseType::All(), event, &ResponseType::event);
  if (type == ResponseType::All().end()) return;
  const ClassInfo& description = type->describe();
  const auto [response, record] = type->make();
  const std::string purchaseId = PurchaseIdOf(payload);
  if (!Decode(description, record, payload)) {
    Log::Warning("Dropped a message that does not fit {}", description.name);
    // It may be the answer that an action awaits, in the server's order: left awaited, every later answer of
    // its event would be taken for the one before it, and each later action would time out.
    if (Instance().TakeUnanswered(event, purchaseId)) Instance().EndAction(event, nullptr, purchaseId);
    return;
  }
  // Live scores come many times a second.
  if (event != Events::LIVE_SCORE && IsLogged())
    LogRecord(kReceivedColor, description.name, description.Write(record));
  // A purchase's answer names it, so that neither another request's answer nor what the server tells of
  // its own accord (another device's change) is taken for it.
  response->isAnswer = !response->IsNotice() && Instance().TakeUnanswered(event, purchaseId);
  // A purchase asked again is answered again as the first time: the first answer has taken it already.
  bool isRepeat = false;
  bool isUploadedWithout = false;
  if (!purchaseId.empty()) {
    const Purchases::Answer answer = Purchases::Settle(purchaseId, event);
    isRepeat = answer == Purchases::Answer::Repeat;
    response->isSentAgain = answer == Purchases::Answer::SentAgain;
    isUploadedWithout = !isRepeat && Purchases::UploadedWithout(purchaseId);
  }
  // A refusal sent again after a login charged nothing, and no screen waits to tell it.
  const bool isOldRefusal = response->isSentAgain && response->status != SCMessage::SUCCESS;
  if (!isRepeat && !isOldRefusal) response->OnData();
  // The upload that left while this was awaited replaced the stored save that it charged: the saved game that
  // holds it now goes again, at once, or at the next login where it cannot go now (in a level).
  if (isUploadedWithout && response->status == SCMessage::SUCCESS) {
    CachePvp::SetTakenCopyUnsent(1);
    PvpUtil::SendUpdatePlayer("PurchaseAnswered");
  }
  if (response->isAnswer) Instance().EndAction(event, response.get(), purchaseId);
}

bool NetManager::TakeUnanswered(std::string_view event, const std::string& purchaseId) {
  const auto found = unanswered.find(event);
  if (found == unanswered.end()) return false;
  Unanswered& asked = found->second;
  if (purchaseId.empty()) {
    if (asked.plain == 0) return false;
    --asked.plain;
  } else {
    const auto named = std::ranges::find(asked.purchases, purchaseId);
    if (named == asked.purchases.end()) return false;
    asked.purchases.erase(named);
  }
  if (asked.plain == 0 && asked.purchases.empty()) unanswered.erase(found);
  return true;
}

void NetManager::SetQuery(const std::string& name, std::string value) {
  if (manager) manager->SetQuery(name, std::move(value));
}

void NetManager::BeginConnection() {
  unanswered.clear();
  // What the last connection sent is answered by nobody: those actions end by their time-outs, and the
  // answers of this one must not end them.
  for (auto& [event, waiting] : actions)
    for (const std::shared_ptr<PendingAction>& action : waiting)
      if (action->IsWaiting()) action->Fail({.kind = ActionFailure::Kind::TimedOut});
  actions.clear();
  // Nor are its answers to link offers confirmed: an older server's confirmation, which names no offer, would
  // be taken for the oldest of them.
  Online::Picks().linkOfferAnswers.clear();
  unanswered[Events::SESSION_INFORMATION].plain = 1;
}

void NetManager::SendKept() {
  hasDroppedAdverts = false;
  // The file is emptied first: a kill in the middle sends none twice.
  std::vector<CSMessage> stored = std::exchange(ImportantMessages(), {});
  if (!stored.empty()) WriteToFile();
  Log::Debug("push quere list message important : {}", stored.size());
  keptReports = std::exchange(queueMessages, {});
  for (CSMessage& request : stored) {
    if (IsReportOnly(request))
      keptReports.push_back(std::move(request));
    else
      request.Send();
  }
}

void NetManager::SendKeptReports() {
  for (const CSMessage& request : std::exchange(keptReports, {}))
    request.Send();
}

void NetManager::SendPurchasesAgain(const std::vector<std::string>* settledBefore) {
  // An answer may have been lost after the server acted, or a copy taken that lacks it: each awaited purchase
  // goes again, and the server answers it with the answer that it kept, charging nothing.
  for (const Purchases::Resend& resend : Purchases::TakeForResending(settledBefore))
    SendAwaiting(resend.request, resend.answerEvent);
}

void NetManager::SendClaimsTold(const std::vector<Purchases::Resend>& claims) {
  for (const Purchases::Resend& claim : claims)
    SendAwaiting(claim.request, claim.answerEvent);
}

std::vector<CSMessage>& NetManager::ImportantMessages() {
  if (!listMessageImportant) listMessageImportant = ReadFile();
  return *listMessageImportant;
}

// A request to a line. Older versions wrote one list, which is read once and then rewritten.
std::vector<CSMessage> NetManager::ReadFile() {
  const std::string text = Storage::Files().Read(kImportantMessageFile).value_or("");
  if (text.starts_with('[')) {
    std::optional<std::vector<CSMessage>> stored = FromJson<std::vector<CSMessage>>(text);
    if (!stored) Log::Error("The waiting requests in {} cannot be read", kImportantMessageFile);
    Storage::Files().Write(kImportantMessageFile, "");
    for (const CSMessage& request : stored.value_or(std::vector<CSMessage>()))
      Storage::Files().Append(kImportantMessageFile, ToJson(request) + '\n');
    return std::move(stored).value_or(std::vector<CSMessage>());
  }
  std::vector<CSMessage> stored;
  for (const std::string& line : Split(text, '\n')) {
    if (line.empty()) continue;
    std::optional<CSMessage> request = FromJson<CSMessage>(line);
    // A kill in the middle of an addition leaves half a line.
    if (!request)
      Log::Warning("A waiting request in {} cannot be read: it is dropped", kImportantMessageFile);
    if (request) stored.push_back(std::move(*request));
  }
  return stored;
}

void NetManager::WriteToFile() {
  std::string lines;
  for (const CSMessage& request : ImportantMessages())
    lines += ToJson(request) + '\n';
  Storage::Files().Write(kImportantMessageFile, lines);
}

}  // namespace korvane
