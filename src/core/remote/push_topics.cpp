/*
 * Works out the device's audience, a language code and a whole number of hours from UTC, and
 * compares it with the one stored at an earlier start. A changed audience first leaves both old
 * topics and only then joins the new ones, which the service's callbacks drive. Tokens and
 * messages from the service are logged and passed on to the public handlers, if those are set.
 */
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

  // Hours of 7 in English give "all-en" and "all-en7"; hours of -5 give "all-en" and "all-en-5",
  // the minus being the number's own.
  std::array<std::string, 2> Topics() const {
    return {"all-" + LanguageCode, fmt::format("all-{}{}", LanguageCode, TimeZoneHours)};
  }
  bool operator==(const Audience&) const = default;
};

// The name must match the table exactly, case included; any other language falls back to English.
std::string CodeOf(std::string_view language) {
  for (const auto& [name, code] : SupportedLanguages) {
    if (name == language) return code;
  }
  return "en";
}

// Hours that were never stored read as the smallest int, which no real offset equals, so they
// can't pass for the wanted audience.
Audience Subscribed() {
  return {Storage::Values().GetString(kLanguageKey),
          Storage::Values().GetInt(kTimeZoneKey, std::numeric_limits<int>::min())};
}

// Tells the debug log how a request ended: the service's words after the request's name, or what was done.
services::OnFinished Logged(std::string_view request, std::string done,
                            std::function<void()> onSuccess = {}) {
  // The answer may come after the caller has returned, so the closure owns copies of its texts. An
  // empty error means success, and only then does onSuccess run.
  return [request = std::string(request), done = std::move(done), onSuccess](const std::string& error) {
    if (!error.empty()) return Log::Error("{} encounted an error: {}", request, error);
    Log::Debug("{}", done);
    if (onSuccess) onSuccess();
  };
}

void SubscribeNew(const Audience& audience) {
  // The stored audience is what the next start compares with, so it is written only here, when the
  // new topics are about to be joined.
  Storage::Values().SetString(kLanguageKey, audience.LanguageCode);
  Storage::Values().SetInt(kTimeZoneKey, audience.TimeZoneHours);
  for (const std::string& topic : audience.Topics())
    Push::Get().Subscribe(topic, Logged("SubscribeAsync", "Subscribe " + topic + " is completed"));
}

// Unless both old topics are left, the old audience stays stored and the next start tries again.
void MoveSubscription(const Audience& from, const Audience& to) {
  // The callbacks share this count, which outlives the call. It starts at 2, the first success
  // makes it 1 and the second 0, which joins the new topics; a failed request never lowers it.
  const auto topicsToLeave = std::make_shared<size_t>(from.Topics().size());
  const auto checkUnsubscribeOk = [=] {
    if (--*topicsToLeave != 0) return;
    Log::Debug("Unsubscribe Ok");
    SubscribeNew(to);
  };
  for (const std::string& topic : from.Topics()) {
    Push::Get().Unsubscribe(
        topic, Logged("UnsubscribeAsync", "Unsubscribe " + topic + " is completed", checkUnsubscribeOk));
  }
}

void OnTokenReceivedHandler(const std::string& token) {
  Log::Debug("A push token was received");
  if (Notification::OnTokenReceived) Notification::OnTokenReceived(token);
}

// A title and body come only with a message that shows a notice, data only with one that carries some.
void OnMessageReceivedHandler(const services::PushMessage& message) {
  // A message with only data, a=1, under id 7 is logged as "New message: id=7, data: a=1, ".
  std::string line = fmt::format("New message: id={}, ", message.id);
  if (!message.title.empty() || !message.body.empty())
    line += fmt::format("title={}, body={}\n", message.title, message.body);
  if (!message.data.empty()) line += "data: ";
  for (const auto& [key, value] : message.data)
    line += fmt::format("{}={}, ", key, value);
  Log::Debug("{}", line);
  if (Notification::OnMessageReceived) Notification::OnMessageReceived(message);
}

}  // namespace

RUN_WIDE(IsInitialized, Notification::OnTokenReceived, Notification::OnMessageReceived);

void Notification::Initialize(const std::string& language) {
  // The flag is set by the same step that tests it, so a second call does nothing, even with
  // another language.
  if (std::exchange(IsInitialized, true)) return;
  const Audience wanted{CodeOf(language.empty() ? services::Platform::Get().SystemLanguage() : language),
                        Calendar::UtcOffset().Hours()};
  const Audience subscribed = Subscribed();
  Log::Debug(
      "Initialize Notification: languageCode = {}, timeZoneHours = {}, SubscribedLanguageCode = {}, "
      "SubscribedTimeZoneHours = {}",
      wanted.LanguageCode, wanted.TimeZoneHours, subscribed.LanguageCode, subscribed.TimeZoneHours);
  // The handlers go in before permission is asked for, so that whatever follows the answer finds
  // them.
  Push::Get().onMessage = OnMessageReceivedHandler;
  Push::Get().onToken = OnTokenReceivedHandler;
  Push::Get().RequestPermission(Logged("RequestPermissionAsync", "Request IOS permission is completed"));

  // An unchanged audience is subscribed again at each start. If en with 7 hours becomes en with 8,
  // all-en and all-en7 are left before all-en and all-en8 are joined.
  if (subscribed.LanguageCode.empty() || subscribed == wanted) {
    SubscribeNew(wanted);
  } else {
    MoveSubscription(subscribed, wanted);
  }
}

}  // namespace korvane::KSDK
