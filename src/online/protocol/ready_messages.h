// A ship has flown in, so for its player the match can begin.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct CSPlayerReady {
  std::optional<std::string> levelZigzagFixedData;
  int levelIndex = 0;
  REQUEST(CSPlayerReady);
};

struct CSCoopPvPPlayerReady {
  REQUEST(CSCoopPvPPlayerReady);
};

}  // namespace korvane
