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

inline void ShowFriendRequestSent() {
  PopupManagerOrlen::ShowTextNotifiToast(Localize("request_sent"), /*clickSuccess=*/true,
                                         kFriendToastSeconds);
}

}  // namespace korvane
