#include "engine/net/socket_io_client.h"

#include <condition_variable>
#include <mutex>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/net/web_socket.h"
#include "engine/time/calendar.h"

namespace engine {
namespace {

// How packets begin: one digit of Engine.IO, and for a message one more of Socket.IO.
constexpr std::string_view kOpen = "0";
constexpr std::string_view kClose = "1";
constexpr std::string_view kPing = "2";
constexpr std::string_view kPong = "3";
constexpr std::string_view kConnect = "40";
constexpr std::string_view kDisconnect = "41";
constexpr std::string_view kEvent = "42";
constexpr std::string_view kAcknowledge = "43";
constexpr std::string_view kConnectError = "44";

constexpr size_t kMostBytesWaiting = 32 << 20;

// One second, doubling up to five, and up to half of that more or less, so that the players of a restarted
// server do not all return at once. Counted in frames, so that a fast headless player need not wait.
int RetryDelayInFrames(int retries) {
  constexpr int kFirst = 60;
  constexpr int kLongest = 5 * kFirst;
  const int delay = kFirst << std::min(retries, 3);
  return std::min(Random::Cosmetic().Range(delay / 2, delay * 3 / 2), kLongest);
}

std::chrono::milliseconds SilenceLimit(std::string_view openJson) {
  const Value settings = ParseJson(openJson).value_or(Value());
  const auto setting = [&](std::string_view key, int64_t fallback) {
    constexpr int64_t kHour = 3'600'000;
    const Value* value = settings.IsMap() ? settings.Find(key) : nullptr;
    return value && value->IsInt() ? std::clamp<int64_t>(value->AsInt(), 1, kHour) : fallback;
  };
  return std::chrono::milliseconds(setting("pingInterval", 25'000) + setting("pingTimeout", 20'000));
}

std::function<std::vector<SocketIoClient::Arrival>(SocketIoClient::Arrival)>& Interception() {
  static std::function<std::vector<SocketIoClient::Arrival>(SocketIoClient::Arrival)> interception;
  return interception;
}

// The game's clock as its words to the server carry it, such as "2030-01-31T23:59:00.250".
std::string ClockText() {
  const DateTime now = Calendar::Now();
  return fmt::format("{}.{:03}", now.Format("yyyy-MM-ddTHH:mm:ss"),
                     (now.EpochMilliseconds() % 1000 + 1000) % 1000);
}

template <class Work>
void Guarded(std::string_view what, Work work) {
  try {
    work();
  } catch (const std::exception& error) {
    Log::Fault("The handler of {} failed: {}", what, error.what());
  }
}

}  // namespace

// One attempt and its connection. The socket's thread does the handshake and the heartbeat, which must not
// wait for a frame, and leaves everything else here for the main thread.
class SocketIoClient::Link {
 public:
  struct Arrivals {
    std::vector<std::string> packets;
    std::optional<std::string> closeReason;
  };

  explicit Link(const Url& url)
      : socket(url, {[this](WebSocket& from, std::string text) { Receive(from, std::move(text)); },
                     [this](std::string reason) { End(std::move(reason)); }}) {}

  void Send(std::string packet) { socket.Send(std::move(packet)); }

  Arrivals Take() {
    const std::lock_guard lock(mutex);
    bytesWaiting = 0;
    return {std::exchange(arrivals.packets, {}), arrivals.closeReason};
  }

  // The server acknowledges a barrier after it has handled all that came before.
  bool PassBarrier(Deadline deadline) {
    std::unique_lock lock(mutex);
    const auto waitFor = [&](auto isReached) {
      return changed.wait_until(lock, deadline, [&] { return arrivals.closeReason || isReached(); });
    };
    if (!waitFor([this] { return isAccepted; })) return false;
    // With the game's clock, which a server that such a player has to itself may follow.
    clockTold = ClockText();
    Send(fmt::format(R"({}{}["barrier","{}"])", kEvent, ++barriersSent, clockTold));
    return waitFor([this] { return barriersPassed >= barriersSent; });
  }

  // A barrier without an acknowledgement, unless the last word said this clock already.
  void TellClock() {
    std::string clock = ClockText();
    if (clock == clockTold) return;
    clockTold = std::move(clock);
    Send(fmt::format(R"({}["barrier","{}"])", kEvent, clockTold));
  }

 private:
  void Receive(WebSocket& from, std::string packet) {
    if (packet == kPing) return from.Send(std::string(kPong));
    if (packet.starts_with(kOpen)) {
      from.SetSilenceLimit(SilenceLimit(packet.substr(kOpen.size())));
      return from.Send(std::string(kConnect));
    }
    if (packet == kClose || packet == kDisconnect) return End("Closed by the server");
    if (packet.starts_with(kConnectError)) return End("Refused by the server");

    const std::lock_guard lock(mutex);
    isAccepted |= packet.starts_with(kConnect);
    if (packet.starts_with(kAcknowledge)) {
      ++barriersPassed;
    } else if (bytesWaiting + packet.size() > kMostBytesWaiting) {
      // A message dropped on a connection that goes on may be an answer, whose request would wait for
      // nothing: the connection ends after what came before it, as one that is lost, and its requests are
      // settled so.
      if (!arrivals.closeReason) {
        Log::Warning("Ended the connection: too many messages are waiting");
        arrivals.closeReason = "Too many messages are waiting";
      }
    } else if (!arrivals.closeReason) {
      bytesWaiting += packet.size() + sizeof packet;
      arrivals.packets.push_back(std::move(packet));
    }
    changed.notify_all();
  }

