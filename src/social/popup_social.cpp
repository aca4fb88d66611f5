// The community panel: the social friends who play, a reward at 1, 5, 10 and 20 of them, one reward each
// for opening the maker's page, group and profiles, and a daily reward for sharing the game's page. Every
// reward goes up with the profile, whose flags keep it from being paid twice.
#include <array>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/source_sink.h"
#include "engine/content/schema.h"
#include "engine/net/network.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/store/panel_coin_gem.h"
#include "online/cache_pvp.h"
#include "online/protocol/friend_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/social_manager.h"

namespace korvane {
namespace {

// Toast times in seconds. Refuse falls back on kRefusalSeconds when a caller names none, as the
// network and friend count refusals do.
constexpr float kRefusalSeconds = 1.5f;
constexpr float kLoginSeconds = 1.5f;
constexpr float kNoLinkSeconds = 1.8f;
// Time between the event that earns a link's or share's reward and its payment. More events can
// arrive within it, so the delayed code checks the flags again when it runs.
constexpr float kRewardDelay = 0.8f;
// Blue marks a milestone not yet claimed or a share still open today, grey one claimed or used up.
// A blue milestone may still be refused for want of friends.
constexpr char kOpenSprite[] = "btn_blue";
constexpr char kDoneSprite[] = "btn_daily_grey";

struct Amount {
  int gold;
  int gem;
};

// Returns void so that a button handler can show the reason and leave in one statement, `return
// Refuse(...)`.
void Refuse(std::string_view term, float seconds = kRefusalSeconds) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), false, seconds);
}

}  // namespace

// These lists hold the sprites and terms that the code below names by string, so a new name used
// there belongs here too.
USES_ASSETS("sprite", kOpenSprite, kDoneSprite);
USES_ASSETS("term", "community_friends", "go", "login", "msg_community_total_friends", "done", "claim",
            "share", "wait", "notifi_network_not_found", "notifi_login_facebook_succeeded",
            "notifi_login_facebook_fail", "notifi_need_more_friend", "notifi_comeback_tomorrow",
            "Notifi_HaveReceived_ChangeKey", "gold", "gem", "msg_pvp_connect_to_server");

class PopupSocial : public Component {
 public:
  // Gold and gem of each reward. The link and share pairs are read in GrantLink and GrantShare,
  // the friends' pairs in Milestones.
  static constexpr int LIKE_FB_GOLD = 2000, LIKE_FB_GEM = 10;
  static constexpr int JOIN_FB_GOLD = 1000, JOIN_FB_GEM = 10;
  static constexpr int INSTAGRAM_GOLD = 1000, INSTAGRAM_GEM = 10;
  static constexpr int TWITTER_GOLD = 1000, TWITTER_GEM = 10;
  static constexpr int SHARE_FB_GOLD = 1000, SHARE_FB_GEM = 10;
  // Milestones add up, as each has its own claim: a player with 20 friends can take all four, 1000
  // + 2000 + 4000 + 10000 = 17000 gold and 4 + 20 + 40 + 100 = 164 gems.
  static constexpr int ONE_FRIEND_GOLD = 1000, ONE_FRIEND_GEM = 4;
  static constexpr int FIVE_FRIENDS_GOLD = 2000, FIVE_FRIENDS_GEM = 20;
  static constexpr int TEN_FRIENDS_GOLD = 4000, TEN_FRIENDS_GEM = 40;
  static constexpr int TWENTY_FRIENDS_GOLD = 10000, TWENTY_FRIENDS_GEM = 100;

  static void Describe(Schema<PopupSocial>& s) {
    // Each reference is Required because ReloadUI and the grants use them without a null check.
    s.Base<Component>().Fields(
        FIELD(popupSocialInvi).Required(), FIELD(lFriends1).Required(), FIELD(lFriends5).Required(),
        FIELD(lFriends10).Required(), FIELD(lFriends20).Required(), FIELD(labelFriendsFB1).Required(),
        FIELD(labelFriendsFB5).Required(), FIELD(labelFriendsFB10).Required(),
        FIELD(labelFriendsFB20).Required(), FIELD(sFriendsFB1).Required(), FIELD(sFriendsFB5).Required(),
        FIELD(sFriendsFB10).Required(), FIELD(sFriendsFB20).Required(), FIELD(glowFriendsFB1).Required(),
        FIELD(glowFriendsFB5).Required(), FIELD(glowFriendsFB10).Required(),
        FIELD(glowFriendsFB20).Required(), FIELD(giftFriendsFB1).Required(), FIELD(giftFriendsFB5).Required(),
        FIELD(giftFriendsFB10).Required(), FIELD(giftFriendsFB20).Required(),
        FIELD(labelTotalFriendsFB).Required(), FIELD(labelLikeFB).Required(), FIELD(giftLikeFB).Required(),
        FIELD(labelJoinGroupFB).Required(), FIELD(giftJoinGroupFB).Required(),
        FIELD(sIconFollowInstagram).Required(), FIELD(sIconFollowTwitter).Required(),
        FIELD(labelShareFB).Required(), FIELD(sShareFB).Required(), FIELD(sIconShareGift).Required());
    s.Operations(OP(OpenPopup), OP(ClosePopup), OP(OnClickBtnLikeFB), OP(OnClickBtnJoinGroupFB),
                 OP(OnClickBtnFollowInstagram), OP(OnClickBtnFollowTwitter), OP(OnClickBtnFriends1),
                 OP(OnClickBtnFriends5), OP(OnClickBtnFriends10), OP(OnClickBtnFriends20),
                 OP(OnClickBtnShareFB));
  }

