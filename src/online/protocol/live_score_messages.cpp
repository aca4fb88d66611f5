/*
 * Ties the live score's messages to their ids and members, and passes the two answers on. Each
 * handler raises an event of the tournament state with the whole message and stores nothing
 * itself.
 */
#include "online/protocol/live_score_messages.h"

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

DEFINE_REQUEST(CSLiveScoreJoin, LIVE_SCORE_JOIN, FIELD(type), CONSTANT(TYPE_PVP), CONSTANT(TYPE_MEGA),
               CONSTANT(TYPE_PVP_2VS2));
DEFINE_REQUEST(CSLiveScoreLeave, LIVE_SCORE_LEAVE, FIELD(type), CONSTANT(TYPE_PVP), CONSTANT(TYPE_MEGA),
               CONSTANT(TYPE_PVP_2VS2));
DEFINE_RESPONSE(SCLiveScoreJoin, LIVE_SCORE_JOIN, FIELD(type), FIELD(rooms), FIELD(roomDatas));
DEFINE_RESPONSE(SCLiveScore, LIVE_SCORE, FIELD(type), FIELD(room), FIELD(roomData));

void SCLiveScoreJoin::OnData() {
  Online().tournament.liveRooms.Raise(*this);
}

void SCLiveScore::OnData() {
  // A change can still arrive just after the popup has closed.
  if (PopupsByName::IsActive(NamedPopups::LiveScore)) Online().tournament.liveScore.Raise(*this);
}

}  // namespace korvane
