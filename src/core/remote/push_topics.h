// Connects the game to the push service, and keeps the device subscribed to the two broadcast topics of its
// language and time zone, such as "all-en" and "all-en-5".
#pragma once

#include <functional>
#include <string>

#include "services/push.h"

namespace korvane::KSDK {

class Notification {
 public:
  // Once in a run. The language goes by its English name; without one it is the device's.
  static void Initialize(const std::string& language = {});

  static inline std::function<void(const std::string& token)> OnTokenReceived;
  static inline std::function<void(const services::PushMessage&)> OnMessageReceived;
};

}  // namespace korvane::KSDK
