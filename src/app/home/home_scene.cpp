/*
 * Runs the home screen: at its start it resets the game's mode, settles what earlier sessions left
 * owing and opens the popup that navigation or the login calendar calls for; after that it serves
 * the back key in each frame. ChangeDataByDate, GiveDailyGifts and OnDestroyed share
 * areGiftsPending and newDay, so that a day's gifts are paid whether the scene stays or is left
 * early, and by one of them only. A mark in device storage carries the debt over to the next
 * start.
 */
#include "app/home/home_scene.h"

#include "app/home/daily_gifts.h"
#include "app/popups/hangar_return.h"
#include "app/popups/menu_back_rows.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/group_button_top_right_home.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/storage/storage.h"
#include "kit/delay.h"
#include "meta/chests/lucky_wheel.h"
#include "meta/endless/popup_main_endless.h"
#include "meta/events/event_rewards.h"
#include "meta/rewards/pending_claims.h"
#include "meta/rewards/unheld_pays.h"
#include "meta/shop/packs/pack_tabs.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/notices.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Context = GameContext;
using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;
using MenuBackRows::WithChat;

constexpr float kSecondsUntilPopups = 0.68f;
constexpr float kSecondsUntilGifts = 1;
constexpr float kSecondsBetweenDayChecks = 1;
constexpr float kSecondsUntilDailyLogin = 0.2f;
constexpr float kGiftToastSeconds = 4;
constexpr int kDailyLoginLevel = 3;
constexpr int kLoginDayClaimable = 2;
// The mark of the day whose gifts were found due and not yet paid, kept on this device alone: a game ended in
// the second before their pay owes them at its next start, to the saved game that still names the mark.
constexpr char kOwedGiftsKey[] = "DailyGiftsOwed";

bool HasDailyLogin() {
  return CacheGame::GetMaxLevel3Difficult() >= kDailyLoginLevel;
}

// A login day past kLoginDays has no gift, and the first test keeps its status from being asked
// for.
bool IsLoginGiftWaiting() {
  const int day = CacheGame::GetTotalDayLogin();
  return day <= CacheGame::kLoginDays && CacheGame::GetStatusClaimDailyLogin(day) == kLoginDayClaimable;
}

void ExpirePremiumPack() {
  if (SornCacheGame::IsPremiumPackOver()) PopupPremiumPack::Expire();
}

// Describe does not mark the popups as Required, so one may be null. The fault names the feature,
// and the caller goes on without it.
bool IsThere(Ref<Object> popup, std::string_view feature) {
  if (!popup) Log::Fault("the home scene has no {}", feature);
  return !!popup;
}

void Open(Ref<Object> popup, std::string_view feature) {
  if (IsThere(popup, feature)) popup->SetActive(true);
}

// The reference is tested at each call, so a popup that the scene lacks counts as not showing.
std::function<bool()> Shows(Ref<Object> popup) {
  return [popup] { return popup && popup->IsActiveInScene(); };
}

// The closing step uses the popup unchecked, so it relies on the row's test having passed first.
BackKey::Row Closes(Ref<Object> popup) {
  return {Shows(popup), [popup] { popup->SetActive(false); }};
}

}  // namespace

// The popups may be absent and are checked where they are used. The daily login button is Required
// because OnStarted uses it directly.
void HomeScene::Describe(Schema<HomeScene>& s) {
  s.Base<Component>().Fields(FIELD(popupExtra), FIELD(popupDailyLoginObj), FIELD(popupThirtyDaysLogin),
                             FIELD(thirtyDaysRewardPanel), FIELD(popupCommunity), FIELD(popupLuckyWheel),
                             FIELD(popupLuckyBox_Invi), FIELD(dailyLoginBtn).Required());
  s.Operations(OP(ShowCommunity), OP(ShowLuckyWheel));
}
REGISTER_COMPONENT(HomeScene);

void HomeScene::OnCreated() {
  Singleton::OnCreated();
  Context::isInGameCampaign = false;
  Context::levelCampaignMode = Context::LevelCampaignMode::Normal;
  // The hub belongs to this scene, so the popup manager is given it anew whenever the scene is
  // created.
  Popups::Instance()->modesHub = popupExtra;
  ExpirePremiumPack();
}

