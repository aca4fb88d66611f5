// The picture of each ship's and each wing's active skill. Empty for a type that has none.
#pragma once

#include <string_view>

#include "core/device_types.h"

namespace korvane {

std::string_view NameSpriteSkillButton(AircraftTypeEnum type);
std::string_view NameSpriteWingSkill(WingTypeEnum type);

// Of the unarmed craft of the drone and wing modes.
inline constexpr char kExtraModeSkillSprite[] = "SkillExtra";

}  // namespace korvane
