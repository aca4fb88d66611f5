// The waves of a streamed level, in the order of play. As text it is saved with a boss-assault run and sent
// to the other side of a match.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace korvane {

struct MiniDataForLevel {
  static void Describe(Schema<MiniDataForLevel>& s);

  int difficulty = 0;
  // Its place among the waves of that difficulty.
  int index = 0;
};

struct DataForLevel {
  static void Describe(Schema<DataForLevel>& s);
  // Without waves where the text is unreadable.
  static DataForLevel CreateFromData(std::string_view text);

  std::string ToString() const;

  std::vector<MiniDataForLevel> miniDatas;
};

}  // namespace korvane