void HomeScene::OnStarted() {
  Context::modeGamePlay = Context::ModeGamePlay::None;
  StartRoutine(ReadyClickButtonShowPopup());
  Time::SetScale(1);
  SoundManager::StopMainBG();
  SoundManager::StopMain2BG();
  SoundManager::PlayHomeBG();

  // Comes before the rest of the start, so that what is read later, such as the count of videos
  // today, is that of the current day.
  ChangeDataByDate();
  PayOwedClanWarGold();
  EventRewards::FollowKeptBox();
  PendingClaims::FollowKeptPaid();
  LuckyWheel::FollowKeptPrizes();
  UnheldPays::FollowKeptKinds();
  dailyLoginBtn->GetComponent<ButtonTopRightHome>()->canShow = HasDailyLogin();
  AutoShowPoupStart();

  Log::Debug("End-of-level videos today: {} of {}", CacheGame::GetNumUseVideoEndGameOneDay(),
             CachePvp::sCClientConfig().videoEndGameMaxShownADay);
  Context::typeShowBarFromScene = Context::TypeShowBarFromScene::Home;
  if (Online().account.isConnectServer) CSSceneLoaded{CSSceneLoaded::SCENE_HOME}.Send();
  Notices::ShowHeld();
  // A game that runs on past midnight begins the new day where it stands, as its next opening would.
  DoActionEveryTime(this, kSecondsBetweenDayChecks,
                    [this] {
                      // Without this test ChangeDataByDate would log every second and, while a
                      // mark is still owed, queue its payment again each time.
                      if (CacheGame::IsNewDay()) ChangeDataByDate();
                    },
                    {.time = TimeKind::Real});
}

// A clan-war boss round whose result never showed, because the game ended during it, still pays its gold.
void HomeScene::PayOwedClanWarGold() {
  const int owed = SornCacheGame::GetClanWarRoundGoldOwed();
  if (owed <= 0) return;
  CacheGame::SetTotalCoin(BoundedSum(CacheGame::GetTotalCoin(), owed), Why_SourceSink::Clanwar,
                          Where_SourceSink::KillBoss, true);
  // Cleared once the gold is stored, so that it is paid once: with 500 owed and a total of 2000,
  // the total becomes 2500 and the next start finds 0 owed.
  SornCacheGame::SetClanWarRoundGoldOwed(0);
}

// The new day is stored already, so leaving early must not cost its gifts.
void HomeScene::OnDestroyed() {
  // False if GiveDailyGifts has run already, so the gifts are not paid twice.
  if (!AreGiftsOwed()) return;
  if (!GrantDailyGifts(Wallet::AddQuietly).empty()) PvpUtil::UploadChange("");
}

Routine HomeScene::ReadyClickButtonShowPopup() {
  // While this is false, OnFrame ignores the back key and the buttons that test the flag open
  // nothing.
  Context::readyClickShowPopup = false;
  co_await Seconds(kSecondsUntilPopups);
  Context::readyClickShowPopup = true;
}

// Two facts decide: whether a new day begins now, and whether the device holds a mark that the
// saved game still names. A new day makes its gifts pending under a fresh mark. Without one, a
// mark that holds means that an earlier run ended before it paid, so the same mark is taken up
// again. With neither, nothing is due.
void HomeScene::ChangeDataByDate() {
  Log::Debug("Last opened on day {} ({}); today is {}", CacheGame::GetLastDayOpenGame(),
             CacheGame::GetLastDateOpenGame(), ServerClock::Today());
  engine::KeyValueStore& device = engine::Storage::Values();
  const std::string owed = device.GetString(kOwedGiftsKey);
  // Settled before ResetIfNewDay, which changes the saved game that the mark is checked against.
  const bool isOwed = !owed.empty() && kMarkedClaims.Holds(owed);
  areGiftsPending = CacheGame::ResetIfNewDay();
  // Two days are due at once. The older is paid now and without a notice, as its mark is about to
  // be overwritten: gifts found due on Monday and still unpaid on Tuesday are granted here, and
  // Tuesday's own follow a second later.
  if (isOwed && areGiftsPending) GrantDailyGifts(Wallet::AddQuietly);
  const auto again = [] { return CacheGame::ResetIfNewDay(); };
  if (areGiftsPending) {
    newDay = ClaimMark(again);
    device.SetString(kOwedGiftsKey, newDay.Id());
  } else if (isOwed) {
    areGiftsPending = true;
    newDay = ClaimMark(owed, again);
  } else {
    // The saved game does not name this mark, so nothing is due on it and it need not be looked at
    // again.
    if (!owed.empty()) device.DeleteKey(kOwedGiftsKey);
    return;
  }
  // If the scene goes before the second is over, OnDestroyed pays instead.
  Delay(this, kSecondsUntilGifts, [this] { GiveDailyGifts(); });
}

// A copy of the saved game taken since they were found due, another device's, may have had the day's gifts;
// one that this game's upload of the new day came back in has not.
bool HomeScene::AreGiftsOwed() {
  // Lowers the flag as it reads it, so of GiveDailyGifts and OnDestroyed the first to ask gets the
  // answer and the other gets false.
  if (!std::exchange(areGiftsPending, false)) return false;
  // Deleted even if newDay no longer holds, since in either case the next start has nothing left
  // to pay for that day.
  engine::Storage::Values().DeleteKey(kOwedGiftsKey);
  return newDay.Holds();
}

