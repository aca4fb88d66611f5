/*
 * Prepares the level map on entry and answers its mode buttons, menu buttons and back key.
 * OnStarted shows the controls that the player's best level has opened, then uses what the
 * previous scene left in GameContext and PopupManager to bring back the right popup. Those
 * requests are mostly cleared as they are read, so each is served once. Mode buttons test the
 * level or the server's config before opening a popup, and the back key deals with popups before
 * it leaves for home.
 */
#include "meta/map/select_level_scene.h"

#include "app/loading_scene_manager.h"
#include "app/popups/hangar_return.h"
#include "app/popups/menu_back_rows.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/popups/unlock_toast.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/level/boss_assault/boss_assault_level_manager.h"
#include "meta/endless/popup_main_endless.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/notices.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Context = GameContext;
using Mode = GameContext::ModeGamePlay;
using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;

// The best level from which each is open.
constexpr int kBackKeyLevel = 3;
constexpr int kFullMapLevel = 4;
constexpr int kModeButtonsLevel = 6;
constexpr int kEndlessLevel = 7;
constexpr int kBossAssaultLevel = 14;
// What the unlock toasts name: the level to clear, the one before the level that opens the mode.
constexpr int kLevelToClearForEndless = kEndlessLevel - 1;
// A player whose best level is 13 is told to clear 13, which opens 14 and the mode with it.
constexpr int kLevelToClearForBossAssault = kBossAssaultLevel - 1;

constexpr float kEndlessToastSeconds = 1.38f;
constexpr float kSecondsUntilPopups = 1;

bool HasReached(int level) {
  // Asks without naming a difficulty, unlike the level items, which go by the chosen one. The
  // threshold itself counts: a best level of 4 satisfies HasReached(4).
  return CacheGame::GetMaxLevel3Difficult() >= level;
}

// Uploads are held back during a level, so the flag is cleared first.
void UploadProfileAfterLevel() {
  // Below level 4 nothing is sent and the flag stays set, so the upload is still due when the map
  // opens with level 4 reached.
  if (!Context::isInGameCampaign || !HasReached(kFullMapLevel)) return;
  Log::Debug("Send update player");
  Context::isInGameCampaign = false;
  PvpUtil::SendUpdatePlayer("OpenSelectLevel");
}

void ReturnFromTrial() {
  ReopenHangarAfterTrial(OpenSelectFromType::FromSelectLevel);
  // CheckOpenPopupSelect goes by this mode on the next return, which should then count as a
  // campaign one.
  Context::modeGamePlay = Mode::Campaign;
}

void ReturnFromCampaign() {
  using Route = Context::TypeLoadPopupSelectCampaign;
  // Read and cleared in one step, or the popup would open again each time the map is entered
  // later.
  const Route route = std::exchange(Context::typeLoadPopupSelectCampaign, Route::NotShow);
  const int level = CacheGame::GetCurrentLevel();
  // Next after level 5 makes 6 the current level. After the last level the number stays as it is,
  // and the popup opens all the same.
  if (route == Route::Main_Click_Next && level < Context::TOTAL_LEVEL) CacheGame::SetCurrentLevel(level + 1);
  if (route != Route::NotShow) ScenePopups::ShowSelectLevelPopup();
}

void ReturnFromEndless() {
  using Route = Context::TypeLoadPopupSelectEndless;
  const Route route = std::exchange(Context::typeLoadPopupSelectEndless, Route::NotShow);
  // Home goes back to the mode's main popup and retry to the level-start popup; other routes open
  // nothing.
  if (route == Route::Main_Click_Home) Popups::ShowMainEndlessPopup();
  if (route == Route::Main_Click_Retry) ScenePopups::ShowSelectLevelPopup();
}

void CheckOpenPopupSelect() {
  // Tested before the mode, so that a return from a trial is not taken for the end of a campaign
  // or endless run.
  if (Context::typeOpenSceneFromTry == Context::TypeOpenSceneFromTry::SelectLevel) {
    ReturnFromTrial();
  } else if (Context::modeGamePlay == Mode::Campaign) {
    ReturnFromCampaign();
  } else if (Context::modeGamePlay == Mode::EndLess) {
    ReturnFromEndless();
  }
}

