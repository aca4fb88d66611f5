/*
 * Opens, hides and finds popups by key through one long-lived manager and its cache. Show takes a
 * popup from the cache or builds it, puts it under its parent, activates it and then applies the
 * key's rule; Hide detaches it, so that it survives scene loads, and applies the rule's other
 * half. The typed Show functions go through Show and then hand their data to the popup. The rest
 * is state that must last between scenes: the ranking choice, the toast gate, an interrupted
 * banner, and flags for where to go next.
 */
#include "app/popups/popup_manager.h"

#include "app/popups/button_text_running.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/change_depth_layer.h"
#include "app/widgets/notification_text.h"
#include "core/event_name.h"
#include "core/popups_by_name.h"
#include "core/scene_loading.h"
#include "core/scene_names.h"
#include "core/toast.h"
#include "core/util/ui_utils.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kRunningTextHeight = 514;

// The layers below show their toasts through core.
const bool showsToasts = Toast::ShowWith(PopupManager::ShowToast);
// The bool exists to make this registration run while globals are initialised. The lambdas reach
// for the manager only when they are called, so none has to exist yet.
const bool opensByName = PopupsByName::FillWith(
    PopupsByName::Of::Run,
    {.show = [](std::string_view name) { return PopupManager::Show({name}); },
     .hide = [](std::string_view name) { PopupManager::Hide({name}); },
     .isActive = [](std::string_view name) { return PopupManager::IsActive({name}); }});

// Does nothing when the clan popup is not alive; a hidden one still gets the call.
void CallDayCollection(std::string_view operation) {
  const Ref<Object> clan = PopupManager::Find(PopupManager::POPUP_CLAN);
  if (clan) CallPopup(clan->FindDescendant("DayCollection"), operation);
}

bool HasRoomForChat() {
  return IsHomeScene() && !PopupManagerOrlen::IsActiveSelectLevelPopup();
}

}  // namespace

// What a key does beyond opening and closing.
struct PopupManager::Rule {
  PopupKey key;
  // Called on the popup at each Show, not just the first, after it is active.
  std::string_view showOperation = {};
  void (*afterShow)() = nullptr;
  void (*afterHide)() = nullptr;
  // Runs afterHide even when Hide finds no popup. Closing a mail popup that was never built still
  // brings the chat button back.
  bool alsoWhenAbsent = false;
  // Puts the popup under the scene registry's object instead of the UI root.
  bool underSceneRegistry = false;
};

// A key without an entry gets the empty rule, so callers need no null check. Both tables are
// static, so the reference stays valid.
const PopupManager::Rule& PopupManager::RuleOf(PopupKey key) {
  static const Rule kPlain{};
  static const Rule kRules[] = {
      {.key = POPUP_TOURNAMENT, .afterShow = HideChatWorldPopup},
      {.key = POPUP_PVP_2V2, .afterShow = HideChatWorldPopup},
      {.key = POPUP_MAIL,
       .afterShow = HideChatWorldPopup,
       .afterHide = ShowChatWorldPopup,
       .alsoWhenAbsent = true},
      {.key = POPUP_CONGRATULATION, .showOperation = "ShowCongratulation"},
      {.key = POPUP_CONGRATULATION_VIP, .showOperation = "Refresh", .underSceneRegistry = true},
      {.key = POPUP_FOLLOW, .showOperation = "ShowFollow"},
      {.key = POPUP_RANKING, .afterHide = [] { Online::Picks().LoadMegaRank = false; }},
      {.key = POPUP_LIVE_SCORE, .afterHide = [] { Online::Picks().LoadLiveScore = 0; }},
      {.key = POPUP_LOG_CLAN_WAR, .afterHide = [] { CallDayCollection("GetLiveInfo"); }},
      {.key = POPUP_LEADERBOARD_CLAN_WAR, .showOperation = "OpenLocal"},
      {.key = POPUP_TEXT_RUNNING, .afterHide = [] { Instance()->interruptedText.reset(); }},
      // Closed by name too, the invitation ends the 1v1 button's expiry.
      {.key = POPUP_INVITE, .afterHide = EndOneVsOneExpiry, .alsoWhenAbsent = true},
  };
  const auto found = std::ranges::find(kRules, key, &Rule::key);
  return found != std::end(kRules) ? *found : kPlain;
}

