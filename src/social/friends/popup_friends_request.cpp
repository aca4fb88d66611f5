#include "social/friends/popup_friends_request.h"

#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/count_badge.h"
#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"
#include "social/friends/friend_request_texts.h"

namespace korvane {
namespace {

using PlayerPtr = std::shared_ptr<Pvp::Player>;

constexpr float kFindHeight = 377;
constexpr float kFoundHeight = 514;
constexpr float kToastSeconds = 1.5f;

void Toast(const std::string& text, bool success = false) {
  PopupManagerOrlen::ShowTextNotifiToast(text, success, kToastSeconds);
}

void ShowServerText(const SCMessage& answer) {
  Toast(RefusalToast(answer));
}

// A list asked for: offline or unanswered its wait ends and says why, in the tab's place of the list when it
// has one; a refusal is told by the list's topic.
template <class Request>
void AskList(Owner owner, const Request& request, Ref<Object> wait, Ref<Label> missing = {}) {
  Online::Act(owner, request, {.failed = [wait, missing](const ActionFailure& failure) {
                if (failure.kind == ActionFailure::Kind::Refused) return;
                if (wait) wait->SetActive(false);
                if (missing) return ShowListMissing(*missing, failure);
                ShowFailure(failure);
              }});
}

}  // namespace

USES_ASSETS("sprite", PopupFriendsRequest::TAB_ACTIVE, PopupFriendsRequest::TAB_DEACTIVE);
USES_ASSETS("term", "msg_code_invalid", "error", "msg_player_not_exist", "friend", "request_sent",
            "title_is_friend", "success", "friends_asked_already", "friends_my_id");

void PopupFriendsRequest::Describe(Schema<PopupFriendsRequest>& s) {
  s.Base<Component>().Fields(
      FIELD(gFriends).Required(), FIELD(gClan).Required(), FIELD(gInvite).Required(),
      FIELD(sBackgroundInviteMember).Required(), FIELD(itemInviteMember).Required(),
      FIELD(buttonFindInviteMember).Required(), FIELD(buttonFindInviteMemberDeactive).Required(),
      FIELD(inputFindMember).Required(), FIELD(buttonAddFriends).Required(),
      FIELD(buttonAddFriendsDeactive).Required(), FIELD(labelAddFriendsDeactive).Required(),
      FIELD(sBtnFriends).Required(), FIELD(sBtnClan).Required(), FIELD(friendsList).Required(),
      FIELD(requestList).Required(), FIELD(fxloading).Required(), FIELD(lNoFriends).Required(),
      FIELD(lNoClan).Required(), FIELD(lNotLoaded).Required(), FIELD(backgroundValueRequest).Required(),
      FIELD(labelBackgroundValueRequest).Required(), FIELD(lMyId).Required());
  s.Operations(OP(bFriends), OP(bClan), OP(bSend), OP(OnChangeInputInviteMember), OP(bFindMemberInvite),
               OP(bAddFriend), OP(bRequestSent), OP(bBack));
}
REGISTER_COMPONENT(PopupFriendsRequest);

// Opening always shows the friends tab, asked for anew.
void PopupFriendsRequest::OnEnabled() {
  gInvite->SetActive(false);
  ShowMyId();
  RedrawBadge();
  Listen();
  sBtnFriends->SetSprite(TAB_DEACTIVE);
  sBtnClan->SetSprite(TAB_DEACTIVE);
  bFriends();
}

void PopupFriendsRequest::OnDisabled() {
  Messages::UnsubscribeAll(this);
  const FriendsView& friends = Online().friends;
  friends.listed.Remove(this);
  friends.status.Remove(this);
  friends.requested.Remove(this);
  friends.requests.Remove(this);
  friends.stats.Remove(this);
  Online().account.changed.Remove(this);
}

void PopupFriendsRequest::Listen() {
  const FriendsView& friends = Online().friends;
  friends.listed.Add(this, [this](const SCMyFriends& answer) { OnLoadedListFriends(answer); });
  friends.status.Add(this, [this](const SCFriendshipStatus& answer) { OnLoadFriendshipStatus(answer); });
  friends.requested.Add(this, [this](const SCRequestFriend& answer) { OnRequestFriend(answer); });
  friends.requests.Add(this, [this](const SCMyRequests& answer) { OnLoadFriendRequest(answer); });
  // A request that another player sends meanwhile raises the badge.
  friends.stats.Add(this, [this] { RedrawBadge(); });
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    if (relogin.Came()) AskShownAgain();
  });
}

// The player's own code, which a sign-in to another account changes.
void PopupFriendsRequest::ShowMyId() {
  lMyId->object->SetActive(!CachePvp::Code().empty());
  lMyId->SetTerm("friends_my_id", {{"code", CachePvp::Code()}});
}