bool MayLeaveByBackKey() {
  // Guards the last row of the back key's list: the key leaves the map only from level 3 on, and
  // not while a loading screen is open.
  return HasReached(kBackKeyLevel) && !LoadingSceneManager::Instance()->loadingOpened;
}

void LoadHome() {
  LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
}

}  // namespace

USES_ASSETS("term", "msg_unlock_by_level");

void SelectLevelScene::Describe(Schema<SelectLevelScene>& s) {
  s.Base<Component>().Fields(FIELD(panel3Difficult).Required(), FIELD(btnBack).Required(),
                             FIELD(btnEndless).Required(), FIELD(btnExTra).Required(),
                             FIELD(btnBossAssault).Required(), FIELD(btnQA).Required(),
                             FIELD(objTotalStar).Required(), FIELD(btnFocusAssault).Required(),
                             FIELD(btnFocusExtra).Required(), FIELD(bossAssaultLevel).Required());
  s.Operations(OP(OnClickBtnEndless), OP(ButtonBossAssault), OP(ButtonModeExtra));
}
REGISTER_COMPONENT(SelectLevelScene);

void SelectLevelScene::OnStarted() {
  UploadProfileAfterLevel();
  StartRoutine(ReadyClickButtonShowPopup());
  SoundManager::StopMainBG();
  SoundManager::StopMain2BG();
  SoundManager::PlayHomeBG();
  // Back to normal speed, whatever scale the scene before was using.
  Time::SetScale(1);

  ShowUnlockedControls();
  // Uses the same threshold as ButtonBossAssault, so the run is prepared by the time its popup can
  // be opened.
  if (HasReached(kBossAssaultLevel)) BossAssaultLevelManager::PrepareRun(bossAssaultLevel);
  CheckOpenPopupSelect();
  if (Online().account.isConnectServer) CSSceneLoaded{CSSceneLoaded::SCENE_LEVEL_SCROLL}.Send();
  Notices::ShowHeld();
  // The flag is cleared as it is read, so one request opens the popup once.
  if (std::exchange(Popups::Instance()->goToBossAssault, false)) Popups::ShowBossAssaultPopup();
  if (std::exchange(Popups::Instance()->goToModeExtra, false))
    Popups::ShowModeExtraPopup(/*fromEndGame=*/true);
}

// Holds readyClickShowPopup down for one second after the map starts. The setup, shop and quest
// buttons ignore taps during that time.
Routine SelectLevelScene::ReadyClickButtonShowPopup() {
  Context::readyClickShowPopup = false;
  co_await Seconds(kSecondsUntilPopups);
  Context::readyClickShowPopup = true;
}

void SelectLevelScene::ShowUnlockedControls() {
  for (const Ref<Object>& control : {panel3Difficult, btnQA, objTotalStar, btnBack})
    control->SetActive(HasReached(kFullMapLevel));
  // Shown from level 6, before all of the modes are open: endless answers with a toast until level
  // 7 and boss assault until 14.
  for (const Ref<Object>& button : {btnEndless, btnBossAssault, btnExTra})
    button->SetActive(HasReached(kModeButtonsLevel));
  // The mark waits until the mode is open and goes once the button has been used, which
  // ButtonBossAssault records in CachePvp.
  btnFocusAssault->SetActive(HasReached(kBossAssaultLevel) && !CachePvp::NotifyAssault());
  btnFocusExtra->SetActive(!CachePvp::NotifyExtra());
}

void SelectLevelScene::OnClickBtnEndless() {
  SoundManager::PlayClickButton();
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  // The server's config comes before the level here, so a closed mode shows the update popup even
  // to a player who has yet to unlock it.
  if (!config.canNewEndless) return Popups::ShowForceUpdatePopup(config.isMaintainNewEndless);
  if (!HasReached(kEndlessLevel)) return ShowUnlockToast(kLevelToClearForEndless, kEndlessToastSeconds);
  // Changed only after both tests have passed. The mode decides which popup the next return to the
  // map brings up, so a refused tap must leave it alone.
  Context::modeGamePlay = Mode::EndLess;
  Context::levelCampaignMode = Context::LevelCampaignMode::Normal;
  Popups::ShowMainEndlessPopup();
}