  // The panel opens with its object.
  void OnEnabled() override {
    // Listeners are keyed by this component, and OnDisabled removes them by the same key. One
    // added here needs its removal there, or it would outlive the enabled panel.
    Online().friends.stats.Add(this, [this] { ReloadUI(); });
    Online().account.session.loggedFacebook.Add(this, [this] { ReloadUI(); });
    // A copy of the saved game taken meanwhile, another device's, may have had a link's gift, a friends'
    // reward or the day's share.
    Online().account.session.loadedProfile.Add(this, [this] { ReloadUI(); });
    const Ref<SocialManager> social = SocialManager::Instance();
    social->OnFacebookLoginSuccessed.Add(this, [this] { OnLoginSucceeded(); });
    social->OnFacebookLoginFail.Add(this, [] { Refuse("notifi_login_facebook_fail"); });
    // Link rewards hang on these events, not on the button: a tap only opens the link, and
    // GrantLink runs when the manager reports back.
    social->OnLikeFBReward.Add(this, [this] { GrantLink(Link::Page); });
    social->OnJoinGroupFBReward.Add(this, [this] { GrantLink(Link::Group); });
    social->OnFollowInstagramReward.Add(this, [this] { GrantLink(Link::Photos); });
    social->OnFollowTwitterReward.Add(this, [this] { GrantLink(Link::MicroBlog); });
    // The share waits first and is checked only in GrantShare, while GrantLink checks both before
    // and after its delay.
    social->OnFacebookShareSuccessed.Add(this,
                                         [this] { Delay(this, kRewardDelay, [this] { GrantShare(); }); });
    // Comes last, so that the listeners are in place before the request that OpenPopup sends can
    // be answered.
    OpenPopup();
  }

  void OnDisabled() override {
    Online().friends.stats.Remove(this);
    Online().account.session.loggedFacebook.Remove(this);
    Online().account.session.loadedProfile.Remove(this);
    // Existing may give null, which is tested, so that closing the panel does not depend on the
    // manager still being there.
    if (const Ref<SocialManager> social = SocialManager::Existing()) {
      // The seven events have the same type, so one loop can drop them. It has to name the same
      // events as OnEnabled.
      for (engine::Event<>* event :
           {&social->OnFacebookLoginSuccessed, &social->OnFacebookLoginFail, &social->OnLikeFBReward,
            &social->OnJoinGroupFBReward, &social->OnFollowInstagramReward, &social->OnFollowTwitterReward,
            &social->OnFacebookShareSuccessed})
        event->Remove(this);
    }
  }

  void OpenPopup() {
    SoundManager::PlayClickButton();
    popupSocialInvi->SetActive(true);
    ReloadUI();
    PopupManager::HideChatWorldPopup();
    FirebaseLogTessar::LogClickButton("Social");
    // The panel is shown and drawn by this point, so without a manager only the request for friend
    // numbers is skipped.
    if (!SocialManager::Existing()) return Refuse("msg_pvp_connect_to_server", kNoLinkSeconds);
    // Only a failure handler is passed: the redraw comes through the friends.stats listener added
    // in OnEnabled.
    Online::Act(this, CSFriendshipStats{CachePvp::Code()}, {.failed = ShowUnanswered});
  }

  // Hides the panel's object and brings back the world chat that OpenPopup hid. It removes no
  // listeners itself; that is left to OnDisabled.
  void ClosePopup() {
    SoundManager::PlayClickButton();
    popupSocialInvi->SetActive(false);
    PopupManager::ShowChatWorld();
  }