// Back online, the list that the shown tab shows is asked for again: a removal or an answer whose own was
// lost with the connection may have been made, and what others did meanwhile was told to nobody. A list
// missing waits for the tap that its word asks for.
void PopupFriendsRequest::AskShownAgain() {
  ShowMyId();
  AskStandingAgain();
  if (lNotLoaded->object->IsActiveSelf()) return;
  if (IsSelected(sBtnFriends)) return AskList(this, CSMyFriends(), fxloading, lNotLoaded);
  if (IsSelected(sBtnClan)) AskList(this, CSMyRequests(), fxloading, lNotLoaded);
}

bool PopupFriendsRequest::IsSelected(const Ref<Image>& tab) const {
  return tab->Sprite() == TAB_ACTIVE;
}

// The tab shown asks again only when its list could not be asked for.
void PopupFriendsRequest::bFriends() {
  if (IsSelected(sBtnFriends) && !lNotLoaded->object->IsActiveSelf()) return;
  friendsList->Hide();
  lNotLoaded->object->SetActive(false);
  lNoClan->SetActive(false);
  lNoFriends->SetActive(false);
  gFriends->SetActive(true);
  gClan->SetActive(false);
  sBtnFriends->SetSprite(TAB_ACTIVE);
  sBtnClan->SetSprite(TAB_DEACTIVE);
  fxloading->SetActive(true);
  AskList(this, CSMyFriends(), fxloading, lNotLoaded);
}

void PopupFriendsRequest::bClan() {
  if (IsSelected(sBtnClan) && !lNotLoaded->object->IsActiveSelf()) return;
  requestList->Hide();
  lNotLoaded->object->SetActive(false);
  lNoFriends->SetActive(false);
  lNoClan->SetActive(false);
  fxloading->SetActive(true);
  gFriends->SetActive(false);
  gClan->SetActive(true);
  sBtnClan->SetSprite(TAB_ACTIVE);
  sBtnFriends->SetSprite(TAB_DEACTIVE);
  AskList(this, CSMyRequests(), fxloading, lNotLoaded);
}

// The wait and the word of a list missing are the tab's shown: another list, which a push may bring at any
// time, leaves them.
void PopupFriendsRequest::OnLoadedListFriends(const SCMyFriends& answer) {
  const bool shown = IsSelected(sBtnFriends);
  if (shown) fxloading->SetActive(false);
  if (answer.status != SCMessage::SUCCESS) return ShowServerText(answer);
  lNoFriends->SetActive(answer.total == 0);
  if (shown) lNotLoaded->object->SetActive(false);
}

// The list of requests shows the rows itself.
void PopupFriendsRequest::OnLoadFriendRequest(const SCMyRequests& answer) {
  const bool shown = IsSelected(sBtnClan);
  if (shown) fxloading->SetActive(false);
  if (answer.status != SCMessage::SUCCESS) return ShowServerText(answer);
  lNoClan->SetActive(answer.players.empty());
  if (answer.players.empty()) requestList->Hide();
  if (shown) lNotLoaded->object->SetActive(false);
}

void PopupFriendsRequest::bSend() {
  if (gInvite->IsActiveSelf()) return;
  ++lookUps;
  gInvite->SetActive(true);
  inputFindMember->Clear();
  ShowFindInput();
}

void PopupFriendsRequest::OnChangeInputInviteMember() {
  ++lookUps;
  ShowFindInput();
}

void PopupFriendsRequest::ShowFindInput() {
  sBackgroundInviteMember->SetHeight(kFindHeight);
  itemInviteMember->object->SetActive(false);
  buttonFindInviteMember->SetActive(true);
  buttonFindInviteMemberDeactive->SetActive(false);
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(false);
}

void PopupFriendsRequest::bFindMemberInvite() {
  itemInviteMember->object->SetActive(false);
  buttonFindInviteMember->SetActive(false);
  buttonFindInviteMemberDeactive->SetActive(true);
  if (inputFindMember->Text().empty()) {
    ShowFindInput();
    return Toast(Localize("msg_code_invalid"));
  }
  // Offline or unanswered the search is offered again; a refusal is the shared error. Only the answer to the
  // last look-up, while its ID stands and the panel has not been opened again, finds a pilot.
  Online::Act(this, CSPlayerInfo{.code = inputFindMember->Text()},
              {.answered =
                   [this, lookUp = ++lookUps](const SCPlayerInfo& answer) {
                     if (lookUp == lookUps) OnPlayerInfo(answer);
                   },
               .failed =
                   [this](const ActionFailure& failure) {
                     ShowFindInput();
                     if (failure.kind == ActionFailure::Kind::Refused) return Toast(Localize("error"));
                     ShowFailure(failure);
                   }});
}

