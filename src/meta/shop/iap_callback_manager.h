// What a purchase needs to know of how it came about.
#pragma once

namespace korvane {

struct IAPCallbackManager {
  // The offer on show was opened by a notice of the server.
  static inline bool isServerPush = false;
};

}  // namespace korvane