void PopupManager::Describe(Schema<PopupManager>& s) {
  s.Base<Component>().Fields(FIELD(folder));
  // For the buttons that open the leaderboards and the friends to challenge.
  s.Operations(OP_AS("ShowRankingPVP", [](PopupManager&) { ShowRankingPVP(); }),
               OP_AS("ShowRanking2v2", [](PopupManager&) { ShowRanking(false, true); }),
               OP_AS("ShowRankingMega", [](PopupManager&) { ShowRanking(true, false); }),
               OP_AS("ShowInviteFriendsPopup", [](PopupManager&) { ShowInviteFriendsPopup(); }));
}
REGISTER_COMPONENT(PopupManager);

void PopupManager::OnCreated() {
  PersistentSingleton::OnCreated();
  // A second copy must not subscribe, or each event would be handled twice.
  if (!IsInstance()) return;
  Online().account.session.playerUpdated.Add(this, [this](const SCUpdatePlayer&) { OnUpdatePlayerInfo(); });
  Messages::Subscribe(this, EventName::PVP::GoToPvpSearch, GoToPVP);
  Messages::Subscribe(this, EventName::PVP::GoTo2v2Search, GoTo2v2);
  // Only sets the flag; the scene that acts on it clears it.
  Online().clanWar.levelStarts.Add(this, [this] { goToClanWar = true; });
  ListenForOffers();
}

Ref<Object> PopupManager::Find(PopupKey key) {
  // While scenes are closing the answer is empty, so IsActive is false and Hide finds nothing to
  // detach.
  const Ref<PopupManager> self = Scenes::IsClosing() ? nullptr : Instance();
  return self ? self->cachedPopups.Find(key) : nullptr;
}

Ref<Object> PopupManager::ParentOf(PopupKey key) {
  return RuleOf(key).underSceneRegistry ? PopupManagerOrlen::Instance()->object : UIUtils::Root();
}

// Returns empty while scenes are closing or when the popup cannot be built, so callers that use
// the result must check it.
Ref<Object> PopupManager::Show(PopupKey key) {
  if (Scenes::IsClosing()) return {};
  const Rule& rule = RuleOf(key);
  const Ref<Object> parent = ParentOf(key);
  // A popup that is alive, shown or hidden, is reused with whatever state it has; only a missing
  // one is built.
  Ref<Object> popup = Find(key);
  if (!popup) popup = Instance()->cachedPopups.Build(key, Instance()->folder, parent);
  if (!popup) return {};
  if (!parent) throw std::logic_error("a scene that shows popups needs a UI Root");

  // A reused popup was detached by Hide and needs its parent again. For one just built this
  // changes nothing.
  popup->SetParent(parent, Keep::Local);
  popup->SetLocalScale(Vec3{1});
  // Activation comes before the operation and the rule, so both act on a popup that is already
  // active.
  popup->SetActive(true);
  if (!rule.showOperation.empty()) CallPopup(popup, rule.showOperation);
  if (rule.afterShow) rule.afterShow();
  return popup;
}

void PopupManager::Ready(PopupKey key) {
  const Ref<Object> parent = ParentOf(key);
  // Without a parent this quietly does nothing, where Show would throw: preparing is optional,
  // showing is not.
  if (parent && !Scenes::IsClosing()) Instance()->cachedPopups.Ready(key, Instance()->folder, parent);
}

