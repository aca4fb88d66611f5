#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/count_badge.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/friend_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/friends/friend_request_texts.h"
#include "social/profiles/popup_show_profile.h"
#include "social/profiles/profile_parts.h"
#include "social/social_manager.h"

namespace korvane {
namespace {

constexpr float kLoginToastSeconds = 1.5f;

}  // namespace

USES_ASSETS("term", "success", "msg_pvp_connect_to_server", "notifi_login_facebook_succeeded",
            "notifi_login_facebook_fail");

void ProfileFriendship::Describe(Schema<ProfileFriendship>& s) {
  s.Base<Component>().Fields(FIELD(buttonFacebook).Required(), FIELD(buttonAddFriends).Required(),
                             FIELD(buttonAddFriendsDeactive).Required(), FIELD(buttonFriend).Required(),
                             FIELD(buttonFollow).Required(), FIELD(buttonFollowDeactive).Required(),
                             FIELD(buttonUnfollow).Required(), FIELD(buttonUnfollowDeactive).Required(),
                             FIELD(groupButtonOther), FIELD(backgroundCountNumberRequest),
                             FIELD(lCountNumberRequest), FIELD(lCountNumberFriends),
                             FIELD(lCountNumberFollowing));
  s.Operations(OP(ButtonAddFriend), OP(ButtonFollow), OP(ButtonUnfollow), OP(ButtonListFriendRequest),
               OP(ButtonListFollow), OP(ButtonLoginFacebook));
}
REGISTER_COMPONENT(ProfileFriendship);

void ProfileFriendship::OnEnabled() {
  const FriendsView& friends = Online().friends;
  friends.status.Add(this, [this](const SCFriendshipStatus& answer) { OnFriendshipStatus(answer); });
  friends.requested.Add(this, [this](const SCRequestFriend& answer) { OnRequestFriend(answer); });
  friends.followed.Add(this, [this](const SCFollow& answer) { OnFollowFriend(answer); });
  friends.stats.Add(this, [this] {
    if (IsOwnShown()) ShowCounters();
  });
  // The social network's friends were uploaded: the counters are asked for again, whoever is shown.
  friends.facebookChecked.Add(this, [this] { Online::Act(this, CSFriendshipStats{CachePvp::Code()}, {}); });
  Online().account.session.loggedOutFacebook.Add(this, [this] {
    if (IsOwnShown()) buttonFacebook->SetActive(true);
  });
  Online().account.changed.Add(this, [this] {
    if (isStatusUnknown && NetManager::Instance().IsOnline()) AskStatus();
  });
  // Both profiles hear a sign-in; the one on top, where it shows, is the one whose button began it, and only
  // the player's own offers that button.
  const Ref<SocialManager> social = SocialManager::Instance();
  social->OnFacebookLoginSuccessed.Add(this, [this] {
    if (!IsOnTop() && PopupManager::IsProfilePopupOnTopActive()) return;
    if (IsOnTop() && !IsOwnShown()) return;
    Log::Debug("OnFacebookLoginSuccessed");
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_succeeded"), true,
                                           kLoginToastSeconds);
    if (CachePvp::FacebookId().empty()) SocialManager::BindToServer();
  });
  social->OnFacebookLoginFail.Add(this, [this] {
    if (!IsOnTop() && PopupManager::IsProfilePopupOnTopActive()) return;
    if (IsOnTop() && !IsOwnShown()) return;
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_fail"), false, kLoginToastSeconds);
  });
}

bool ProfileFriendship::IsOnTop() const {
  return object->GetComponent<PopupShowProfile>()->IsOnTop();
}

void ProfileFriendship::OnDisabled() {
  countersAskedFor.clear();
  Online().account.session.loggedOutFacebook.Remove(this);
  Online().account.changed.Remove(this);
  const FriendsView& friends = Online().friends;
  friends.status.Remove(this);
  friends.requested.Remove(this);
  friends.followed.Remove(this);
  friends.stats.Remove(this);
  friends.facebookChecked.Remove(this);
  if (const Ref<SocialManager> social = SocialManager::Existing()) {
    social->OnFacebookLoginSuccessed.Remove(this);
    social->OnFacebookLoginFail.Remove(this);
  }
}

