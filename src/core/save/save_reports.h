// What the saved game tells the server as it changes.
#pragma once

#include <string_view>

#include "core/not_built.h"

namespace korvane::save {

inline void ReportTampering(std::string_view, std::string_view) {
  NotBuilt("tampering report");
}

}  // namespace korvane::save
