// CacheGame: settings that stay on the device.
#pragma once

#include "core/save/stored_value.h"

namespace korvane::save {

struct Settings {
  // The ship's drag sensitivity.
  STORED(float, GetSpeedPlayer, SetSpeedPlayer, Float("SpeedPlayer_Scrollbar"));
  // Height over width. The window is letterboxed, so the live ratio is always the logical screen's.
  STORED(float, GetRatioScreen, SetRatioScreen, Float("RatioScreen", 1280.0f / 720.0f));
  // The side of the skill buttons: 1 left, 0 right.
  STORED(int, ValueColtrolButtonSkill, SetValueColtrolButtonSkill, Int("Value_Position_ButtonSkill", 1));
};

}  // namespace korvane::save
