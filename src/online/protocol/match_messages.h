// What a player sends during a match against others.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

// Gives up a 1v1 or tournament match.
struct CSPlayerOut {
  REQUEST(CSPlayerOut);
};

// Gives up a 2v2 match.
struct CSCoopPvPPlayerOut {
  REQUEST(CSCoopPvPPlayerOut);
};

}  // namespace korvane