void PopupFriendsRequest::OnPlayerInfo(const SCPlayerInfo& answer) {
  if (!gInvite->IsActiveSelf()) return;
  if (!answer.player) {
    ShowFindInput();
    return Toast(Localize("msg_player_not_exist"));
  }
  isFriend = false;
  playerFound = answer.player;
  itemInviteMember->SetData(playerFound);
  sBackgroundInviteMember->SetHeight(kFoundHeight);
  itemInviteMember->object->SetActive(true);
  buttonFindInviteMember->SetActive(false);
  buttonFindInviteMemberDeactive->SetActive(false);
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(false);
  Online::Act(this, CSFriendshipStatus{.code = playerFound->code}, {.failed = ShowUnanswered});
}

void PopupFriendsRequest::OnLoadFriendshipStatus(const SCFriendshipStatus& answer) {
  if (answer.status != SCMessage::SUCCESS || PopupManager::IsProfilePopupOnTopActive() || !playerFound ||
      !answer.friendshipStatus || answer.friendshipStatus->code != playerFound->code)
    return;
  // The pilot found is the one signed in to now, as after a sign-in to his account: no one to ask.
  if (playerFound->code == CachePvp::Code()) {
    buttonAddFriends->SetActive(false);
    return buttonAddFriendsDeactive->SetActive(false);
  }
  isFriend = answer.friendshipStatus->isFriend;
  if (isFriend) return ShowAddButton(false, "friend");
  if (answer.friendshipStatus->isRequesting) return ShowAddButton(false, "request_sent");
  ShowAddButton(true);
}

// The pilot found, whose standing a lost answer or another's request may have changed, is asked about again.
void PopupFriendsRequest::AskStandingAgain() {
  if (!playerFound || !itemInviteMember->object->IsActiveSelf() || !gInvite->IsActiveSelf()) return;
  Online::Act(this, CSFriendshipStatus{.code = playerFound->code}, {.failed = ShowUnanswered});
}

// The disabled form keeps its label unless a term is given.
void PopupFriendsRequest::ShowAddButton(bool canAsk, const std::string& disabledTerm) {
  buttonAddFriends->SetActive(canAsk);
  buttonAddFriendsDeactive->SetActive(!canAsk);
  if (!disabledTerm.empty()) labelAddFriendsDeactive->SetText(Localize(disabledTerm));
}

// The button waits, disabled, for the answer; what the answer changes is drawn by OnRequestFriend, which a
// late answer reaches too.
void PopupFriendsRequest::bAddFriend() {
  if (!playerFound || !Gate::HasName("")) return;
  ShowAddButton(false);
  Online::Act(this, CSRequestFriend{.type = CSRequestFriend::REQUEST, .code = playerFound->code},
              {.answered = [](const SCRequestFriend&) { ShowFriendRequestSent(); },
               .failed = [this](const ActionFailure& failure) { OnAskFailed(failure); }});
}

// A refusal that tells how the two stand shows it; any other failure offers the button again. That they are
// friends now is told by OnRequestFriend.
void PopupFriendsRequest::OnAskFailed(const ActionFailure& failure) {
  if (failure.kind == ActionFailure::Kind::Refused && failure.status == SCRequestFriend::BE_FRIEND) return;
  switch (StandingOf(failure)) {
    case FriendStanding::Friends:
      ShowAddButton(false, "friend");
      break;
    case FriendStanding::Asked:
      ShowAddButton(false, "request_sent");
      break;
    case FriendStanding::Neither:
      ShowAddButton(true);
  }
  ShowFailure(failure, kFriendRequestRefusals);
  // An answer that never came may be lost after the server acted: the button given back may not be how the
  // two stand, so the server is asked, at once while online, or else as the game logs in again.
  if (failure.kind == ActionFailure::Kind::TimedOut && NetManager::Instance().IsOnline()) AskStandingAgain();
}

void PopupFriendsRequest::bRequestSent() {
  if (!isFriend) return ShowFriendRequestSent();
  Toast(Localize("title_is_friend"), true);
}

// Whoever sent it: the request rows' answers come here too, for the badge and for the friendship that an
// acceptance made. The find panel shows what the server says of the player found.
void PopupFriendsRequest::OnRequestFriend(const SCRequestFriend& answer) {
  RefreshNumberRequest();
  const bool isSuccess = answer.status == SCMessage::SUCCESS;
  const bool isFriendNow =
      answer.status == SCRequestFriend::BE_FRIEND || (isSuccess && answer.type == CSRequestFriend::ACCEPT);
  if (isFriendNow && answer.isAnswer) Toast(Localize("success"), true);
  // The friends tab under the find panel, which the server does not send again to the one who asked, has the
  // new friend; the list shown stays if it cannot be had.
  if (isFriendNow && IsSelected(sBtnFriends)) AskList(this, CSMyFriends(), {});
  if (!playerFound || answer.code != playerFound->code) return;
  if (isFriendNow)
    ShowAddButton(false, "friend");
  else if (isSuccess && answer.type == CSRequestFriend::REQUEST)
    ShowAddButton(false, "request_sent");
}

