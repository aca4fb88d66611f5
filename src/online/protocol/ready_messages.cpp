/*
 * Ties the two ready requests to their events; only CSPlayerReady lists any fields.
 */
#include "online/protocol/ready_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSPlayerReady, PLAYER_READY, FIELD(levelZigzagFixedData), FIELD(levelIndex));
DEFINE_REQUEST(CSCoopPvPPlayerReady, COOP_PVP_READY);

}  // namespace korvane
