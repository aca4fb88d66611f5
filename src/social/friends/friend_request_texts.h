// What a friend request shows wherever it is sent from: the same green toast when the server has taken it,
// and the same texts for its refusals.
#pragma once

#include "app/popups/popup_manager_orlen.h"
#include "engine/text/localization.h"
#include "online/protocol/friend_messages.h"
#include "online/session/online_action.h"

namespace korvane {

inline constexpr RefusalText kFriendRequestRefusals[] = {
    {SCRequestFriend::ERROR_CODE_WAS_FRIEND, "title_is_friend"},
    {SCRequestFriend::ERROR_CODE_DUPLICATE_REQUEST, "friends_asked_already"}};

inline constexpr float kFriendToastSeconds = 1.5f;

// How the two stand by a refused request's words: friends already, asked already, or neither, for which the
// button is offered again.
enum class FriendStanding { Neither, Asked, Friends };
inline FriendStanding StandingOf(const ActionFailure& failure) {
  if (failure.kind != ActionFailure::Kind::Refused) return FriendStanding::Neither;
  switch (failure.status) {
    case SCRequestFriend::ERROR_CODE_WAS_FRIEND:
      return FriendStanding::Friends;
    case SCRequestFriend::ERROR_CODE_DUPLICATE_REQUEST:
      return FriendStanding::Asked;
    default:
      return FriendStanding::Neither;
  }
}

inline void ShowFriendRequestSent() {
  PopupManagerOrlen::ShowTextNotifiToast(Localize("request_sent"), /*clickSuccess=*/true,
                                         kFriendToastSeconds);
}

}  // namespace korvane
