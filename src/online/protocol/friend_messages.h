// Friendships between players: the lists of friends, requests and follows, asking, answering, removing
// and following, and the counters and relation that profiles show. Each answer is published for the
// screens on EventName::LoadProfile; the server also sends the lists and counters unasked when another
// player changes them.
#pragma once

#include <memory>
#include <vector>

#include "online/protocol/message.h"
#include "online/state/player.h"

namespace korvane {

namespace Pvp {

// How the player stands with another.
struct FriendshipStatus {
  std::string code;  // the other player's
  bool isFriend = false;
  bool isRequesting = false;  // the player has asked, and has no answer yet
  bool isFollowing = false;

  static void Describe(Schema<FriendshipStatus>& s);
};

}  // namespace Pvp

struct SCMyFriends;
struct CSMyFriends {
  using Answer = SCMyFriends;
  REQUEST(CSMyFriends);
};

struct SCMyRequests;
struct CSMyRequests {
  using Answer = SCMyRequests;
  REQUEST(CSMyRequests);
};

struct SCMyFollow;
struct CSMyFollows {
  using Answer = SCMyFollow;
  REQUEST(CSMyFollows);
};

struct SCRequestFriend;
struct CSRequestFriend {
  using Answer = SCRequestFriend;
  static constexpr int REQUEST = 0;
  static constexpr int ACCEPT = 1;
  static constexpr int REJECT = 2;

  int type = REQUEST;
  std::string code;  // the other player's
  REQUEST(CSRequestFriend);
};

struct SCUnFriend;
struct CSUnFriend {
  using Answer = SCUnFriend;
  std::string code;
  REQUEST(CSUnFriend);
};

struct SCFollow;
struct CSFollow {
  using Answer = SCFollow;
  static constexpr int FOLLOW = 0;
  static constexpr int UNFOLLOW = 1;

  int type = FOLLOW;
  std::string code;
  REQUEST(CSFollow);
};

struct SCFriendshipStats;
struct CSFriendshipStats {
  using Answer = SCFriendshipStats;
  std::string code;  // whose counters
  REQUEST(CSFriendshipStats);
};

struct SCFriendshipStatus;
struct CSFriendshipStatus {
  using Answer = SCFriendshipStatus;
  std::string code;
  REQUEST(CSFriendshipStatus);
};

// The player's friends on the social network, by their ids there, as a JSON array in its order.
struct SCFacebookFriends;
struct CSFacebookFriends {
  using Answer = SCFacebookFriends;
  std::string facebookIds;
  REQUEST(CSFacebookFriends);
};

// Nothing sends it.
struct CSAppCenterFriends {
  std::string ids;
  REQUEST(CSAppCenterFriends);
};

struct SCPvPInvite;

// A challenge of one friend to a 1v1 match, with the waves that the inviter proposes. The answer, and the
// invitation that the friend receives, belong to the match.
struct CSPvPInvite {
  using Answer = SCPvPInvite;
  std::string code;
  int spaceship = 0;
  int waveCacheIndex = 1;
  std::string waveCacheData;
  REQUEST(CSPvPInvite);
};

// The three lists, in the server's order. `players` may be absent, which reads as empty.
struct SCMyFriends : SCMessage {
  int total = 0;
  std::vector<std::shared_ptr<Pvp::Player>> players;
  RESPONSE(SCMyFriends);
};

struct SCMyRequests : SCMessage {
  int total = 0;
  std::vector<std::shared_ptr<Pvp::Player>> players;  // who have asked the player
  RESPONSE(SCMyRequests);
};

struct SCMyFollow : SCMessage {
  int total = 0;
  std::vector<std::shared_ptr<Pvp::Player>> players;
  RESPONSE(SCMyFollow);
};

struct SCRequestFriend : SCMessage {
  static constexpr int ERROR_CODE_WAS_FRIEND = 21;
  static constexpr int ERROR_CODE_DUPLICATE_REQUEST = 22;
  static constexpr int BE_FRIEND = 23;  // the other had asked too: they are friends now

  int type = CSRequestFriend::REQUEST;
  std::string code;
  RESPONSE(SCRequestFriend);
};

struct SCUnFriend : SCMessage {
  std::string code;
  RESPONSE(SCUnFriend);
};

struct SCFollow : SCMessage {
  static constexpr int ERROR_FOLLOW_MY_SEFL = 20;

  int type = CSFollow::FOLLOW;
  std::string code;
  RESPONSE(SCFollow);
};

// The player's own are kept in CachePvp; another player's are only published.
struct SCFriendshipStats : SCMessage {
  std::string code;
  std::optional<Pvp::FriendshipStats> friendshipStats;
  RESPONSE(SCFriendshipStats);
};

struct SCFriendshipStatus : SCMessage {
  std::optional<Pvp::FriendshipStatus> friendshipStatus;
  RESPONSE(SCFriendshipStatus);
};

// The social-network friends are known: the screens that show them look again.
struct SCFacebookFriends : SCMessage {
  RESPONSE(SCFacebookFriends);
};

struct SCAppCenterFriends : SCMessage {
  RESPONSE(SCAppCenterFriends);
};

}  // namespace korvane
