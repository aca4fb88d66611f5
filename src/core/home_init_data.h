// What the home screen finds out as it opens, for the rest of the game to read.
#pragma once

namespace korvane {

class HomeInitData {
 public:
  static inline bool isRoyalPackSubscribed = false;
};

}  // namespace korvane