void HomeScene::GiveDailyGifts() {
  if (!AreGiftsOwed()) return;
  // Paid through Wallet::Add, with a toast to follow; the payments made late or on leaving use
  // AddQuietly and show no notice.
  const std::string notifi = GrantDailyGifts(Wallet::Add);
  // The day begun goes to the server with its gifts, whose gold may reach it in a small update already: a
  // device that took the server's copy without the day, as another that logs in, or the copy taken since
  // the day was stored, which went back without it, would be paid them again. Offline they still count, so
  // that the next login uploads them.
  if (notifi.empty()) return;
  PvpUtil::UploadChange("");
  ScenePopups::ShowTextNotifiToast(notifi, /*clickSuccess=*/true, kGiftToastSeconds);
}

// Follows the navigation flags first, whatever comes after. Then it takes one branch only: the
// retried event, the hangar after a trial, or the daily login, which is thus offered only when the
// player was not on the way to one of the others.
void HomeScene::AutoShowPoupStart() {
  using Trial = Context::TypeOpenSceneFromTry;
  using EventRoute = Context::TypeLoadPopupSelectEvent;
  FollowNavigation();
  // Clears the request as it reads it, so that a later return home does not open the events again.
  if (std::exchange(Context::typeLoadPopupSelectEvent, EventRoute::NotShow) == EventRoute::Main_Click_Retry) {
    // Set here because OnStarted has just put the mode to None.
    Context::modeGamePlay = Context::ModeGamePlay::Events;
    ScenePopups::ShowEventPopup();
    ScenePopups::ShowSelectLevelPopup();
  } else if (Context::typeOpenSceneFromTry == Trial::Home) {
    ReopenHangarAfterTrial(OpenSelectFromType::FromHome);
  } else if (Context::typeOpenSceneFromTry == Trial::Tournament) {
    ReopenHangarAfterTrial(OpenSelectFromType::FromTournament);
  } else {
    OfferDailyLogin();
  }
}

// Each flag is lowered as it is read, so a request is followed once. The flags do not exclude one
// another: if two are up, both are followed in this order.
void HomeScene::FollowNavigation() {
  const Ref<PopupManager> flags = Popups::Instance();
  if (std::exchange(flags->goToClanWar, false)) Popups::ShowWardayPopup();
  if (std::exchange(flags->goToTournament, false)) {
    // Opened along with the tournament, so that the back key, whose table lists the tournament
    // first, leads from it to the hub.
    ShowModesHub();
    Popups::ShowTournamentPopup();
  }
  if (std::exchange(flags->goTo2v2, false)) {
    ShowModesHub();
    Popups::ShowPVP2V2Popup();
  }
  if (std::exchange(flags->goToExtra, false)) ShowModesHub();
}

// Two calendars follow each other. Once all gifts of the 7-day one are claimed, the 30-day popup
// is called and decides for itself whether to show. Until then the 7-day popup gets its data at
// every start from level 3 on, but opens by itself only while a gift is waiting.
void HomeScene::OfferDailyLogin() {
  if (CacheGame::GetClaimedAllGiftDailyLogin()) {
    if (IsThere(popupThirtyDaysLogin, "30-day login"))
      CallPopup(popupThirtyDaysLogin, "CheckToAutoShowPopup");
    return;
  }
  if (!HasDailyLogin() || !IsThere(popupDailyLoginObj, "7-day login")) return;
  CallPopup(popupDailyLoginObj, "SetDataStartPopup");
  if (!Context::showPopupDailyLogin || !IsLoginGiftWaiting()) return;
  Delay(this, kSecondsUntilDailyLogin, [this] {
    // Tested after the delay, since level selection may have opened in those 0.2 seconds. The flag
    // then stays up, so a later start of the scene can still offer the gift; once the popup has
    // opened by itself, it is not offered again.
    if (ScenePopups::IsActiveSelectLevelPopup()) return;
    Context::showPopupDailyLogin = false;
    popupDailyLoginObj->SetActive(true);
  });
}

void HomeScene::ShowModesHub() {
  Popups::HideChatWorldPopup();
  Open(popupExtra, "modes hub");
}

void HomeScene::ShowDailyLogin() {
  if (CacheGame::GetClaimedAllGiftDailyLogin()) {
    if (IsThere(popupThirtyDaysLogin, "30-day login")) CallPopup(popupThirtyDaysLogin, "ShowPopup");
  } else {
    Open(popupDailyLoginObj, "7-day login");
    CallPopup(popupDailyLoginObj, "SetDataStartPopup");
  }
}

void HomeScene::ShowCommunity() {
  Open(popupCommunity, "community");
}

void HomeScene::ShowLuckyWheel() {
  if (IsThere(popupLuckyWheel, "lucky wheel")) CallPopup(popupLuckyWheel, "ShowPopupLuckyWheel");
}

