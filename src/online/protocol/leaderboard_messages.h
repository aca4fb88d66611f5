// The leaderboards: the request for one board, and the board.
#pragma once

#include "online/protocol/message.h"
#include "online/protocol/player.h"

namespace korvane {

struct CSLeaderboard {
  static constexpr int kFriendsCampaign = 5;

  int type = 0;
  REQUEST(CSLeaderboard);
};

namespace Pvp {

// The data of the messages of EventName::LoadLeaderboard.
struct Leaderboard {
  static void Describe(engine::Schema<Leaderboard>& s);

  int type = 0;
  std::shared_ptr<Player> player;                   // The player's own entry.
  std::vector<std::shared_ptr<Player>> topRanking;  // Best first.
};

}  // namespace Pvp
}  // namespace korvane