  // Reads login, friend count and claim flags afresh on each call, so the events may call it in
  // whatever order and as often as they come.
  void ReloadUI() {
    const bool loggedIn = SocialManager::IsLoggedIn();
    const int friends = SocialManager::FBGetNumberOfFriends();
    for (const Milestone& milestone : Milestones()) {
      // The claim flag is keyed by the friend count (1, 5, 10 or 20), not by the place in the
      // array. ClaimMilestone must use the same key.
      const bool claimed = SocialManager::FBIsAlreadyClaimFriendsReward(milestone.friends);
      milestone.title->SetTerm("community_friends", {{"friend_number", milestone.friends}});
      // A claim outranks the login state, so a claimed milestone says "done" even when logged out.
      // With 7 friends, logged in and nothing claimed, all four say "claim", but only those for 1
      // and 5 are lit; a tap on the others is refused in ClaimMilestone.
      milestone.caption->SetTerm(claimed ? "done" : loggedIn ? "claim" : "login");
      milestone.background->SetSprite(claimed ? kDoneSprite : kOpenSprite);
      milestone.gift->SetActive(!claimed);
      if (claimed || !loggedIn) {
        milestone.glow->SetActive(false);
      } else if (friends >= milestone.friends) {
        milestone.glow->SetActive(true);
      }
    }
    // The caption ignores whether the reward was paid, since the link can be opened again
    // afterwards; only the gift icon below follows the flag.
    labelLikeFB->SetTerm(loggedIn ? "go" : "login");
    labelJoinGroupFB->SetTerm(loggedIn ? "go" : "login");
    // Logged out, the total reads 0 whatever count the manager still gives.
    labelTotalFriendsFB->SetTerm("msg_community_total_friends", {{"friend_number", loggedIn ? friends : 0}});
    const bool canShare = CanShareFacebook();
    // The day's share is tested before the login: a player who has shared today sees "wait" even
    // when logged out.
    labelShareFB->SetTerm(!canShare ? "wait" : loggedIn ? "share" : "login");
    sShareFB->SetSprite(canShare ? kOpenSprite : kDoneSprite);
    giftLikeFB->SetActive(!SocialManager::FBIsAlreadyLike());
    giftJoinGroupFB->SetActive(!SocialManager::FBIsAlreadyJoinGroup());
    sIconFollowInstagram->SetActive(!SocialManager::InstagramIsAlreadyFollow());
    sIconFollowTwitter->SetActive(!SocialManager::TwitterIsAlreadyFollow());
    // Stays on after a share, unlike the link gifts, because the share can be paid again on
    // another day.
    sIconShareGift->SetActive(true);
  }

  // Turns false once GrantShare has stored the day's share, and is asked by the caption, the
  // button and the grant alike.
  static bool CanShareFacebook() { return !SornCacheGame::IsFacebookSharedToday(); }

  // The page and the group need a login first; the two links after them open without one.
  void OnClickBtnLikeFB() { OpenOrLogIn(&SocialManager::FBOnClickBtnLike); }
  void OnClickBtnJoinGroupFB() { OpenOrLogIn(&SocialManager::FBOnClickBtnJoinGroup); }
  void OnClickBtnFollowInstagram() { Open(&SocialManager::InstagramOnClickBtnFollow); }
  void OnClickBtnFollowTwitter() { Open(&SocialManager::TwitterOnClickBtnFollow); }
  // The argument is a place in Milestones(), not a friend count: the button for 10 friends passes
  // 2.
  void OnClickBtnFriends1() { ClaimMilestone(0); }
  void OnClickBtnFriends5() { ClaimMilestone(1); }
  void OnClickBtnFriends10() { ClaimMilestone(2); }
  void OnClickBtnFriends20() { ClaimMilestone(3); }

  void OnClickBtnShareFB() {
    SoundManager::PlayClickButton();
    if (!engine::Network::IsReachable()) return Refuse("notifi_network_not_found");
    // Tested before the login, so that a player who has already shared today is not sent to log in
    // for nothing.
    if (!CanShareFacebook()) return Refuse("notifi_comeback_tomorrow");
    const Ref<SocialManager> social = SocialManager::Instance();
    // After a login nothing here resumes the share: OnLoginSucceeded only refreshes the panel, and
    // the player taps again.
    SocialManager::IsLoggedIn() ? social->FBShare() : social->FBLogIn();
  }

 private:
  // The values index the kinds array in GrantLink, so the order here and there must stay the same.
  enum class Link { Page, Group, Photos, MicroBlog };

  // One friends' reward with the widgets that show it. The friends field is both the number needed
  // and the key of the claim flag.
  struct Milestone {
    int friends;
    Amount amount;
    Ref<Label> title;
    Ref<Label> caption;
    Ref<Image> background;
    Ref<Object> glow;
    Ref<Object> gift;
  };

