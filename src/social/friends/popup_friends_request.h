// The friends popup: the player's friends, the requests that others have sent, and a panel to find a player
// by code and ask him. It sends the list requests and runs the find panel; the lists and their rows do the
// rest. The follows popup is the short one below.
#pragma once

#include <memory>

#include "core/prelude.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
class TextInput;
struct Message;
}  // namespace engine

namespace korvane {

struct SCPlayerInfo;

namespace Pvp {
struct Player;
}
class FriendshipList;
struct ActionFailure;
struct SCFriendshipStatus;
struct SCMyFriends;
struct SCMyRequests;
struct SCRequestFriend;
class ItemFindMemberClan;

class PopupFriendsRequest : public Component {
 public:
  static constexpr const char* TAB_ACTIVE = "2vs2_list_tab_1";
  static constexpr const char* TAB_DEACTIVE = "2vs2_list_tab_0";

  static void Describe(Schema<PopupFriendsRequest>& s);

  void bFriends();
  void bClan();
  void bSend();
  void OnChangeInputInviteMember();
  void bFindMemberInvite();
  void bAddFriend();
  void bRequestSent();
  void bBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Listen();
  void OnLoadedListFriends(const SCMyFriends& answer);
  void OnLoadFriendRequest(const SCMyRequests& answer);
  void OnPlayerInfo(const SCPlayerInfo& answer);
  void OnLoadFriendshipStatus(const SCFriendshipStatus& answer);
  void OnRequestFriend(const SCRequestFriend& answer);
  void OnAskFailed(const ActionFailure& failure);
  void ShowFindInput();
  void ShowAddButton(bool canAsk, const std::string& disabledTerm = "");
  void RefreshNumberRequest();
  Routine RedrawBadgeNextFrame();
  void RedrawBadge();
  bool IsSelected(const Ref<Image>& tab) const;
  void AskShownAgain();
  void AskStandingAgain();
  void ShowMyId();

  Ref<Object> gFriends;
  Ref<Object> gClan;
  Ref<Object> gInvite;
  Ref<Image> sBackgroundInviteMember;
  Ref<ItemFindMemberClan> itemInviteMember;
  Ref<Object> buttonFindInviteMember;
  Ref<Object> buttonFindInviteMemberDeactive;
  Ref<TextInput> inputFindMember;
  Ref<Object> buttonAddFriends;
  Ref<Object> buttonAddFriendsDeactive;
  Ref<Label> labelAddFriendsDeactive;
  Ref<Image> sBtnFriends;
  Ref<Image> sBtnClan;
  Ref<FriendshipList> friendsList;
  Ref<FriendshipList> requestList;
  Ref<Object> fxloading;
  Ref<Object> lNoFriends;
  Ref<Object> lNoClan;
  Ref<Label> lNotLoaded;  // why the tab's list could not be asked for
  Ref<Object> backgroundValueRequest;
  Ref<Label> labelBackgroundValueRequest;
  Ref<Label> lMyId;

  std::shared_ptr<Pvp::Player> playerFound;
  // Counts the look-ups, the IDs typed and the find panel's openings: only the answer to the last look-up,
  // while its ID stands, finds a pilot.
  int lookUps = 0;
  bool isFriend = false;
  Relogin relogin;
};

// The players whom the player follows, with a follow or unfollow button each.
class PopupFollow : public Component {
 public:
  static void Describe(Schema<PopupFollow>& s);

  // After each show: asks for the list.
  void ShowFollow();
  void OnClickClosePopup();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<Object> loading;
  Ref<Object> lNoFollow;
  Ref<FriendshipList> scrollWrapper;
  Relogin relogin;
};

// The home's friends button: a badge with the requests that wait for the player, asked for at each login.
class FriendsButton : public Component {
 public:
  static void Describe(Schema<FriendsButton>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Redraw();

  Ref<Object> backgroundNumber;
  Ref<Label> lNumber;
  Relogin relogin;
};

// Challenges one friend to a 1v1 match.
class PopupInviteFriends : public Component {
 public:
  static void Describe(Schema<PopupInviteFriends>& s);

  void bSend();
  void bBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<FriendshipList> listWrap;
  Ref<Object> fxloading;
  Ref<Object> lNoFriends;
};

}  // namespace korvane
