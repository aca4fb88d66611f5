/*
 * Talks to the social network through Social::Get() and passes outcomes on as events, stored ids
 * or messages to the game server. A login stores the user's id and token, asks for his ids in two
 * related apps, hands those to Login and then raises OnFacebookLoginSuccessed. Opening a page link
 * notes which reward is due, and OnApplicationPause raises that reward's event when the game
 * resumes. OnCreated also installs the hooks of a test network, whose user records and shares go
 * through Online::Act. Answers come by callback, so those that touch the manager hold a Ref and
 * test it first.
 */
#include "social/social_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "engine/base/log.h"
#include "engine/content/codec.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/text/localization.h"
#include "online/cache_pvp.h"
#include "online/protocol/chat_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/login_messages.h"
#include "online/protocol/social_messages.h"
#include "online/session/fb_user.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "services/social.h"

namespace korvane {
namespace {

using services::Social;

const std::vector<std::string> kReadPermissions = {"public_profile", "email", "user_friends"};
// ReadUser turns the answers to both queries into an FBUser, so a field added to a query needs its
// place in that record.
constexpr char kFriendsQuery[] = "/me?fields=friends";
constexpr char kUserQuery[] = "/me?fields=name,picture.width(135).height(135).type(normal)";

// Why the test network did not answer: the server is away or silent, or the network refused the thing.
std::string NetworkError(const ActionFailure& failure, std::string_view refused) {
  // Refused leaves the switch for the sentence built below, which takes the caller's word: "token"
  // gives "The social network refused the token".
  switch (failure.kind) {
    case ActionFailure::Kind::Offline:
      return "The game server is not there";
    case ActionFailure::Kind::TimedOut:
      return "The game server did not answer";
    case ActionFailure::Kind::Refused:
      break;
  }
  return fmt::format("The social network refused the {}", refused);
}

// The test network's user queries and shares, answered by the game server.
void ReadTestUser(const std::string& token, services::TestSocialNetwork::OnRecord onRecord) {
  // Both outcomes end in onRecord, whose first argument is the error text: empty for an answer,
  // NetworkError's sentence for a failure, which comes with an empty record.
  Online::Act(
      kNoOwner, CSSocialUser{.socialToken = token},
      {.answered = [onRecord](const SCSocialUser& answer) { onRecord("", answer.user); },
       .failed = [onRecord](const ActionFailure& failure) { onRecord(NetworkError(failure, "token"), {}); }});
}

// A share whose answer did not come may have been posted: the next share of the same link by the same user
// goes under its id, which the network answers with that post rather than post it again. A refused one posted
// nothing.
struct UnansweredShare {
  // All three are empty while no share is waiting for a repeat; an empty shareId is what the next
  // share tests.
  std::string token;
  std::string link;
  std::string shareId;
};

// Posts a link under an id that a repeat can reuse. If share "A" of a link times out, it is put
// back into unanswered, and the next share of that link with the same token goes out as "A" again;
// another link or token gets a fresh id.
void ShareOnTestNetwork(const std::shared_ptr<UnansweredShare>& unanswered, const std::string& token,
                        const std::string& link, Social::OnShared onShared) {
  // Taking the remembered share out empties the slot at once, so after an answer or a refusal
  // nothing is left to repeat.
  UnansweredShare share = std::exchange(*unanswered, {});
  if (share.shareId.empty() || share.token != token || share.link != link)
    share = {.token = token, .link = link, .shareId = CSClanChat::FreshLineId()};
  Online::Act(kNoOwner, CSSocialShare{.socialToken = token, .link = link, .shareId = share.shareId},
              {.answered = [onShared](const SCSocialShare& answer) { onShared("", answer.postId); },
               // The player tapped the share: he is told why it did not go, as by any screen's request.
               .failed =
                   [onShared, unanswered, share](const ActionFailure& failure) {
                     // Offline and TimedOut leave it open whether the post was made, so the id is
                     // kept for the next try.
                     if (failure.kind != ActionFailure::Kind::Refused) *unanswered = share;
                     ShowFailure(failure);
                     onShared(NetworkError(failure, "post"), "");
                   }});
}

// Gives nullopt for a record that does not read, which the callers treat like a failed query or
// skip.
std::optional<FBUser> ReadUser(const Value& answer) {
  std::optional<FBUser> user = FromJsonValue<FBUser>(answer);
  if (!user) Log::Warning("The social network's user record does not read");
  return user;
}

}  // namespace

void SocialManager::Describe(Schema<SocialManager>& s) {
  s.Base<Component>().Fields(FIELD(facebookFanpageID), FIELD(facebookGroupID), FIELD(instagramUserName),
                             FIELD(twitterUserName), FIELD(twitterID), FIELD(waitingTime), FIELD(appIdVip),
                             FIELD(appIdOld), FIELD(webUrls), FIELD(appUrls), FIELD(gameWebPage));
  s.Operations(OP(FBLogIn), OP(FBShare), OP(FBOnClickBtnLike), OP(FBOnClickBtnJoinGroup),
               OP(InstagramOnClickBtnFollow), OP(TwitterOnClickBtnFollow), OP(LoginGameCenter));
}
REGISTER_COMPONENT(SocialManager);

void SocialManager::OnCreated() {
  PersistentSingleton::OnCreated();
  // An object that is not the singleton's instance stops here, or its handlers would upload the
  // friends a second time for each topic.
  if (!IsInstance()) return;
  // Both lists follow the order of SocialType, since its values index the links. They differ in
  // the last place alone: the web link ends in the Twitter user name, the app link in the numeric
  // id.
  const std::array<std::string, 4> webIds = {facebookFanpageID, facebookGroupID, instagramUserName,
                                             twitterUserName};
  const std::array<std::string, 4> appIds = {facebookFanpageID, facebookGroupID, instagramUserName,
                                             twitterID};
  // The ids are appended in place, so this must run once per object: a second pass would add each
  // id again.
  for (size_t i = 0; i < webIds.size(); ++i) {
    webUrls[i] += webIds[i];
    appUrls[i] += appIds[i];
  }
  // The shared UnansweredShare is made once and lives inside the bound share hook, which is how it
  // lasts from one share to the next.
  services::UseTestSocialNetwork({
      .showLoginSheet = PopupManager::ShowSocialLoginPopup,
      .readUser = ReadTestUser,
      .signOut = [](const std::string& token) { CSSocialSignOut{.socialToken = token}.Send(); },
      .share = std::bind_front(ShareOnTestNetwork, std::make_shared<UnansweredShare>()),
  });
  // The link's last step: the server has the player's social friends once it knows the identity.
  const SessionTopics& session = Online().account.session;
  session.loggedFacebook.Add(this, [this] { SetFriendsFacebookToServer(); });
  session.pushFriends.Add(this, [this] { SetFriendsFacebookToServer(); });
}

void SocialManager::OnDisabled() {
  // Without this the routine could still open the web link after its wait. The name must match the
  // one OpenLink starts it under.
  StopRoutine("CheckForOpenBrowser");
}

bool SocialManager::IsLoggedIn() {
  // The network's current user is the login state; no flag is kept here that could fall out of
  // step with it.
  return Social::Get().User().has_value();
}

void SocialManager::CheckLoginStatus() {
  Log::Debug("Social: logged in {}", IsLoggedIn());
}

void SocialManager::FBLogIn() {
  // A player who is logged in already goes through CompleteLogin too, so his ids are read again
  // and the success event can follow without a login sheet.
  if (IsLoggedIn()) return CompleteLogin("");
  Social::Get().LogIn(kReadPermissions, [self = Ref<SocialManager>(this)](const std::string& error) {
    if (self) self->CompleteLogin(error);
  });
}

void SocialManager::FBLogOut() {
  Social::Get().LogOut();
}

void SocialManager::CompleteLogin(const std::string& error) {
  const std::optional<services::SocialUser> user = Social::Get().User();
  // A login that reports no error but leaves no user counts as failed, since the id and token
  // below are read from that user.
  if (!error.empty() || !user) {
    Log::Debug("Social login failed: {}", error);
    return OnFacebookLoginFail.Raise();
  }
  Log::Debug("Social login as {}", user->id);
  FBSetUserID(user->id);
  FBSetUserToken(user->token);
  Social::Get().Query("/me/ids_for_apps",
                      [self = Ref<SocialManager>(this)](const std::string& failure, const Value& answer) {
                        if (!failure.empty()) return Log::Debug("Social: the ids query failed: {}", failure);
                        if (!self) return;
                        std::string oldId;
                        std::string vipId;
                        const Value* data = answer.IsMap() ? answer.Find("data") : nullptr;
                        // An answer without a "data" list gives an empty loop, not a failure: both
                        // ids stay empty and the login still succeeds.
                        for (const Value& entry : data && data->IsList() ? data->Items() : Value::List()) {
                          const Value* app = entry.IsMap() ? entry.Find("app") : nullptr;
                          const Value* appId = app && app->IsMap() ? app->Find("id") : nullptr;
                          const Value* id = entry.IsMap() ? entry.Find("id") : nullptr;
                          // An entry that lacks either id as text is passed over, and the entries
                          // after it are still read.
                          if (!appId || !appId->IsText() || !id || !id->IsText()) continue;
                          if (appId->AsText() == self->appIdVip) vipId = id->AsText();
                          if (appId->AsText() == self->appIdOld) oldId = id->AsText();
                        }
                        // The old app's id comes first and the comma is there even when an id is
                        // missing: a VIP id of "12" alone gives ",12". The ids are handed over
                        // before the event, so its handlers run with them already taken.
                        Login::TakeSocialIds(oldId + "," + vipId);
                        self->OnFacebookLoginSuccessed.Raise();
                      });
}

void SocialManager::SetFriendsFacebookToServer() {
  Social::Get().Query(kFriendsQuery, [](const std::string& error, const Value& answer) {
    if (!error.empty()) return Log::Debug("Error SetFriendsFacebookToServer() : {}", error);
    const std::optional<FBUser> user = ReadUser(answer);
    // A player with no listed friends sends nothing, so the server gets no empty list.
    if (!user || user->friends.data.empty()) return;
    Value::List ids;
    for (const FBUser::Friend& each : user->friends.data)
      ids.emplace_back(each.id);
    // An upload that follows the login, which no tap waits for.
    Online::Act(kNoOwner, CSFacebookFriends{.facebookIds = WriteJson(Value(std::move(ids)))}, {});
  });
}

void SocialManager::FBRequestFriendsData(std::function<void()> onSuccessed, std::function<void()> onFailed) {
  Social::Get().Query(kFriendsQuery, [onSuccessed, onFailed](const std::string& error, const Value& answer) {
    // A failed query and a record that does not read both become nullopt and end in onFailed.
    const std::optional<FBUser> user = error.empty() ? ReadUser(answer) : std::nullopt;
    if (!user) return onFailed ? onFailed() : void();
    // The count is stored before onSuccessed runs, and either callback may be empty.
    FBSetNumberOfFriends(static_cast<int>(user->friends.data.size()));
    if (onSuccessed) onSuccessed();
  });
}

int SocialManager::FBGetNumberOfFriends() {
  // Asks the network nothing: the number is what CachePvp holds at the time of the call.
  return CachePvp::CountFriendsSorn();
}

void SocialManager::OpenLink(SocialType type) {
  if (type == SocialType::JoinFBGroup) {
    const std::string forum = CachePvp::sCClientConfig().forumAppId;
    Log::Debug("Social: the forum is {}", forum);
    // The exchange sets the flag and returns its old value, so the forum's id is appended on the
    // first click only; later clicks would otherwise lengthen the links again.
    if (!std::exchange(isClickedJoinGroup, true)) {
      webUrls[static_cast<int>(type)] += forum;
      appUrls[static_cast<int>(type)] += forum;
    }
  }
  StartRoutine("CheckForOpenBrowser", CheckForOpenBrowser(type));
}

// The reward waits for the player's return: a desktop's browser takes the focus, a phone's app the screen.
Routine SocialManager::CheckForOpenBrowser(SocialType type) {
  // The flag is cleared and the reward noted before the link opens, so a pause that the link
  // causes is not lost.
  isGamePaused = false;
  rewardSocialType = type;
  const int index = static_cast<int>(type);
  engine::OpenLink(appUrls[index]);
  co_await Seconds(waitingTime);
  // The app link opened nothing that took the game's place.
  if (!isGamePaused && appUrls[index] != webUrls[index]) engine::OpenLink(webUrls[index]);
}

void SocialManager::OnApplicationPause(bool paused) {
  if (paused) {
    isGamePaused = true;
    return;
  }
  // Taking the type out pays one reward for an opened link: a later return to the game finds None
  // and raises nothing.
  const SocialType type = std::exchange(rewardSocialType, SocialType::None);
  switch (type) {
    case SocialType::LikeFB:
      return OnLikeFBReward.Raise();
    case SocialType::JoinFBGroup:
      return OnJoinGroupFBReward.Raise();
    case SocialType::FollowInstagram:
      return OnFollowInstagramReward.Raise();
    case SocialType::FollowTwitter:
      return OnFollowTwitterReward.Raise();
    case SocialType::None:
      return;
  }
}

void SocialManager::FBShare() {
  Social::Get().Share(gameWebPage,
                      [self = Ref<SocialManager>(this)](const std::string& error, const std::string& postId) {
                        // A failed share is logged and raises no event, so a screen hears of
                        // success alone.
                        if (!error.empty()) return Log::Debug("ShareLink Error: {}", error);
                        // A share that was posted has an id: it earns the reward like one that has none.
                        if (!postId.empty()) {
                          Log::Debug("ShareLink post {}", postId);
                        } else {
                          Log::Debug("ShareLink success!");
                        }
                        if (self) self->OnFacebookShareSuccessed.Raise();
                      });
}

void SocialManager::LoginGameCenter() {
  Social::Get().SignInToGameService([self = Ref<SocialManager>(this)](const std::string& error) {
    // The sign-in can end after this object is gone, and then neither event is raised.
    if (!self) return;
    if (error.empty()) return self->OnGCLoginSuccessed.Raise();
    self->OnGCLoginFailed.Raise();
  });
}

void SocialManager::BindToServer() {
  Social::Get().Query(kUserQuery, [](const std::string& error, const Value& answer) {
    if (error.empty()) Log::Debug("API query {}", kUserQuery);
    // Query errors and unreadable records meet here, so the player gets the same toast for both.
    const std::optional<FBUser> user = error.empty() ? ReadUser(answer) : std::nullopt;
    // A failed query leaves the record that was known and asks the server nothing.
    if (!user) {
      return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_fail"), false, 1.5f);
    }
    // The record is taken before the request is built, as the request reads its ids from the
    // account.
    Login::TakeSocialUser(*user);
    Online::Act(kNoOwner, CSValidateFacebookId{.facebookId = Online().account.idsFacebook},
                {.failed = ShowUnanswered});
  });
}

}  // namespace korvane