  // Built anew on each call from the constants and fields. The order is what the OnClickBtnFriends
  // handlers index by. Within an entry, title and caption share a type, as do glow and gift, so
  // swapping them would compile and show the wrong widget.
  std::array<Milestone, 4> Milestones() const {
    return {{{1,
              {ONE_FRIEND_GOLD, ONE_FRIEND_GEM},
              lFriends1,
              labelFriendsFB1,
              sFriendsFB1,
              glowFriendsFB1,
              giftFriendsFB1},
             {5,
              {FIVE_FRIENDS_GOLD, FIVE_FRIENDS_GEM},
              lFriends5,
              labelFriendsFB5,
              sFriendsFB5,
              glowFriendsFB5,
              giftFriendsFB5},
             {10,
              {TEN_FRIENDS_GOLD, TEN_FRIENDS_GEM},
              lFriends10,
              labelFriendsFB10,
              sFriendsFB10,
              glowFriendsFB10,
              giftFriendsFB10},
             {20,
              {TWENTY_FRIENDS_GOLD, TWENTY_FRIENDS_GEM},
              lFriends20,
              labelFriendsFB20,
              sFriendsFB20,
              glowFriendsFB20,
              giftFriendsFB20}}};
  }

  // Takes a pointer to a member function of SocialManager and calls it on the instance only when
  // logged in; otherwise the tap starts the login instead.
  void OpenOrLogIn(void (SocialManager::*openLink)()) {
    SoundManager::PlayClickButton();
    if (!engine::Network::IsReachable()) return Refuse("notifi_network_not_found");
    const Ref<SocialManager> social = SocialManager::Instance();
    SocialManager::IsLoggedIn() ? ((*social).*openLink)() : social->FBLogIn();
  }

  void Open(void (SocialManager::*openLink)()) {
    SoundManager::PlayClickButton();
    if (!engine::Network::IsReachable()) return Refuse("notifi_network_not_found");
    ((*SocialManager::Instance()).*openLink)();
  }

  // Redraws at once with the friend count known so far, and again when the friends request comes
  // back.
  void OnLoginSucceeded() {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_succeeded"), true, kLoginSeconds);
    ReloadUI();
    const bool otherLoginScreen = PopupManager::IsProfilePopupActive() ||
                                  PopupManager::IsProfilePopupOnTopActive() ||
                                  PopupManager::IsRegisterPopupActive();
    // Binds only when none of those popups is active and the account has no Facebook id stored
    // yet, so an existing binding is left as it is.
    if (!otherLoginScreen && CachePvp::FacebookId().empty()) SocialManager::BindToServer();
    // The answer can come after the panel has gone, so both callbacks test self before they call
    // through this.
    const Ref<Component> self(this);
    SocialManager::Instance()->FBRequestFriendsData(
        [self, this] {
          if (self) ReloadUI();
        },
        [self, this] {
          if (self) ReloadUI();
        });
  }

  void GrantLink(Link link) {
    using Flags = SocialManager;
    // Plain function pointers, so the flag functions must be static members of SocialManager.
    struct Kind {
      bool (*isDone)();
      void (*setDone)(int);
      Amount amount;
      Ref<Object> gift;
    };
    const std::array<Kind, 4> kinds = {{
        {Flags::FBIsAlreadyLike, Flags::FBSetAlreadyLike, {LIKE_FB_GOLD, LIKE_FB_GEM}, giftLikeFB},
        {Flags::FBIsAlreadyJoinGroup,
         Flags::FBSetAlreadyJoinGroup,
         {JOIN_FB_GOLD, JOIN_FB_GEM},
         giftJoinGroupFB},
        {Flags::InstagramIsAlreadyFollow,
         Flags::InstagramSetAlreadyFollow,
         {INSTAGRAM_GOLD, INSTAGRAM_GEM},
         sIconFollowInstagram},
        {Flags::TwitterIsAlreadyFollow,
         Flags::TwitterSetAlreadyFollow,
         {TWITTER_GOLD, TWITTER_GEM},
         sIconFollowTwitter},
    }};
    // Copied out, and captured by value below, because the kinds array is gone by the time the
    // delay ends.
    const Kind kind = kinds[static_cast<int>(link)];
    if (kind.isDone()) return;
    // A second return before the first's reward has come finds it done here.
    Delay(this, kRewardDelay, [kind] {
      // Without the coin bar it leaves before setting the flag, so the reward is not marked as
      // paid and a later return can still earn it.
      if (kind.isDone() || !PanelCoinGem::Instance()) return;
      // Set before Pay, whose last step uploads the profile: the flag and the reward go up
      // together.
      kind.setDone(1);
      Pay(kind.amount);
      kind.gift->SetActive(false);
    });
  }

