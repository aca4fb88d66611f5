/*
 * Ties the leaderboard exchanges to their events and turns an arriving board into shared
 * tournament state and signals. Only SCLeaderboard has an effect; the other two responses are just
 * logged.
 */
#include "online/protocol/leaderboard_messages.h"

#include "engine/base/log.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
DEFINE_REQUEST(CSLeaderboard, LEADERBOARD, FIELD(type));
DEFINE_RESPONSE(SCLeaderboard, LEADERBOARD, FIELD(leaderboard));
DEFINE_REQUEST(CSRankings, RANKING, FIELD(type), FIELD(from), FIELD(to));
DEFINE_RESPONSE(SCRankings, RANKING, FIELD(type), FIELD(players));
DEFINE_REQUEST(CSRankMe, MY_RANK, FIELD(type));
DEFINE_RESPONSE(SCRankMe, MY_RANK, FIELD(type), FIELD(ranking));

void Pvp::Leaderboard::Describe(Schema<Leaderboard>& s) {
  s.Fields(FIELD(type), FIELD(player), FIELD(topRanking));
}

void Pvp::Rank::Describe(Schema<Rank>& s) {
  s.Fields(FIELD(myRank), FIELD(type), FIELD(from), FIELD(to), FIELD(players));
}

void Pvp::PlayerRanking::Describe(Schema<PlayerRanking>& s) {
  s.Fields(FIELD(id), FIELD(code), FIELD(name), FIELD(country), FIELD(facebookId), FIELD(avatar), FIELD(win),
           FIELD(lose), FIELD(exp), FIELD(medal), FIELD(gold), FIELD(levelValue), FIELD(ranking));
}

void SCLeaderboard::OnData() {
  Log::Debug("SCLeaderboard");
  // The type becomes an index below, so unknown ones stop here: -1 would give tab -1, and 12 would
  // pass as a world board.
  if (!leaderboard || !LeaderboardType::IsKnown(leaderboard->type)) return;
  const int type = leaderboard->type;
  // Boards of one family and tab share a slot: type 7 gives the 1v1 and mega family, tab 1, and
  // replaces type 1 there. It is written before the signals, so listeners calling LastPublished
  // get this board.
  Online::Edit()
      .tournament.lastBoards.at(LeaderboardType::IsPvpFamily(type))
      .at(LeaderboardType::TabOf(type)) = type;
  if (type == CSLeaderboard::kFriendsCampaign) {
    Online::Edit().tournament.friendsOnMap = leaderboard->topRanking;
    Online().tournament.changed.Raise();
  }
  Online().tournament.boardLoaded.Raise(*leaderboard);
}

// `tab` must be 0 to 2, as TabOf gives for a known type.
int SCLeaderboard::LastPublished(bool isPvpFamily, int tab) {
  return Online().tournament.lastBoards.at(isPvpFamily).at(tab);
}

void SCRankings::OnData() {
  Log::Debug("SCRankings");
}

void SCRankMe::OnData() {
  Log::Debug("SCRankMe");
}

}  // namespace korvane
