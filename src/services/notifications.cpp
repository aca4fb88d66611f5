/*
 * Logs reminders instead of handing them to the system, so nothing is held for later and
 * cancelling or clearing only logs too.
 */
#include "services/notifications.h"

#include "engine/base/log.h"

namespace services {
namespace {

namespace Log = engine::Log;

class DesktopNotifications final : public Notifications {
 public:
  // Only sets the flag for IsStarted(); Schedule() does not look at it.
  void Start() override { isStarted = true; }
  bool IsStarted() const override { return isStarted; }

  void Schedule(const Notification& notification, engine::DateTime localTime) override {
    // Only the time and the body are logged.
    Log::Debug("Notification for {}: {}", localTime.Format(), notification.body);
  }

  void CancelPending() override { Log::Debug("Notifications: the pending ones are cancelled"); }
  void ClearDelivered() override { Log::Debug("Notifications: the delivered ones are cleared"); }

 private:
  bool isStarted = false;
};

}  // namespace

std::unique_ptr<Notifications> Notifications::MakeDesktop() {
  return std::make_unique<DesktopNotifications>();
}

}  // namespace services
