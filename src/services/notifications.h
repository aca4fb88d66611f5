// Reminders that the device shows while the game is closed. Nothing of the game runs on a desktop once it has
// quit, so there they are only logged.
#pragma once

#include <string>

#include "engine/base/value.h"
#include "engine/time/date_time.h"
#include "services/service.h"

namespace services {

struct Notification {
  std::string title;
  std::string subtitle;
  std::string body;
  std::string category;
  engine::Value userData;
};

class Notifications : public Service<Notifications> {
 public:
  static std::unique_ptr<Notifications> MakeDesktop();

  virtual void Start() = 0;
  virtual bool IsStarted() const = 0;
  virtual void Schedule(const Notification& notification, engine::DateTime localTime) = 0;
  virtual void CancelPending() = 0;
  virtual void ClearDelivered() = 0;
};

}  // namespace services
