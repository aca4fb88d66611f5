#include "online/session/net_manager.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/net/socket_io_client.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"
#include "online/cache_pvp.h"
#include "online/protocol/events.h"

namespace korvane {
namespace {

constexpr char kImportantMessageFile[] = "ImportantMessage";
constexpr char kSentColor[] = "#0092cc";
constexpr char kReceivedColor[] = "#cc3333";
constexpr std::string_view kSecretKeys[] = {"token", "facebookToken", "appCenterToken", "fcmToken",
                                            "deviceId"};

std::unique_ptr<NetManager> instance;

void MaskSecrets(Value& fields) {
  if (fields.IsList()) std::ranges::for_each(fields.Items(), MaskSecrets);
  if (!fields.IsMap()) return;
  for (auto& [key, value] : fields.Members()) {
    if (std::ranges::count(kSecretKeys, key) > 0) value = "***";
    MaskSecrets(value);
  }
}

void LogRecord(std::string_view color, const std::string& className, Value fields) {
  MaskSecrets(fields);
  for (const std::string& line : {Calendar::Now().Format(), className, WriteJson(fields)})
    Log::Debug("<color={}>{}</color>", color, line);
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
  return manager && manager->IsOpen();
}

bool NetManager::IsOnline() const {
  if (!manager) Log::Error("IsOnline null rồi ");
  return IsOpen() && CachePvp::isConnectServer;
}

void NetManager::Send(const CSMessage& request, bool isImportant) {
  LogRecord(kSentColor, request.className, request.fields);
  if (onRequest) onRequest(request);
  if (IsOpen()) return manager->Emit(request.GetEvent(), request.fields);
  if (request.GetEvent() == Events::LOG_ADS) queueMessages.push_back(request);
  if (isImportant) {
    ImportantMessages().push_back(request);
    WriteToFile();
  }
}

void NetManager::Receive(std::string_view event, const Value& payload) {
  const auto type = std::ranges::find(ResponseType::All(), event, &ResponseType::event);
  if (type == ResponseType::All().end()) return;
  const ClassInfo& description = type->describe();
  const auto [response, record] = type->make();
  if (!Decode(description, record, payload)) {
    return Log::Warning("Dropped a message that does not fit {}", description.name);
  }
  // Live scores come many times a second.
  if (event != Events::LIVE_SCORE) LogRecord(kReceivedColor, description.name, description.Write(record));
  response->OnData();
}

void NetManager::PushQueue() {
  for (const CSMessage& request : std::exchange(queueMessages, {}))
    request.Send();
  const std::vector<CSMessage> stored = std::exchange(ImportantMessages(), {});
  if (!stored.empty()) WriteToFile();
  Log::Debug("push quere list message important : {}", stored.size());
  for (const CSMessage& request : stored)
    request.Send();
}

std::vector<CSMessage>& NetManager::ImportantMessages() {
  if (!listMessageImportant) listMessageImportant = ReadFile();
  return *listMessageImportant;
}

std::vector<CSMessage> NetManager::ReadFile() {
  const std::string text = Storage::Files().Read(kImportantMessageFile).value_or("");
  if (text.empty()) return {};
  std::optional<std::vector<CSMessage>> stored = FromJson<std::vector<CSMessage>>(text);
  if (!stored) Log::Error("Error read file");
  return std::move(stored).value_or(std::vector<CSMessage>());
}

void NetManager::WriteToFile() {
  Storage::Files().Write(kImportantMessageFile, ToJson(ImportantMessages()));
}

}  // namespace korvane
