#include "online/protocol/leaderboard_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_REQUEST(CSLeaderboard, LEADERBOARD, FIELD(type));

void Pvp::Leaderboard::Describe(Schema<Leaderboard>& s) {
  s.Fields(FIELD(type), FIELD(player), FIELD(topRanking));
}

}  // namespace korvane
