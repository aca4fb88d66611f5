#include "core/remote/push_topics.h"

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"
#include "services/platform.h"

namespace korvane::KSDK {
namespace {

using services::Push;

constexpr char kLanguageKey[] = "Notification.LanguageCode";
constexpr char kTimeZoneKey[] = "Notification.TimeZoneHours";

constexpr std::pair<std::string_view, const char*> SupportedLanguages[] = {
    {"English", "en"},    {"Russian", "ru"}, {"Korean", "ko"},     {"Japanese", "ja"},   {"Chinese", "zh"},
    {"Spanish", "es"},    {"Thai", "th"},    {"German", "de"},     {"Portuguese", "pt"}, {"Italian", "it"},
    {"Indonesian", "id"}, {"Turkish", "tr"}, {"Vietnamese", "vi"}, {"French", "fr"},
};

bool IsInitialized = false;

struct Audience {
  std::string LanguageCode;
  int TimeZoneHours;

  std::array<std::string, 2> Topics() const {
    return {"all-" + LanguageCode, fmt::format("all-{}{}", LanguageCode, TimeZoneHours)};
  }
  bool operator==(const Audience&) const = default;
};

std::string CodeOf(std::string_view language) {
  for (const auto& [name, code] : SupportedLanguages) {
    if (name == language) return code;
  }
  return "en";
}

Audience Subscribed() {
  return {Storage::Values().GetString(kLanguageKey),
          Storage::Values().GetInt(kTimeZoneKey, std::numeric_limits<int>::min())};
}

// Logs how a request ended.
services::OnFinished Logged(const std::string& request, std::function<void()> onSuccess = {}) {
  return [=](const std::string& error) {
    if (!error.empty()) return Log::Warning("{} encountered an error: {}", request, error);
    Log::Debug("{} is completed", request);
    if (onSuccess) onSuccess();
  };
}

void SubscribeNew(const Audience& audience) {
  Storage::Values().SetString(kLanguageKey, audience.LanguageCode);
  Storage::Values().SetInt(kTimeZoneKey, audience.TimeZoneHours);
  for (const std::string& topic : audience.Topics())
    Push::Get().Subscribe(topic, Logged("Subscribe " + topic));
}

// Unless both old topics are left, the old audience stays stored and the next start tries again.
void MoveSubscription(const Audience& from, const Audience& to) {
  const auto topicsToLeave = std::make_shared<size_t>(from.Topics().size());
  const auto checkUnsubscribeOk = [=] {
    if (--*topicsToLeave == 0) SubscribeNew(to);
  };
  for (const std::string& topic : from.Topics())
    Push::Get().Unsubscribe(topic, Logged("Unsubscribe " + topic, checkUnsubscribeOk));
}

void OnTokenReceivedHandler(const std::string& token) {
  Log::Debug("A push token was received");
  if (Notification::OnTokenReceived) Notification::OnTokenReceived(token);
}

void OnMessageReceivedHandler(const services::PushMessage& message) {
  std::string data;
  for (const auto& [key, value] : message.data)
    data += fmt::format("{}={}, ", key, value);
  Log::Debug("New message: id={}, title={}, body={}, data: {}", message.id, message.title, message.body,
             data);
  if (Notification::OnMessageReceived) Notification::OnMessageReceived(message);
}

}  // namespace

RUN_WIDE(IsInitialized, Notification::OnTokenReceived, Notification::OnMessageReceived);

void Notification::Initialize(const std::string& language) {
  if (std::exchange(IsInitialized, true)) return;
  const Audience wanted{CodeOf(language.empty() ? services::Platform::Get().SystemLanguage() : language),
                        Calendar::UtcOffset().Hours()};
  Push::Get().onMessage = OnMessageReceivedHandler;
  Push::Get().onToken = OnTokenReceivedHandler;
  Push::Get().RequestPermission(Logged("The request for permission"));

  const Audience subscribed = Subscribed();
  if (subscribed.LanguageCode.empty() || subscribed == wanted) {
    SubscribeNew(wanted);
  } else {
    MoveSubscription(subscribed, wanted);
  }
}

}  // namespace korvane::KSDK
