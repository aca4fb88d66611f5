// What each rank of a ship, wingman or wing gives it, in words.
#pragma once

#include <string>

#include "core/device_types.h"

namespace korvane {

struct SkillInfoDescription {
  // A device or a rank that does not exist gives a fixed English text.
  static std::string Of(Device device, Rank rank);

  static std::string GetAircraftSkillDes(AircraftId type, Rank rank) { return Of(type, rank); }
  static std::string GetWingmanSkillDes(WingmanId type, Rank rank) { return Of(type, rank); }
  static std::string GetWingSkillDes(WingId type, Rank rank) { return Of(type, rank); }
};

}  // namespace korvane
