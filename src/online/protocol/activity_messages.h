// Small reports of what the player did, which get no answer. CachePvp sends them.
#pragma once

#include "online/protocol/message.h"
#include "online/protocol/sync_messages.h"

namespace korvane {

struct CSRating {
  int star = 0;
  REQUEST(CSRating);
};

struct CSShareFacebook {
  REQUEST(CSShareFacebook);
};

struct CSDailySpin {
  REQUEST(CSDailySpin);
};

// Ten gold chests opened at once. The sequence is the saved game's, as a small update's: an upload that holds
// the opening already makes the report one that the server has counted or could not prove paid.
struct CSOpenLuckyBoxGoldX10 {
  int sequence = NextSequence();
  REQUEST(CSOpenLuckyBoxGoldX10);
};

struct CSAchievementCompleted {
  std::string name;
  REQUEST(CSAchievementCompleted);
};

}  // namespace korvane