void ProfileFriendship::Show(const ProfileShown& shown) {
  code = shown.code;
  isStatusUnknown = false;
  for (const Ref<Object>& button :
       {buttonFacebook, buttonAddFriends, buttonAddFriendsDeactive, buttonFriend, buttonFollow,
        buttonFollowDeactive, buttonUnfollow, buttonUnfollowDeactive})
    button->SetActive(false);
  if (groupButtonOther) groupButtonOther->SetActive(false);
  // The buttons come with the answer, which the status topic brings; offline none can act, and it says so.
  if (!shown.isOwn) return AskStatus();
  // Once for each account that it shows: the profile is drawn again at each change of the account's records,
  // which the answer is one of, so that asking at each drawing asked again at each answer.
  if ((!shown.isOnTop || shown.isLocal) && std::exchange(countersAskedFor, code) != code) {
    Online::Act(this, CSFriendshipStats{CachePvp::Code()}, {.failed = [this](const ActionFailure& failure) {
                  if (failure.kind != ActionFailure::Kind::Refused) countersAskedFor.clear();
                  ShowUnanswered(failure);
                }});
  }
  buttonFacebook->SetActive(CachePvp::FacebookId().empty());
  if (groupButtonOther) groupButtonOther->SetActive(!CachePvp::Name().empty());
  ShowCounters();
}

// An ask whose own answer is lost is asked again as the account next changes, as at the next login, not at
// once, which a server that holds its answers would meet with one ask after another.
void ProfileFriendship::AskStatus() {
  isStatusUnknown = false;
  Online::Act(this, CSFriendshipStatus{code}, {.failed = [this](const ActionFailure& failure) {
                if (failure.kind == ActionFailure::Kind::TimedOut) isStatusUnknown = true;
                if (failure.kind != ActionFailure::Kind::Refused) ShowFailure(failure);
              }});
}

// An answer that never came may be lost after the server acted: the buttons given back may not be how the two
// stand, so the server is asked, at once while the game is online, or else as it comes back.
void ProfileFriendship::AskStatusWhenBack(const ActionFailure& failure) {
  if (failure.kind != ActionFailure::Kind::TimedOut || IsOwnShown()) return;
  isStatusUnknown = true;
  if (NetManager::Instance().IsOnline()) AskStatus();
}

bool ProfileFriendship::IsOwnShown() const {
  return code == CachePvp::Code();
}

void ProfileFriendship::ShowCounters() {
  if (!backgroundCountNumberRequest) return;
  const Pvp::FriendshipStats& stats = Online().account.friendships;
  backgroundCountNumberRequest->SetActive(stats.numRequested > 0);
  ShowBadgeCount(lCountNumberRequest, stats.numRequested);
  lCountNumberFriends->SetNumber(stats.numFriend);
  lCountNumberFollowing->SetNumber(stats.numFollow);
}

void ProfileFriendship::OnFriendshipStatus(const SCFriendshipStatus& answer) {
  if (answer.status != SCMessage::SUCCESS || !answer.friendshipStatus || IsOwnShown()) return;
  const Pvp::FriendshipStatus& status = *answer.friendshipStatus;
  if (status.code != code) return;
  // A request that waits for his answer shows as sent, as it did when it went.
  buttonFriend->SetActive(status.isFriend);
  buttonAddFriends->SetActive(!status.isFriend && !status.isRequesting);
  buttonAddFriendsDeactive->SetActive(!status.isFriend && status.isRequesting);
  buttonUnfollow->SetActive(status.isFollowing);
  buttonFollow->SetActive(!status.isFollowing);
  buttonUnfollowDeactive->SetActive(false);
  buttonFollowDeactive->SetActive(false);
}

