// The one list of the profile's fields. It gives their order in the JSON text, fills them from the saved
// game, checks them and restores them.
#pragma once

#include <functional>
#include <vector>

#include "core/save/player_data_util.h"
#include "engine/scene/class_info.h"

namespace korvane::save {

struct ProfileField {
  engine::FieldInfo info;
  std::function<void(PlayerProfileData&)> fill;
  std::function<bool(const PlayerProfileData&)> isRestored;
  std::function<bool(const PlayerProfileData&)> isSound;
  std::function<void(const PlayerProfileData&)> restore;
};

const std::vector<ProfileField>& ProfileFields();

// The profile with its waits of the device's clock moved from the zone that it names into the device's zone
// of the moment, so that each ends at the same instant: they stay written as a time of the device's clock,
// which older games read and check. A profile that names no zone, or none that exists, is as it stands.
PlayerProfileData WithWaitsInThisZone(PlayerProfileData profile);

// The levels that have an extra version, in the order of the profile's lists of them.
std::vector<int> ExtraLevels();

}  // namespace korvane::save
