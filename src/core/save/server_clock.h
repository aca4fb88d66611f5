// The server's clock at the last login, which does not advance; the device's when there has been none. The
// battle and the menus read it, so it sits below the online layer.
#pragma once

#include <string>
#include <string_view>

#include "engine/time/calendar.h"

namespace korvane {

class ServerClock {
 public:
  static engine::DateTime Now();
  static std::string Text();  // As the server sent it.
  static void Set(std::string_view time);
  static double LocalGMT();  // Local time minus UTC, in milliseconds.
};

}  // namespace korvane
