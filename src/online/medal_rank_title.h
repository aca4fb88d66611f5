// The title of a PvP league, from 1 (bronze) to 8 (legend), in the language of the moment when it was made.
#pragma once

#include <string>

namespace korvane {

class MedalRankTitle {
 public:
  explicit MedalRankTitle(int rank);

  // "unknown" in English for any other rank.
  const std::string& ToString() const { return rankTitle; }

 private:
  std::string rankTitle;
};

}  // namespace korvane
