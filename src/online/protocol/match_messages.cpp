#include "online/protocol/match_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSPlayerOut, PLAYER_OUT);
DEFINE_REQUEST(CSCoopPvPPlayerOut, COOP_PVP_OUT);

}  // namespace korvane