void PopupFriendsRequest::RefreshNumberRequest() {
  StartRoutine(RedrawBadgeNextFrame());
}

Routine PopupFriendsRequest::RedrawBadgeNextFrame() {
  co_await NextFrame();
  RedrawBadge();
}

void PopupFriendsRequest::RedrawBadge() {
  const int requested = CachePvp::FriendshipStats().numRequested;
  backgroundValueRequest->SetActive(requested >= 1);
  if (requested >= 1) ShowBadgeCount(labelBackgroundValueRequest, requested);
}

void PopupFriendsRequest::bBack() {
  if (gInvite->IsActiveSelf()) return gInvite->SetActive(false);
  PopupManager::HideFriendsRequest();
}

void FriendsButton::Describe(Schema<FriendsButton>& s) {
  s.Base<Component>().Fields(FIELD(backgroundNumber).Required(), FIELD(lNumber).Required());
}
REGISTER_COMPONENT(FriendsButton);

void FriendsButton::OnEnabled() {
  relogin.Reset(/*askAtOnce=*/true);
  const auto ask = [this] {
    if (relogin.Came()) Online::Act(this, CSFriendshipStats{CachePvp::Code()}, {});
  };
  Online().account.changed.Add(this, ask);
  Online().friends.stats.Add(this, [this] { Redraw(); });
  ask();
  Redraw();
}

void FriendsButton::OnDisabled() {
  Online().account.changed.Remove(this);
  Online().friends.stats.Remove(this);
}

void FriendsButton::Redraw() {
  const int waiting = CachePvp::FriendshipStats().numRequested;
  backgroundNumber->SetActive(waiting > 0);
  if (waiting > 0) ShowBadgeCount(lNumber, waiting);
}

void PopupFollow::Describe(Schema<PopupFollow>& s) {
  s.Base<Component>().Fields(FIELD(loading).Required(), FIELD(lNoFollow).Required(),
                             FIELD(scrollWrapper).Required());
  s.Operations(OP(ShowFollow), OP(OnClickClosePopup));
}
REGISTER_COMPONENT(PopupFollow);

void PopupFollow::OnEnabled() {
  scrollWrapper->Hide();
  lNoFollow->SetActive(false);
  // The list shows the rows itself.
  Online().friends.follows.Add(this, [this](const SCMyFollow& answer) {
    loading->SetActive(false);
    if (answer.status != SCMessage::SUCCESS) return ShowServerText(answer);
    lNoFollow->SetActive(answer.players.empty());
  });
  // Back online, the list is asked for again: an unfollow whose answer was lost may have been made.
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    if (relogin.Came()) AskList(this, CSMyFollows(), loading);
  });
}

void PopupFollow::OnDisabled() {
  Online().friends.follows.Remove(this);
  Online().account.changed.Remove(this);
}

void PopupFollow::ShowFollow() {
  loading->SetActive(true);
  AskList(this, CSMyFollows(), loading);
}

void PopupFollow::OnClickClosePopup() {
  PopupManager::HideFollowPopup();
}

void PopupInviteFriends::Describe(Schema<PopupInviteFriends>& s) {
  s.Base<Component>().Fields(FIELD(listWrap).Required(), FIELD(fxloading).Required(),
                             FIELD(lNoFriends).Required());
  s.Operations(OP(bSend), OP(bBack));
}
REGISTER_COMPONENT(PopupInviteFriends);

void PopupInviteFriends::OnEnabled() {
  lNoFriends->SetActive(false);
  fxloading->SetActive(true);
  Online::Picks().opponent = nullptr;
  listWrap->Hide();
  Online().friends.listed.Add(this, [this](const SCMyFriends& answer) {
    fxloading->SetActive(false);
    if (answer.status != SCMessage::SUCCESS) return ShowServerText(answer);
    lNoFriends->SetActive(answer.total == 0);
  });
  AskList(this, CSMyFriends(), fxloading);
}

void PopupInviteFriends::OnDisabled() {
  Online().friends.listed.Remove(this);
}

// The popup stays open with the same choice, so the player may send again.
void PopupInviteFriends::bSend() {
  if (Online::Picks().opponent) PvpUtil::InviteToDuel(this, Online::Picks().opponent->code);
}

void PopupInviteFriends::bBack() {
  PopupManager::HideInviteFriendsPopup();
}

}  // namespace korvane
