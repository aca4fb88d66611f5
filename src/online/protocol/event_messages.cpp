#include "online/protocol/event_messages.h"

#include "core/save/sorn_cache_game.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

void SelectLvEventInfo::Describe(Schema<SelectLvEventInfo>& s) {
  s.Base<EventInfo>().Fields(FIELD(maxTicket), FIELD(gainDuration), FIELD(refillRemain));
}

DEFINE_REQUEST(CSRotateEvent, GET_ROTATE_EVENT_INFO);
DEFINE_RESPONSE(SCRotateEvent, GET_ROTATE_EVENT_INFO, FIELD(eventStatus), FIELD(type), FIELD(rotateId),
                FIELD(startTime), FIELD(endTime));
DEFINE_REQUEST(CSSelectLvEventInfo, SELECT_LV_EVENT_INFO);
DEFINE_RESPONSE(SCSelectLvEventInfo, SELECT_LV_EVENT_INFO, FIELD(info));
DEFINE_REQUEST(CSSelectLvEventTicket, SELECT_LV_EVENT_TICKET, FIELD(purchaseId));
DEFINE_RESPONSE(SCSelectLvEventTicket, SELECT_LV_EVENT_TICKET, FIELD(ticket), FIELD(id),
                CONSTANT(TICKET_IS_EMPTY), CONSTANT(EVENT_IS_NOT_GOING_ON));

void SCRotateEvent::OnData() {
  if (status == SUCCESS) SornCacheGame::FollowRotation(rotateId);
  Online().offers.rotateEvent.Raise(*this);
}

// The accumulation event runs while the server's level event does: its items then drop in every level. The
// tickets kept for an event that is no longer the one running go.
void SCSelectLvEventInfo::OnData() {
  SornCacheGame::SetInEvent(engine::EnumName(EventItemType::Accumulated_2_2020), status == SUCCESS && info);
  if (status == SUCCESS && info) SornCacheGame::KeepLevelEventTicketsOf(info->id);
  if (status == SCSelectLvEventTicket::EVENT_IS_NOT_GOING_ON) SornCacheGame::KeepLevelEventTicketsOf(0);
  Online().offers.levelEvent.Raise(*this);
}

// The ticket is the player's, for its event, once the server has taken it, whether or not the screen that
// asked is open.
void SCSelectLvEventTicket::OnData() {
  if (status == SUCCESS && isAnswer) SornCacheGame::KeepLevelEventTicket(id);
  Online().offers.levelEventTicket.Raise(*this);
}

}  // namespace korvane
