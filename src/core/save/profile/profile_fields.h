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

// The levels that have an extra version, in the order of the profile's lists of them.
std::vector<int> ExtraLevels();

}  // namespace korvane::save