  // The checks run from silent to specific: an already claimed milestone does nothing, then come
  // network, login and friend count. With 7 friends, index 1 pays 2000 gold and 20 gems, while
  // index 2 needs 10 and is refused.
  void ClaimMilestone(int index) {
    SoundManager::PlayClickButton();
    const Milestone milestone = Milestones()[index];
    if (SocialManager::FBIsAlreadyClaimFriendsReward(milestone.friends)) return;
    if (!engine::Network::IsReachable()) return Refuse("notifi_network_not_found");
    if (!SocialManager::IsLoggedIn()) return SocialManager::Instance()->FBLogIn();
    if (SocialManager::FBGetNumberOfFriends() < milestone.friends) return Refuse("notifi_need_more_friend");
    // Pay needs the bar, so this stands before the flag is set; otherwise the milestone would be
    // used up with nothing paid.
    if (!PanelCoinGem::Instance()) return;
    SocialManager::FBSetAlreadyClaimFriendsReward(milestone.friends);
    Pay(milestone.amount);
    // Gives the milestone the look that ReloadUI gives a claimed one, without a full redraw. A
    // change to either should be made in both.
    milestone.caption->SetTerm("done");
    milestone.background->SetSprite(kDoneSprite);
    milestone.gift->SetActive(false);
    milestone.glow->SetActive(false);
  }

  // A second share told before the first was paid finds the day's share taken.
  void GrantShare() {
    // Stands before the early return, so the daily quest is told of a share even when the day's
    // reward has already been paid.
    CacheGame::SetNumberDailyQuestAchieved(EnumName(GameContext::TypeItemDailyQuest::ShareFacebook), 2);
    if (!PanelCoinGem::Instance() || !CanShareFacebook()) return;
    // Stored before Pay for the upload's sake, and it closes CanShareFacebook to a second grant.
    SornCacheGame::SetFacebookShareDate(ServerClock::Reached());
    Pay({SHARE_FB_GOLD, SHARE_FB_GEM});
    labelShareFB->SetTerm("wait");
    sShareFB->SetSprite(kDoneSprite);
  }

  // Adds the reward through the bar, says so, and uploads the profile that carries the flags.
  static void Pay(Amount amount) {
    // Not checked for null here: callers test the bar first, before they set their flag.
    const Ref<PanelCoinGem> bar = PanelCoinGem::Instance();
    bar->AddCoinTop(amount.gold, Why_SourceSink::SocialReward, Where_SourceSink::Unknown);
    bar->AddGemTop(amount.gem, Why_SourceSink::SocialReward, Where_SourceSink::Unknown);
    // Each amount starts on a new line of the toast: for one friend, 1000 gold and beneath it 4
    // gems.
    const std::string reward = fmt::format("\n{}\n{}", GameContext::AmountOf(amount.gold, "gold"),
                                           GameContext::AmountOf(amount.gem, "gem"));
    PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", reward}}),
                                           true);
    // Has to stay after the flags and both additions, so that the profile sent holds them.
    PvpUtil::SendUpdatePlayer("", "");
  }

  Ref<Object> popupSocialInvi;
  // The numbers in these names are the friends needed, matching the entries of Milestones().
  Ref<Label> lFriends1, lFriends5, lFriends10, lFriends20;
  Ref<Label> labelFriendsFB1, labelFriendsFB5, labelFriendsFB10, labelFriendsFB20;
  Ref<Image> sFriendsFB1, sFriendsFB5, sFriendsFB10, sFriendsFB20;
  Ref<Object> glowFriendsFB1, glowFriendsFB5, glowFriendsFB10, glowFriendsFB20;
  Ref<Object> giftFriendsFB1, giftFriendsFB5, giftFriendsFB10, giftFriendsFB20;
  Ref<Label> labelTotalFriendsFB;
  Ref<Label> labelLikeFB;
  Ref<Object> giftLikeFB;
  Ref<Label> labelJoinGroupFB;
  Ref<Object> giftJoinGroupFB;
  // These serve as the gift marks of their links: shown until the reward is paid, then hidden.
  Ref<Object> sIconFollowInstagram, sIconFollowTwitter;
  Ref<Label> labelShareFB;
  Ref<Image> sShareFB;
  Ref<Object> sIconShareGift;
};
REGISTER_COMPONENT(PopupSocial);

}  // namespace korvane
