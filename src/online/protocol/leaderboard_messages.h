// The leaderboards: the request for one board, and the board. A board's type names its league and its
// circle of players, as in LeaderboardType.
#pragma once

#include <array>

#include "online/protocol/message.h"
#include "online/state/player.h"

namespace korvane {

// Types 0 to 11: world, local and friends boards of each league, in that order.
namespace LeaderboardType {
inline constexpr int kPvpWorld = 0;
inline constexpr int kCampaignWorld = 3;
inline constexpr int kMegaWorld = 6;
inline constexpr int kCoopWorld = 9;
inline constexpr int kCount = 12;

inline bool IsKnown(int type) {
  return type >= 0 && type < kCount;
}
// 0 world, 1 local, 2 friends.
inline int TabOf(int type) {
  return type % 3;
}
// The 1v1 and mega-tournament boards against the campaign and 2v2 ones: each list keeps one copy of each.
inline bool IsPvpFamily(int type) {
  return type < kCampaignWorld || (type >= kMegaWorld && type < kCoopWorld);
}
}  // namespace LeaderboardType

struct SCLeaderboard;
struct CSLeaderboard {
  using Answer = SCLeaderboard;
  static constexpr int kFriendsCampaign = 5;

  int type = 0;
  REQUEST(CSLeaderboard);
};

namespace Pvp {

// A board as the server sends it, on TournamentView::boardLoaded.
struct Leaderboard {
  static void Describe(engine::Schema<Leaderboard>& s);

  int type = 0;
  std::shared_ptr<Player> player;                   // The player's own entry.
  std::vector<std::shared_ptr<Player>> topRanking;  // Best first.
};

// A page of a ranking, for an older exchange that nothing sends.
struct Rank {
  static void Describe(engine::Schema<Rank>& s);

  int myRank = 0;
  int type = 0;
  int from = 0;
  int to = 0;
  std::vector<std::shared_ptr<Player>> players;
};

// A row of an older ranking, which nothing builds or reads. Rows are told apart by their id.
struct PlayerRanking {
  static void Describe(engine::Schema<PlayerRanking>& s);
  bool operator==(const PlayerRanking& other) const { return id == other.id; }

  std::string id;
  std::string code;
  std::string name;
  std::string country;
  std::string facebookId;
  std::string avatar;
  int win = 0;
  int lose = 0;
  int exp = 0;
  int medal = 0;
  int gold = 0;
  int64_t levelValue = 0;
  int ranking = 0;
};

}  // namespace Pvp

// Publishes the board on TournamentView::boardLoaded. An answer without a board publishes nothing.
struct SCLeaderboard : SCMessage {
  std::optional<Pvp::Leaderboard> leaderboard;
  RESPONSE(SCLeaderboard);

  // The type of the board last published for a family and a tab, or -1: the board that the lists keep.
  static int LastPublished(bool isPvpFamily, int tab);
};

struct CSRankings {
  int type = 0;
  int from = 0;
  int to = 0;
  REQUEST(CSRankings);
};

struct SCRankings : SCMessage {
  int type = 0;
  std::vector<std::shared_ptr<Pvp::Player>> players;
  RESPONSE(SCRankings);
};

struct CSRankMe {
  int type = 0;
  REQUEST(CSRankMe);
};

struct SCRankMe : SCMessage {
  int type = 0;
  int ranking = 0;
  RESPONSE(SCRankMe);
};

}  // namespace korvane

template <>
struct std::hash<korvane::Pvp::PlayerRanking> {
  size_t operator()(const korvane::Pvp::PlayerRanking& row) const { return std::hash<std::string>()(row.id); }
};
