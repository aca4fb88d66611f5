#include "online/protocol/friend_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSRequestFriend, REQUEST_FRIEND, FIELD(type), FIELD(code), CONSTANT(REQUEST), CONSTANT(ACCEPT),
               CONSTANT(REJECT));

}  // namespace korvane
