// Where the 2v2 relay listens, and the ticket with which this login's handshake proves its code there. The
// server sends it after each login.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct SCCoopRelay : SCMessage {
  int port = 0;
  // 32 hexadecimal digits.
  std::string ticket;
  RESPONSE(SCCoopRelay);
};

}  // namespace korvane