  void End(std::string reason) {
    const std::lock_guard lock(mutex);
    if (!arrivals.closeReason) arrivals.closeReason = std::move(reason);
    changed.notify_all();
  }

  std::mutex mutex;
  std::condition_variable changed;
  Arrivals arrivals;
  size_t bytesWaiting = 0;
  bool isAccepted = false;
  int barriersSent = 0;
  int barriersPassed = 0;
  std::string clockTold;  // the main thread's alone
  WebSocket socket;       // last, because its thread uses the members above
};

SocketIoClient::SocketIoClient(std::string address) : address(std::move(address)) {}

SocketIoClient::~SocketIoClient() = default;

void SocketIoClient::SetQuery(const std::string& name, std::string value) {
  std::erase_if(query, [&](const auto& parameter) { return parameter.first == name; });
  query.emplace_back(name, std::move(value));
}

void SocketIoClient::OnChange(std::function<void(Change)> handler) {
  changeHandler = std::move(handler);
}

void SocketIoClient::On(std::string event, std::function<void(const Value&)> handler) {
  eventHandlers[std::move(event)] = std::move(handler);
}

void SocketIoClient::Open() {
  if (!link && Network::IsReachable()) Connect();
}

void SocketIoClient::Emit(const std::string& event, const Value& payload) {
  if (!isOpen) return;
  if (tellsClock) link->TellClock();
  link->Send(fmt::format("{}[{},{}]", kEvent, WriteJson(event), WriteJson(payload)));
  hasUnsettledTraffic = true;
}

void SocketIoClient::Connect() {
  std::optional<Url> url = Url::Parse(address);
  if (!url) return Log::Error("\"{}\" is not a server address", address);
  if (url->path.size() <= 1) url->path = "/socket.io/";
  url->query = "EIO=4&transport=websocket";
  for (const auto& [name, value] : query)
    url->query += fmt::format("&{}={}", PercentEncode(name), PercentEncode(value));
  // The server names its time in its first message, before any word of the clock could reach it.
  if (tellsClock) url->query += "&clock=" + PercentEncode(ClockText());
  link = std::make_unique<Link>(*url);
  hasUnsettledTraffic = true;
  framesToRetry = 0;
}

void SocketIoClient::Deliver() {
  if (link) {
    const Link::Arrivals arrivals = link->Take();
    for (const std::string& packet : arrivals.packets)
      HandlePacket(packet);
    if (arrivals.closeReason) HandleClosed(*arrivals.closeReason);
  } else if (framesToRetry > 0 && --framesToRetry == 0) {
    Announce(Change::Reconnecting);
    Connect();
  }
}

bool SocketIoClient::Settle(Deadline deadline) {
  // Only a headless player settles its traffic. Its server may follow its clock, which moves with the frames:
  // each request then goes after a word of the clock at which it is sent, so that it is handled at that time
  // rather than at the last barrier's, however long the game was quiet before it.
  tellsClock = true;
  return !std::exchange(hasUnsettledTraffic, false) || !link || link->PassBarrier(deadline);
}

void SocketIoClient::ExpectTraffic() {
  hasUnsettledTraffic = true;
}

void SocketIoClient::HandlePacket(std::string_view packet) {
  if (!isOpen && packet.starts_with(kConnect)) return HandleConnected(packet.substr(kConnect.size()));
  if (isOpen && packet.starts_with(kEvent)) return HandleEvent(packet.substr(kEvent.size()));
  Log::Warning("Dropped a packet of an unexpected kind");
}

void SocketIoClient::HandleConnected(std::string_view json) {
  const Value welcome = ParseJson(json).value_or(Value());
  id = welcome.IsMap() && welcome["sid"].IsText() ? welcome["sid"].AsText() : "";
  isOpen = true;
  Announce(Change::Connected);
  if (std::exchange(retries, 0) > 0) Announce(Change::Reconnected);
}

void SocketIoClient::HandleEvent(std::string_view json) {
  const Value event = ParseJson(json).value_or(Value());
  if (!event.IsList() || event.Items().empty() || !event.Items()[0].IsText()) {
    return Log::Warning("Dropped a message that is malformed or nested too deeply");
  }
  const Value::List& items = event.Items();
  Arrival arrival{items[0].AsText(), items.size() > 1 ? items[1] : Value()};
  if (!Interception()) return Dispatch(arrival.first, arrival.second);
  for (const auto& [name, payload] : Interception()(std::move(arrival)))
    Dispatch(name, payload);
}

void SocketIoClient::Dispatch(const std::string& event, const Value& payload) {
  const auto handler = eventHandlers.find(event);
  if (handler == eventHandlers.end()) return;
  Guarded(handler->first, [&] { handler->second(payload); });
}

void SocketIoClient::Intercept(std::function<std::vector<Arrival>(Arrival)> interception) {
  Interception() = std::move(interception);
}

void SocketIoClient::HandleClosed(const std::string& reason) {
  Log::Debug("No connection to {}: {}", address, reason);
  link.reset();
  framesToRetry = RetryDelayInFrames(retries++);
  Announce(std::exchange(isOpen, false) ? Change::Disconnected : Change::Failed);
}

void SocketIoClient::Announce(Change change) {
  if (changeHandler) Guarded("a connection change", [&] { changeHandler(change); });
}

}  // namespace engine