void HomeScene::OnFrame() {
  // The ready flag is tested first, so Accept is not even asked during the first 0.68 seconds.
  if (!Context::readyClickShowPopup || !backKey.Accept()) return;
  SoundManager::PlayShowPopup();
  StepBack();
}

// The order of the rows is the order in which popups close, so one that can lie over another must
// come before it: the tournament stands above the modes hub, or a press would close the hub
// beneath it. A row with a test and no step leaves home nothing to do for that popup. The row with
// Otherwise has to stay last, as it offers to leave the game when no other row applies.
void HomeScene::StepBack() {
  backKey.Walk({
      {ScenePopups::IsActivePopupLoadingPurchase},
      {Popups::IsSyncPopupActive},
      {Popups::IsNotifyPopupActive},
      {Popups::IsForceUpdatePopupActive, Popups::HideForceUpdatePopup},
      {Popups::IsMailPopupActive},
      {Popups::IsClanCongratulationPopupActive, Popups::HideClanCongratulationPopup},
      {Popups::IsClanPopupActive},
      {Popups::IsPVP2V2PopupActive},
      {Popups::IsChatWorldPopupActive},
      {ScenePopups::IsActiveItemInfoPopup, ScenePopups::HideItemInfoPopup},
      {ScenePopups::IsActiveItemRewardPopup},
      {ScenePopups::IsActiveQuestOpenIAPPopup, ScenePopups::HideQuestOpenIAPPopup},
      {Popups::IsProfilePopupOnTopActive, {}, "BackDevice IsProfilePopupOnTopActive"},
      {Popups::IsProfilePopupActive, {}, "BackDeviceIsProfilePopupActive"},
      {Popups::IsGloryChestPopupActive, {}, "BackDevice IsGloryChestPopupActive"},
      {Popups::IsFollowPopupActive, {}, "BackDevice IsFollowPopupActive"},
      // Home's own friends button opens it with no profile beneath, whose chain would close it.
      {Popups::IsFriendsRequestPopupActive, Popups::CloseFriendRequest,
       "BackDevice IsFriendsRequestPopupActive"},
      MenuBackRows::Shop(),
      MenuBackRows::OffersAndServices(),
      MenuBackRows::Hangar(),
      {ScenePopups::IsActiveSelectLevelPopup, ScenePopups::HideSelectLevelPopup},
      WithChat(Closes(popupLuckyWheel)),
      WithChat(Closes(popupCommunity)),
      Closes(popupDailyLoginObj),
      {Shows(thirtyDaysRewardPanel)},
      Closes(popupThirtyDaysLogin),
      {Shows(popupLuckyBox_Invi),
       [this] { CallPopup(popupLuckyBox_Invi->Parent(), "OnClickBtnBackOnDevice"); }},
      {Popups::IsPromotionPopupActive, Popups::HidePromotionPopup},
      {Popups::IsRankingPopupActive, Popups::HideRankingPopup},
      {Popups::IsRegisterPopupActive, Popups::HideRegisterPopup},
      {Popups::IsVipInfoActive, Popups::HideVipInfo},
      {Popups::IsVipPopupActive, Popups::HideVipPopup},
      {Popups::IsCongratulationVipActive, Popups::HideCongratulationVip},
      {ScenePopups::IsActiveRankRewardsEventPopup, ScenePopups::HideRankRewardsEventPopup},
      {ScenePopups::IsActiveBuyEventItemPopup, ScenePopups::HideBuyEventItemPopup},
      {ScenePopups::IsActiveEventPopup, ScenePopups::HideEventPopup},
      {Popups::IsSelectAircraftPopupActive},
      {Popups::IsSelectWingmanPopupActive},
      {Popups::IsSelectWingPopupActive},
      {Popups::IsSelectCardTypePopupActive},
      {Popups::IsNotifyFeaturePopupActive, Popups::HideNotifyFeaturePopup},
      {Popups::IsLiveScorePopupActive, Popups::HideLiveScorePopup},
      {Popups::IsBonusRewardPopupActive, Popups::HideBonusRewardPopup},
      {Popups::IsBuyTicketPopupActive, Popups::HideBuyTicketPopup},
      {Popups::IsTournamentPopupActive, Popups::HideTournamentPopup},
      {Popups::IsMainEndlessPopupActive, PopupMainEndless::StepBack},
      WithChat(Closes(popupExtra)),
      {ScenePopups::IsActiveNotifiFinishEventPopup, ScenePopups::HideNotifiFinishEventPopup},
      {ScenePopups::IsActiveRotateEventPopup, ScenePopups::HideRotateEventPopup},
      {ScenePopups::IsActiveExitGamePopup, ScenePopups::HideExitGamePopup},
      {BackKey::Otherwise, ScenePopups::ShowExitGamePopup},
  });
}

}  // namespace korvane