void PopupManager::Hide(PopupKey key) {
  const Ref<Object> popup = Find(key);
  if (popup) {
    // Detached from the scene's root first, so that the root's destruction on a scene load does
    // not take the popup with it.
    popup->SetParent(nullptr, Keep::Local);
    popup->KeepAcrossScenes();
    popup->SetActive(false);
  }
  const Rule& rule = RuleOf(key);
  // The popup is already inactive here, so a rule that asks IsActive about it gets false.
  if (rule.afterHide && (popup || rule.alsoWhenAbsent)) rule.afterHide();
}

bool PopupManager::IsActive(PopupKey key) {
  const Ref<Object> popup = Find(key);
  return popup && popup->IsActiveInScene();
}

// As in the functions below, Show runs first, so the popup is active before its data arrives. Its
// activation hooks cannot count on the arguments.
void PopupManager::ShowRegisterPopup(const std::string& target) {
  HandOver(Show(POPUP_REGISTER), target);
}

void PopupManager::ShowNotifyPopup(int64_t id, const std::string& url, const std::string& message,
                                   const std::string& urlImage, int type,
                                   const std::vector<PromotionItem>& promotions) {
  HandOver(Show(POPUP_NOTIFY), id, url, message, urlImage, type, promotions);
}

void PopupManager::ShowNotifyFeaturePopup(const std::string& action, const std::string& message) {
  HandOver(Show(POPUP_NOTIFY_FEATURE), action, message);
}

void PopupManager::ShowForceUpdatePopup(bool isMaintain) {
  HandOver(Show(POPUP_FORCE_UPDATE), isMaintain);
}

void PopupManager::ShowSyncPopup(const PlayerPtr& player, const std::string& token) {
  HandOver(Show(POPUP_SYNC), player, token);
}

void PopupManager::ShowSyncNewPopup(const PlayerPtr& player, int cnt, const std::string& token) {
  HandOver(Show(POPUP_SYNC_NEW), player, cnt, token);
}

void PopupManager::ShowClanCongratulationPopup(int index, const std::string& name) {
  HandOver(Show(POPUP_CLAN_CONGRATULATION), index, name);
}

void PopupManager::ShowClaimPopup(const Rewards& items, Why_SourceSink why, Where_SourceSink where,
                                  ClaimFrom from, const ClaimMark& mark) {
  HandOver(Show(POPUP_CLAIM), items, why, where, from, mark);
}

void PopupManager::ShowWelcomeGiftPopup(const Rewards& items, Why_SourceSink why, Where_SourceSink where) {
  HandOver(Show(POPUP_WELCOME_GIFT), items, why, where);
}

void PopupManager::ShowSelectWingmanPopup(bool isRight) {
  HandOver(Show(POPUP_SELECT_WINGMAN), isRight);
}

void PopupManager::ShowReceiveRequestPopup(int cardType, int cardAmount) {
  HandOver(Show(POPUP_RECEIVE_REQUEST), cardType, cardAmount);
}

void PopupManager::ShowResetShopClanPopup(int price) {
  HandOver(Show(POPUP_RESET_SHOP_CLAN), price);
}

void PopupManager::ShowBonusRewardPopup(bool bonus) {
  HandOver(Show(POPUP_BONUS_REWARD), bonus);
}

void PopupManager::ShowItemInfoBossAssaultPopup(ItemInfoBossAssault type) {
  HandOver(Show(POPUP_ITEM_INFO_BOSS_ASSAULT), type);
}

void PopupManager::ShowReplaceEndlessPopup(int index) {
  HandOver(Show(POPUP_REPLACE_ENDLESS), index);
}

void PopupManager::ShowNextQuestEndlessPopup(int index) {
  HandOver(Show(POPUP_NEXT_QUEST_ENDLESS), index);
}

void PopupManager::ShowModeExtraPopup(bool fromEndGame) {
  HandOver(Show(POPUP_MODE_EXTRA), fromEndGame);
}