// The counters of the own profile come with the server's stats, which follow every change. Of another
// player, the buttons show what the server said of him, a late answer too.
void ProfileFriendship::OnRequestFriend(const SCRequestFriend& answer) {
  if (IsOwnShown() || answer.code != code || answer.type != CSRequestFriend::REQUEST) return;
  const bool isFriend = answer.status == SCRequestFriend::BE_FRIEND;
  if (!isFriend && answer.status != SCMessage::SUCCESS) return;
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(!isFriend);
  buttonFriend->SetActive(isFriend);
}

void ProfileFriendship::OnFollowFriend(const SCFollow& answer) {
  if (IsOwnShown() || answer.code != code) return;
  const bool isFollow = answer.type == CSFollow::FOLLOW;
  const bool isSuccess = answer.status == SCMessage::SUCCESS;
  const bool following = isSuccess == isFollow;
  buttonFollow->SetActive(!following);
  buttonFollowDeactive->SetActive(false);
  buttonUnfollow->SetActive(following);
  buttonUnfollowDeactive->SetActive(false);
}

// The disabled button shows the wait; an action that fails offers the button again.
void ProfileFriendship::ButtonAddFriend() {
  if (CachePvp::Name().empty()) return PopupManager::ShowRegisterPopup("");
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(true);
  buttonFriend->SetActive(false);
  Online::Act(
      this, CSRequestFriend{CSRequestFriend::REQUEST, code},
      {.answered = [](const SCRequestFriend&) { ShowFriendRequestSent(); },
       .failed =
           [this](const ActionFailure& failure) {
             if (failure.kind == ActionFailure::Kind::Refused && failure.status == SCRequestFriend::BE_FRIEND)
               return PopupManagerOrlen::ShowTextNotifiToast(Localize("success"), true, kFriendToastSeconds);
             // A refusal that says how the two stand, as after another device's request, shows it.
             const FriendStanding standing = StandingOf(failure);
             buttonAddFriends->SetActive(standing == FriendStanding::Neither);
             buttonAddFriendsDeactive->SetActive(standing == FriendStanding::Asked);
             buttonFriend->SetActive(standing == FriendStanding::Friends);
             ShowFailure(failure, kFriendRequestRefusals);
             AskStatusWhenBack(failure);
           }});
}

void ProfileFriendship::ButtonFollow() {
  if (CachePvp::Name().empty()) return PopupManager::ShowRegisterPopup("");
  Follow(CSFollow::FOLLOW);
}

void ProfileFriendship::ButtonUnfollow() {
  Follow(CSFollow::UNFOLLOW);
}

void ProfileFriendship::Follow(int type) {
  const bool unfollows = type == CSFollow::UNFOLLOW;
  const auto show = [this, unfollows](bool isWaiting) {
    (unfollows ? buttonUnfollow : buttonFollow)->SetActive(!isWaiting);
    (unfollows ? buttonUnfollowDeactive : buttonFollowDeactive)->SetActive(isWaiting);
  };
  show(true);
  // The button given back says it; only a request that went unanswered is told.
  Online::Act(this, CSFollow{type, code}, {.failed = [this, show](const ActionFailure& failure) {
                show(false);
                ShowUnanswered(failure);
                AskStatusWhenBack(failure);
              }});
}

void ProfileFriendship::ButtonListFriendRequest() {
  PopupManager::ShowFriendsRequest();
}

void ProfileFriendship::ButtonListFollow() {
  PopupManager::ShowFollowPopup();
}

void ProfileFriendship::ButtonLoginFacebook() {
  SoundManager::PlayClickButton();
  if (!NetManager::Instance().IsOnline()) {
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_pvp_connect_to_server"), false,
                                                  kLoginToastSeconds);
  }
  SocialManager::Instance()->FBLogIn();
}

}  // namespace korvane
