// Small reports of what the player did, which get no answer. CachePvp sends them.
#pragma once

#include "online/protocol/message.h"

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

// Ten gold chests opened at once.
struct CSOpenLuckyBoxGoldX10 {
  REQUEST(CSOpenLuckyBoxGoldX10);
};

struct CSAchievementCompleted {
  std::string name;
  REQUEST(CSAchievementCompleted);
};

}  // namespace korvane
