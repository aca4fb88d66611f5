// What a pilot reads to support to name his device. The device's id opens his account, so it is never shown:
// the beginning of the hash under which the server keeps it finds the account and opens nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/sha256.h"

namespace korvane {

inline std::string SupportDeviceName(std::string_view deviceId) {
  constexpr size_t kDigitsShown = 16;
  return engine::Sha256Text(deviceId).substr(0, kDigitsShown);
}

}  // namespace korvane