void PopupManager::ShowVipPopup(bool openFromHome) {
  // The flag changes only if the popup opened, and after Show has returned, so hooks that run
  // during Show still see the earlier value.
  if (Show(POPUP_VIP)) Instance()->vipOpenedFromHome = openFromHome;
}

// Opens the clan popup, switches it to the war and then closes the welcome inside it. The second
// call looks the clan popup up again, so it must follow the Show.
void PopupManager::ShowWardayPopup() {
  CallPopup(Show(POPUP_CLAN), "bWarActiveClanWar");
  CallDayCollection("CloseWelcome");
}

void PopupManager::ShowRanking(bool isMega, bool is2v2) {
  // The two arguments are independent: (true, false) gives Campaign with the mega flag set,
  // (false, true) gives Coop without it.
  Instance()->typeRank = is2v2 ? RankFamily::Coop : RankFamily::Campaign;
  // Before the popup shows: its loader, lists and rows read it.
  Online::Picks().LoadMegaRank = isMega;
  const Ref<Object> popup = Show(POPUP_RANKING);
  if (!popup) {
    // The flag is normally cleared when the ranking is hidden. With no popup that rule would not
    // run, and the flag would leak into later loads.
    Online::Picks().LoadMegaRank = false;
    return;
  }
  CallPopup(popup, "ShowLocalBoard");
}

void PopupManager::ShowRankingPVP() {
  Instance()->typeRank = RankFamily::Pvp;
  // Also over the tournament's boards.
  Online::Picks().LoadMegaRank = false;
  if (const Ref<Object> popup = Show(POPUP_RANKING)) CallPopup(popup, "ShowLocalBoard");
}

void PopupManager::ShowProfilePopup(const PlayerPtr& player) {
  HandOver(Show(POPUP_PROFILE), player);
}

void PopupManager::ShowProfilePopupOnTop(const PlayerPtr& player) {
  HandOver(Show(POPUP_PROFILE_ON_TOP), player);
}

void PopupManager::ShowSocialLoginPopup(services::TestSocialNetwork::OnUser onUser) {
  const Ref<Object> popup = Show(POPUP_SOCIAL_LOGIN);
  // The callback is answered here, or the login would wait for a popup that never opened.
  if (!popup) return onUser("The social login cannot open on this screen", {});
  HandOver(popup, onUser);
}

void PopupManager::CloseFriendRequest() {
  // Goes through the popup's own back operation rather than Hide; if the popup is not alive,
  // nothing happens.
  CallPopup(Find(POPUP_FRIENDS_REQUEST), "bBack");
}

void PopupManager::ShowChatWorldPopup() {
  // Callers need not check the scene: rules such as the mail's call this wherever the popup
  // closes.
  if (Scenes::IsClosing() || !HasRoomForChat()) return;
  const Ref<Object> hub = Instance()->modesHub;
  // The button stays away while the modes hub is on screen. With no hub set, or a hidden one, it
  // shows.
  if (!hub || !hub->IsActiveInScene()) CallPopup(Show(POPUP_CHAT_WORLD), "ShowButton");
}

void PopupManager::ShowChatWorld() {
  if (!HasRoomForChat()) return;
  const Ref<Object> chat = Find(POPUP_CHAT_WORLD);
  // A live chat gets the call directly; Show is used only to build a missing one.
  CallPopup(chat ? chat : Show(POPUP_CHAT_WORLD), "bShow");
}

bool PopupManager::IsChatWorldPopupActive() {
  // IsActive has already proved that the popup is alive, so the result of Find can be used
  // unchecked. The popup must carry a CollapsiblePopup.
  return IsActive(POPUP_CHAT_WORLD) && Find(POPUP_CHAT_WORLD)->GetComponent<CollapsiblePopup>()->IsShow();
}

void PopupManager::ChangePopupVipDepth(int depthAdd) {
  ChangeDepthLayer::Lift(Find(POPUP_VIP), depthAdd);
}

