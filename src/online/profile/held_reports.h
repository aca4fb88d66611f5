// While one of these exists, the saved game's setters neither report nor upload, so that what the server sent
// is not echoed to it.
#pragma once

#include "online/cache_pvp.h"

namespace korvane {

struct HeldReports {
  HeldReports() { CachePvp::isForceUpdate = true; }
  ~HeldReports() { CachePvp::isForceUpdate = false; }
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;
};

}  // namespace korvane
