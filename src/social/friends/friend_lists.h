// The lists of the friends and follows popups, and their rows. A row shows one player (picture, name, code,
// clan, league, flag, VIP level and whether he is online) and carries that row's action: remove a friend,
// answer a request, follow or unfollow. Rows are reused as the list scrolls, so what a row shows of its
// action lives in the list, by the player's code, and a row reads it whenever it is filled.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
struct Message;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}
class FriendshipList;
struct SCFollow;
struct SCRequestFriend;
struct SCUnFriend;

// What every row shows of its player. The find panel's card is one too, without an action.
class PlayerRow : public Component {
 public:
  static void Describe(Schema<PlayerRow>& s);

  void SetData(const std::shared_ptr<Pvp::Player>& player);
  // Opens the player's profile over the popup.
  virtual void OnClick();

  void OnCreated() override;

 protected:
  // The buttons, from the state that the list keeps for the player.
  virtual void ShowState() {}
  // The list's state of the shown player; a row outside a list has none.
  int* State();
  // Any player's, since an answer may come once the row that asked shows another player.
  void SetStateOf(const std::string& code, int state);

  std::shared_ptr<Pvp::Player> m_player;
  Ref<Object> fxLoading;
  // The clan's rows name a player as he typed his name, or by his bare code; the others in capitals, or by
  // "ID: " and the code.
  bool nameAsTyped = false;

 private:
  void ShowAvatar();

  Ref<Image> sVipIcon;
  Ref<Image> sAvatar;
  Ref<Label> lName;
  Ref<Label> lNameClan;
  Ref<Image> sFlag;
  Ref<Label> lId;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Image> sStatusOffline;
  Ref<Label> lStatusOffline;
  // The rows that weigh a player up, and the cards that ask about one, show his elo.
  Ref<Label> lElo;
  std::string facebookID;
};

// The find panel's card.
class ItemFindMemberClan : public PlayerRow {
 public:
  ItemFindMemberClan() { nameAsTyped = true; }
  static void Describe(Schema<ItemFindMemberClan>& s);
};

// A friend: 0 the remove button, 1 asking to confirm, 2 removed.
class InfiniteItemFriends : public PlayerRow {
 public:
  static void Describe(Schema<InfiniteItemFriends>& s);

  void bUnfriend();
  void bAccept();
  void bDeny();

  void OnCreated() override;

 private:
  void ShowState() override;
  void Show(int state);
  void OnUnfriend(const SCUnFriend& answer);

  Ref<Object> buttonUnFriend;
  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
  Ref<Object> unfriendSuccess;
};

// A request: 0 unanswered, 1 accepted, 2 denied.
class ItemFriendsRequest : public PlayerRow {
 public:
  static void Describe(Schema<ItemFriendsRequest>& s);

  void PressButtonAccept();
  void PressButtonDeny();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState() override;
  void Answer(int type);
  void OnRequestFriend(const SCRequestFriend& answer);
  void ShowWaiting();

  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
  Ref<Label> lStatus;
};

// A followed player: 0 not followed, 1 follow sent, 2 followed, 3 unfollow sent.
class ItemFollow : public PlayerRow {
 public:
  static void Describe(Schema<ItemFollow>& s);

  void PressButtonAccept();
  void PressButtonDeny();
  // Tells the debug log which player of the list was tapped.
  void OnClick() override;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState() override;
  void Show(int state);
  void OnFollowFriend(const SCFollow& answer);
  void Ask(int type);

  Ref<Object> buttonFollow;
  Ref<Object> buttonFollowDeactive;
  Ref<Object> buttonUnfollow;
  Ref<Object> buttonUnfollowDeactive;
};

// A friend to challenge: his league, elo and wins; a tap selects him.
class InfiniteItemInviteFriends : public PlayerRow {
 public:
  static void Describe(Schema<InfiniteItemInviteFriends>& s);

  void OnClick() override;
  void ShowSelected(bool isSelected);

 private:
  void ShowState() override;

  Ref<Object> sBigFrame;
  Ref<Label> lWinrate;
};

// Players in the server's order, with a state for each code that the rows read and write. Each load
// starts the states again.
class FriendshipList : public Component {
 public:
  static void Describe(Schema<FriendshipList>& s);

  void Show(std::vector<std::shared_ptr<Pvp::Player>> shown);
  // The players that a change of the list shown leaves: the rows keep their states and stay where they are.
  void Update(std::vector<std::shared_ptr<Pvp::Player>> shown);
  void Hide();
  // The rows in view.
  std::vector<Ref<Object>> Rows() const;
  int& StateOf(const std::string& code);
  bool Lists(std::string_view code) const;
  // The place of that very entry, or -1.
  int IndexOf(const std::shared_ptr<Pvp::Player>& player) const;

  std::map<std::string, int, std::less<>> dictionaryType;

 protected:
  // Of a code that the list shows for the first time.
  int firstState = 0;
  // The debug log is told of each load and each row bound.
  bool tellsRows = false;

 private:
  void TellRow(const Object& row, int index) const;

  Ref<RecyclingList> list;
  std::vector<std::shared_ptr<Pvp::Player>> players;
};

// Listens while enabled, as the tab that holds it is shown.
class InfiniteListFriends : public FriendshipList {
 public:
  static void Describe(Schema<InfiniteListFriends>& s);
  void OnEnabled() override;
  void OnDisabled() override;
};

class InfiniteListPopulatorFriendRequest : public FriendshipList {
 public:
  InfiniteListPopulatorFriendRequest() { tellsRows = true; }
  static void Describe(Schema<InfiniteListPopulatorFriendRequest>& s);
  void OnEnabled() override;
  void OnDisabled() override;
};

// The friends of the invitation popup, of which one at a time is chosen as the opponent.
class InfiniteListInviteFriends : public FriendshipList {
 public:
  static void Describe(Schema<InfiniteListInviteFriends>& s);
  void itemClicked(const std::shared_ptr<Pvp::Player>& player);
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowFriends(const std::vector<std::shared_ptr<Pvp::Player>>& friends);

 protected:
  // A list of other players, such as a clan's members, that its popup fills keeps out the friends' news.
  bool listensToFriends = true;
};

// Every player starts as followed. Listens for its whole life.
class InfiniteListPopulatorFollow : public FriendshipList {
 public:
  static void Describe(Schema<InfiniteListPopulatorFollow>& s);
  void OnCreated() override;
};

}  // namespace korvane
