// Brings lapsed players back. Each quit schedules reminders for one, three and seven days later, and each
// start cancels them, so a player who keeps playing never sees one. Nothing but content knows these
// components.
#include "core/persistent_singleton.h"
#include "core/save/anti_cheat.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "services/notifications.h"

namespace korvane {
namespace {

using services::Notifications;

constexpr int kDaysAway[] = {1, 3, 7};
constexpr int kVariants = 3;

void Init() {
  if (!Notifications::Get().IsStarted()) Notifications::Get().Start();
}

// Every request asks first, so that the log tells why a reminder was not scheduled or cancelled.
bool InitCheck() {
  const bool isStarted = Notifications::Get().IsStarted();
  Log::Debug("isInit Notifications.IsInitialized: {}", isStarted ? "True" : "False");
  return isStarted;
}

// The texts take turns, so that two absences in a row get different ones.
std::string NextMessage(int days) {
  const std::string key = fmt::format("Notifi_User_{}_Day_Offline", days);
  const int index = AntiCheat::GetInt(key, 1);
  AntiCheat::SetInt(key, index < kVariants ? index + 1 : 1);
  return Localize(fmt::format("MESS_{}DAY_{}", days, index >= 1 && index <= kVariants ? index : 1));
}

class InitEasyMobile : public Component {
 public:
  void OnCreated() override { Init(); }
};
REGISTER_COMPONENT(InitEasyMobile);

class NotificationsEasyMobileManager : public PersistentSingleton<NotificationsEasyMobileManager> {
 public:
  static void Describe(Schema<NotificationsEasyMobileManager>& s) {
    s.Base<Component>().Fields(FIELD(categoryId));
    s.Operations(OP(RemoveAllDeliveredNotifications));
  }

  void OnStarted() override {
    Init();
    if (InitCheck()) Notifications::Get().CancelPending();
  }

  void OnApplicationQuit() override {
    for (const int days : kDaysAway)
      ScheduleLocalNotification(NextMessage(days), days);
  }

  void RemoveAllDeliveredNotifications() { Notifications::Get().ClearDelivered(); }

 private:
  void ScheduleLocalNotification(const std::string& body, int days) const {
    if (!InitCheck()) return;
    const services::Notification content{
        .title = "Korvane Trelon",
        .subtitle = Localize("reminder_subtitle"),
        .body = body,
        .category = categoryId,
        .userData = Value::Map{{"string", "OK"}, {"number", 3}, {"bool", true}, {"newUpdate", true}}};
    Notifications::Get().Schedule(content, Calendar::Now().AddDays(days));
  }

  std::string categoryId;
};
REGISTER_COMPONENT(NotificationsEasyMobileManager);
USES_ASSETS("term", "reminder_subtitle", "MESS_{1,3,7}DAY_{1..3}");

}  // namespace
}  // namespace korvane