void PopupManager::ChangeVipInfoDepth(int depthAdd) {
  ChangeDepthLayer::Lift(Find(POPUP_INFO_VIP), depthAdd);
}

void PopupManager::ChangeDepthRegisterPopup() {
  ChangeDepthLayer::Lift(Find(POPUP_REGISTER));
}

void PopupManager::ShowToast(const std::string& text) {
  const Ref<Object> root = Scenes::IsClosing() ? nullptr : UIUtils::Root();
  const Ref<PopupManager> self = Instance();
  // The root is tested first, so a toast that has nowhere to go does not shut the gate. exchange
  // then shuts it and tells whether it was shut already, in which case this toast is dropped.
  if (!root || std::exchange(self->isShowingToast, true)) return;
  // A timer, which a scene change does not end as it does a tween.
  AfterSeconds(self, NotificationText::kGapSeconds, [self] { self->isShowingToast = false; }, TimeKind::Real);
  NotificationText::Create(root)->ShowTextNotifiClickButton(text, false, PopupManagerOrlen::kToastSeconds);
}

void PopupManager::ShowTextRunningPopup(const std::string& text, float startPosition, float timePassed,
                                        const std::string& url) {
  if (text.empty()) return;
  // Must be read before Show, which activates the banner and would make this true every time.
  const bool isRunning = IsActive(POPUP_TEXT_RUNNING);
  const Ref<Object> banner = Show(POPUP_TEXT_RUNNING);
  if (!banner) return;
  // Set again at each call, since Show restores the parent and the scale but not the position.
  banner->SetLocalPosition({0, kRunningTextHeight, 0});
  banner->GetComponent<ButtonTextRunning>()->SetData(text, isRunning, startPosition, timePassed, url);
}

void PopupManager::RunningTextAgain(const std::string& text, float startPosition, float timePassed) {
  // One text is kept, and a newer one replaces it. Without a manager it is dropped.
  if (const Ref<PopupManager> self = Existing()) self->interruptedText = {text, startPosition, timePassed};
}

void PopupManager::OnSceneLoaded(const std::string& scene) {
  const bool isMenu =
      scene == SceneNames::kHome || scene == SceneNames::kMap || scene == SceneNames::kPvpMain;
  // In other scenes the text is left waiting. It is not cleared here either: hiding the banner
  // does that, so until then each menu scene that loads shows it again.
  if (!isMenu || !interruptedText) return;
  // A copy, because hiding the banner resets interruptedText and would pull the strings from under
  // the call.
  const RunningText again = *interruptedText;
  ShowTextRunningPopup(again.text, again.position, again.timePassed, "");
}

ReloadThrottle& PopupManager::Throttle(Leaderboard board) {
  // at() throws on a board outside the array instead of touching other memory.
  return Instance()->throttles.at(ToInt(board));
}

void PopupManager::OnUpdatePlayerInfo() {
  using enum Leaderboard;
  // Fresh player data makes the boards listed here loadable again at once, without waiting for
  // their throttles.
  for (Leaderboard board : {World, Local, Facebook, WorldPVP, LocalPVP, FacebookPVP})
    Throttle(board).canLoad = true;
}

void PopupManager::GoToPVP() {
  // Set in both cases, before the message or the load, so that whoever reacts to either finds it.
  Instance()->goToPVP = true;
  if (Scenes::Current() == SceneNames::kPvpMain) {
    // The PvP scene is already open, so it is told to start the search instead of being loaded
    // again.
    Messages::Send(EventName::PVP::ShowFindPvP);
  } else {
    SceneLoading::BehindMenus(SceneNames::kPvpMain);
  }
}

void PopupManager::GoTo2v2() {
  Instance()->goTo2v2 = true;
  // Unlike GoToPVP, this loads the scene even when it is the current one.
  SceneLoading::BehindMenus(SceneNames::kPvpMain);
}

}  // namespace korvane
