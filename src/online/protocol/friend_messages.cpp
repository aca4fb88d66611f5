/*
 * Ties the friendship requests and responses to their events and fields, and passes arriving
 * responses on to the signals of Online().friends. The list, request, follow and relation handlers
 * raise the whole message without looking at its status, so listeners must tell success from
 * failure themselves. The counters and the social-network check go through Login::ReportFailure
 * first, and their signals carry no data.
 */
#include "online/protocol/friend_messages.h"

#include "core/event_name.h"
#include "engine/base/log.h"
#include "engine/scene/messages.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

// This record travels only inside SCFriendshipStatus, so it has no event of its own and adds
// neither clientTime nor the SCMessage fields.
void Pvp::FriendshipStatus::Describe(Schema<FriendshipStatus>& s) {
  s.Fields(FIELD(code), FIELD(isFriend), FIELD(isRequesting), FIELD(isFollowing));
}

DEFINE_REQUEST(CSMyFriends, MY_FRIENDS);
DEFINE_REQUEST(CSMyRequests, MY_REQUEST);
DEFINE_REQUEST(CSMyFollows, MY_FOLLOW);
// The constants travel beside the fields: an acceptance carries type 1 and the code, then REQUEST
// 0, ACCEPT 1 and REJECT 2, and clientTime last.
DEFINE_REQUEST(CSRequestFriend, REQUEST_FRIEND, FIELD(type), FIELD(code), CONSTANT(REQUEST), CONSTANT(ACCEPT),
               CONSTANT(REJECT));
DEFINE_REQUEST(CSUnFriend, UNFRIEND, FIELD(code));
DEFINE_REQUEST(CSFollow, FOLLOW, FIELD(type), FIELD(code), CONSTANT(FOLLOW), CONSTANT(UNFOLLOW));
DEFINE_REQUEST(CSFriendshipStats, FRIENDSHIP_STATS, FIELD(code));
DEFINE_REQUEST(CSFriendshipStatus, FRIENDSHIP_STATUS, FIELD(code));

DEFINE_REQUEST(CSPvPInvite, PVP_INVITE, FIELD(code), FIELD(spaceship), FIELD(waveCacheIndex),
               FIELD(waveCacheData));
DEFINE_REQUEST(CSFacebookFriends, FACEBOOK_FRIENDS, FIELD(facebookIds));
DEFINE_REQUEST(CSAppCenterFriends, GAMECENTER_FRIENDS, FIELD(ids));

DEFINE_RESPONSE(SCFacebookFriends, FACEBOOK_FRIENDS);
DEFINE_RESPONSE(SCAppCenterFriends, GAMECENTER_FRIENDS);
DEFINE_RESPONSE(SCMyFriends, MY_FRIENDS, FIELD(total), FIELD(players));
DEFINE_RESPONSE(SCMyRequests, MY_REQUEST, FIELD(total), FIELD(players));
DEFINE_RESPONSE(SCMyFollow, MY_FOLLOW, FIELD(total), FIELD(players));
DEFINE_RESPONSE(SCRequestFriend, REQUEST_FRIEND, FIELD(type), FIELD(code), CONSTANT(ERROR_CODE_WAS_FRIEND),
                CONSTANT(ERROR_CODE_DUPLICATE_REQUEST), CONSTANT(BE_FRIEND));
DEFINE_RESPONSE(SCUnFriend, UNFRIEND, FIELD(code));
DEFINE_RESPONSE(SCFollow, FOLLOW, FIELD(type), FIELD(code), CONSTANT(ERROR_FOLLOW_MY_SEFL));
DEFINE_RESPONSE(SCFriendshipStats, FRIENDSHIP_STATS, FIELD(code), FIELD(friendshipStats));
DEFINE_RESPONSE(SCFriendshipStatus, FRIENDSHIP_STATUS, FIELD(friendshipStatus));

void SCMyFriends::OnData() {
  Online().friends.listed.Raise(*this);
}

void SCMyRequests::OnData() {
  Online().friends.requests.Raise(*this);
}

void SCMyFollow::OnData() {
  Online().friends.follows.Raise(*this);
}

void SCRequestFriend::OnData() {
  Online().friends.requested.Raise(*this);
}

void SCUnFriend::OnData() {
  Online().friends.unfriended.Raise(*this);
}

void SCFollow::OnData() {
  Online().friends.followed.Raise(*this);
}

void SCFriendshipStats::OnData() {
  if (Login::ReportFailure(*this, "SCFriendshipStats -------")) return;
  // Counters of another player stop here, neither cached nor raised, so they cannot overwrite the
  // player's own.
  if (code != CachePvp::Code()) return;
  CachePvp::SetFriendshipStats(friendshipStats);
  // An answer without counters leaves the previous friend count as it was.
  if (friendshipStats) CachePvp::SetCountFriendsSorn(friendshipStats->numFriendFb);
  // Raised after the cache is filled, so a listener that reads CachePvp finds the new counters.
  Online().friends.stats.Raise();
}

void SCFacebookFriends::OnData() {
  if (!Login::ReportFailure(*this, "SCFacebookFriends -------")) Online().friends.facebookChecked.Raise();
}

void SCAppCenterFriends::OnData() {
  Log::Debug("SCAppCenterFriends");
}

// friendshipStatus may be absent, and listeners must check it before use.
void SCFriendshipStatus::OnData() {
  Online().friends.status.Raise(*this);
}

}  // namespace korvane
