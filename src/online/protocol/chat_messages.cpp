#include "online/protocol/chat_messages.h"

#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

void Chat::Describe(Schema<Chat>& s) {
  s.Fields(FIELD(id), FIELD(type), FIELD(code), FIELD(name), FIELD(facebookId), FIELD(appCenterId),
           FIELD(contentType), FIELD(content), FIELD(time), FIELD(isDeleted));
}

DEFINE_REQUEST(CSClanJoinChat, CLAN_JOIN_CHAT, FIELD(type), CONSTANT(TYPE_JOIN_ROOM_CLAN),
               CONSTANT(TYPE_JOIN_ROOM_WORLD), CONSTANT(TYPE_JOIN_ROOM_FRIEND),
               CONSTANT(TYPE_JOIN_ROOM_LOCAL));
DEFINE_REQUEST(CSClanLeaveChat, CLAN_LEAVE_CHAT, FIELD(type));
DEFINE_REQUEST(CSClanChat, CLAN_CHAT, FIELD(type), FIELD(content));
DEFINE_RESPONSE(SCClanJoinChat, CLAN_JOIN_CHAT, FIELD(type), FIELD(histories));
DEFINE_RESPONSE(SCClanLeaveChat, CLAN_LEAVE_CHAT, FIELD(type));
DEFINE_RESPONSE(SCClanChat, CLAN_CHAT, FIELD(chat));

CSClanChat CSClanChat::Filtered(int type, std::string_view content) {
  return CSClanChat{.type = type, .content = CachePvp::Output(content)};
}

void SCClanJoinChat::OnData() {
  Online().chat.joined.Raise(*this);
}

void SCClanChat::OnData() {
  if (Login::ReportFailure(*this, "SCClanChat ----- status : ")) return;
  Online().chat.posted.Raise(*this);
}

}  // namespace korvane