void SelectLevelScene::ButtonBossAssault() {
  // The level comes first here, the reverse of endless: below level 14 the toast appears whatever
  // the config says.
  if (!HasReached(kBossAssaultLevel)) return ShowUnlockToast(kLevelToClearForBossAssault);
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (!config.canNewAssault) return Popups::ShowForceUpdatePopup(config.isMaintainNewAssault);
  CachePvp::SetNotifyAssault(1);
  btnFocusAssault->SetActive(false);
  Popups::ShowBossAssaultPopup();
}

void SelectLevelScene::ButtonModeExtra() {
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  // There is no level test, as ShowUnlockedControls hides this button below level 6.
  if (!config.canNewExtra) return Popups::ShowForceUpdatePopup(config.isMaintainNewExtra);
  CachePvp::SetNotifyExtra(1);
  btnFocusExtra->SetActive(false);
  // Or an extra level's popup that was only looked at would lend its ship.
  Context::levelCampaignMode = Context::LevelCampaignMode::Normal;
  Popups::ShowModeExtraPopup(/*fromEndGame=*/false);
}

void SelectLevelScene::OnFrame() {
  if (!backKey.Accept()) return;
  SoundManager::PlayShowPopup();
  // The order of the rows matters. Going home stands last, because its test looks at the level and
  // the loading screen but at no popup; placed higher, it could leave the map with a popup still
  // open. Rows that hold a test alone name no action for the key.
  backKey.Walk({
      {Popups::IsBossAssaultPopupActive},
      {Popups::IsModeExtraPopupActive},
      {ScenePopups::IsActivePopupLoadingPurchase},
      {ScenePopups::IsActiveItemRewardPopup},
      MenuBackRows::Shop(),
      {ScenePopups::IsActiveItemInfoPopup, ScenePopups::HideItemInfoPopup},
      {ScenePopups::IsActiveStarChestPopup, ScenePopups::HideStarChestPopup},
      {ScenePopups::IsActiveQuestOpenIAPPopup, ScenePopups::HideQuestOpenIAPPopup},
      MenuBackRows::OffersAndServices(),
      {ScenePopups::IsActiveSelectLevelPopup, ScenePopups::HideSelectLevelPopup},
      MenuBackRows::Hangar(),
      {ScenePopups::IsActiveRotateEventPopup, ScenePopups::HideRotateEventPopup},
      {Popups::IsMainEndlessPopupActive, PopupMainEndless::StepBack},
      {MayLeaveByBackKey, LoadHome},
  });
}

void SelectLevelButton::Describe(Schema<SelectLevelButton>& s) {
  s.Base<Component>().Operations(OP(ButtonBack), OP(ButtonSetup), OP(ButtonShop), OP(ButtonQuests));
}
REGISTER_COMPONENT(SelectLevelButton);

void SelectLevelButton::ButtonBack() {
  SoundManager::PlayClickButton();
  // Goes home without the back key's level test; the scene hides btnBack below level 4.
  LoadHome();
}

void SelectLevelButton::ButtonSetup() {
  // Still false during the first second on the map, when ReadyClickButtonShowPopup holds popups
  // back.
  if (!Context::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  ScenePopups::ShowSettingPopup();
  FirebaseLogTessar::LogClickButton("Setting");
}

void SelectLevelButton::ButtonShop() {
  if (!Context::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  PopupsByName::OpenShop(TypePanelShowInShop::Upgrade);
}

void SelectLevelButton::ButtonQuests() {
  if (!Context::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  ScenePopups::Prepare(ScenePopups::POPUP_QA);
  ScenePopups::ShowQAPopup();
}

}  // namespace korvane
