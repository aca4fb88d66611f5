// While one of these exists, the saved game's setters neither report nor upload, so that what the server sent
// is not echoed to it.
#pragma once

#include "online/state/online_state.h"

namespace korvane {

struct HeldReports {
  HeldReports() { Online::Picks().isForceUpdate = true; }
  ~HeldReports() { Online::Picks().isForceUpdate = false; }
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;
};

}  // namespace korvane
