// Friendships between players.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct CSRequestFriend {
  static constexpr int REQUEST = 0;
  static constexpr int ACCEPT = 1;
  static constexpr int REJECT = 2;

  int type = REQUEST;
  std::string code;  // the other player's
  REQUEST(CSRequestFriend);
};

}  // namespace korvane
