// Lines for the debug log, marked up with a colour so that they stand out in a console that shows it.
#pragma once

#include "engine/base/log.h"

namespace korvane::DebugConsoleExtensions {

struct Ink {
  const char* colour;

  void operator()(const auto& value) const { engine::Log::Debug("<color={}>{}</color>", colour, value); }
};

inline constexpr Ink Red{"red"};
inline constexpr Ink Green{"green"};
inline constexpr Ink Cyan{"cyan"};
inline constexpr Ink Yellow{"yellow"};
inline constexpr Ink Orange{"orange"};
inline constexpr Ink Magenta{"magenta"};
inline constexpr Ink Blue{"blue"};

}  // namespace korvane::DebugConsoleExtensions
