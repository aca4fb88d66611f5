// Stands for the localised texts until they are there.
#pragma once

#include <string>

namespace korvane::save {
inline std::string Localize(std::string term) {
  return term;
}
}  // namespace korvane::save
