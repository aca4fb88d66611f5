/*
 * Runs the scene of a fight from its start to the choice of the next scene. OnCreated() prepares
 * what depends on the mode; OnStarted() sets the music and the clock and listens for the level's
 * end. The ways out differ in what they note in GameContext for the next scene, but all end in
 * LoadNewSceneFromMain(), which lets only the first through. Of them, GiveUp() alone settles the
 * level's haul itself.
 */
#include "game/fight/main_scene.h"

#include <algorithm>

#include "core/analytics/firebase_log_tessar.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_loading.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/net/network.h"
#include "engine/time/calendar.h"
#include "game/fight/battle.h"
#include "game/fight/data_change_ui.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/skills/panel_skill_controller.h"
#include "kit/const.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Each start of a level beyond these takes another tenth off its gold, down to the last tenth.
constexpr int kStartsAtFullGold = 30;
constexpr int kMostRatePrompts = 3;
constexpr Vec3 kDropPoint{0, 6, 0};

// A reason that the rate prompt waits, with the line that a report reads for it.
struct RateRefusal {
  // True when this reason forbids the prompt.
  bool holds;
  std::string_view line;
};

}  // namespace

void MainScene::Describe(Schema<MainScene>& s) {
  s.Base<Component>().Fields(FIELD(popupPause), FIELD(popupLose), FIELD(popupWin), FIELD(popupRevival),
                             FIELD(popupFinishTutorial), FIELD(popupClanWar), FIELD(popupIntroduceTutorial));
  s.Fields(FIELD(skillControllerScript));
  s.Fields(FIELD(posAnchorLeft), FIELD(posAnchorRight), FIELD(posAnchorTop), FIELD(posAnchorBottom),
           FIELD(posAnchorTopLeft), FIELD(posAnchorBottomRight), FIELD(posAnchorTopRight));
}
REGISTER_COMPONENT(MainScene);

bool MainScene::IsOnlineMatch() {
  return IsMode(Mode::pvp) || IsMode(Mode::Tournament) || IsMode(Mode::PVP2vs2);
}

void MainScene::OnCreated() {
  Singleton::OnCreated();
  GameContext::isInGameCampaign = true;
  if (IsMode(Mode::Campaign)) LimitReplays();
  // Or a loss before the first hit would count the boss as beaten.
  if (IsMode(Mode::BossAssault))
    HaskCacheGame::currentHPBossAssaultCache = HaskCacheGame::GetCurrentHPBossAssault();
}

// The 30th start still pays in full. The 31st gives (10 - 1) / 10 = 0.9, the 35th 0.5 and the 39th
// 0.1, where max() holds it from then on. Dividing by 10.f matters: whole numbers would round each
// of these down to 0. Up to the limit the rate keeps the value it had.
void MainScene::LimitReplays() {
  const int starts =
      HaskCacheGame::GetTimePlayLevel(CacheGame::GetCurrentLevel(), CacheGame::GetDifficultCampaign());
  isLimitPlayLevel = starts > kStartsAtFullGold;
  if (isLimitPlayLevel) rateDropByTimePlayLevel = std::max(1, 10 - (starts - kStartsAtFullGold)) / 10.f;
}

void MainScene::OnStarted() {
  // What a report of a hard level needs: how often it was lost, and from when the video gives two lives.
  if (const Ref<DataChangeUI> limits = DataChangeUI::Instance()) {
    const int losses =
        CacheGame::GetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), CacheGame::GetDifficultCampaign());
    Log::Debug("NumLose {} NumLifeBonus{}", losses, limits->numLoseActiveBonusLife);
  }
  SoundManager::StopMainBG();
  SoundManager::StopHomeBG();
  SoundManager::PlayMain2BG();
  GameContext::typeShowBarFromScene = GameContext::TypeShowBarFromScene::Main;
  Time::SetScale(1);
  // A scene without a level still starts, but hears of no victory or defeat.
  if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance())
    level->OnGameStateChange.Add(this, [this](GameStateType state) { SetupStateFinishGame(state); });
  StartRoutine(TimePlayGame());
  FirebaseLogTessar::LogLevelStart();
  if (Online().account.isConnectServer) CSSceneLoaded{CSSceneLoaded::SCENE_GAMEPLAY}.Send();
}

// Counts real seconds, not those of the game's clock, so the time goes on while the time scale is
// 0. The first second counts once it has passed.
Routine MainScene::TimePlayGame() {
  while (true) {
    co_await RealSeconds(1);
    ++timePlayLevel;
  }
}

void MainScene::DropItemHommingMissile() {
  DropRepeatedly(EffectList::Instance()->itemHommingMissile, &MainScene::timeHommingMissile);
}

void MainScene::DropItemLaser() {
  DropRepeatedly(EffectList::Instance()->itemLaser, &MainScene::timeLaser);
}

void MainScene::DropItemWaveCutter() {
  DropRepeatedly(EffectList::Instance()->itemWaveCutter, &MainScene::timeWaveCutter);
}

void MainScene::DropItemBomb() {
  DropRepeatedly(EffectList::Instance()->itemBomb, &MainScene::timeBomb);
}

// Drops one item at once, then calls itself after each period. The period comes as a pointer to
// the member, so it is read afresh at every drop: with 8, items fall at 0, 8 and 16, and if it is
// set to 0 at 10, the one at 16 still falls and is the last. Each outside call starts another
// chain beside those already running.
void MainScene::DropRepeatedly(Template item, float MainScene::* period) {
  ItemController::Spawn(item, kDropPoint);
  if (this->*period > 0) Delay(this, this->*period, [=, this] { DropRepeatedly(item, period); });
}

// The first reason that holds is written as an error line, so that a report tells why no prompt came; a
// player who has rated needs none.
bool MainScene::CanShowPopupRate() const {
  // All five conditions are evaluated as the array is built; their order decides only which line
  // is logged. Without a network on a day already asked, the report names the network.
  const RateRefusal refusals[] = {
      {!Network::IsReachable(), "Network not found"},
      {Calendar::Now().Day() == SornCacheGame::GetLastDayRate(), "Is the same day"},
      {CacheGame::GetCurrentLevel() < CachePvp::sCClientConfig().levelOpenPopupRate, "chua den level 5"},
      {SornCacheGame::GetDayCountRate() >= kMostRatePrompts, "DayCount > 3"},
      {SornCacheGame::IsAlreadyRate(), ""}};
  for (const RateRefusal& refusal : refusals) {
    if (!refusal.holds) continue;
    // The empty line marks the refusal that is not worth a report.
    if (!refusal.line.empty()) Log::Error("{}", refusal.line);
    return false;
  }
  return true;
}

bool MainScene::IsLeaving() const {
  return SceneLoading::IsOpen();
}

// The first request wins. Once the loading screen is open, a second button or a late result can't
// send the player elsewhere.
void MainScene::LoadNewSceneFromMain(const std::string& nameNewScene) {
  if (IsLeaving()) return;
  Const::ExplosionPoolTransform()->SetActive(false);
  SceneLoading::BehindBattle(nameNewScene);
}

// The time scale is global and may still be 0 from a pause, so it is restored before the next
// scene. The popup choice is also set before loading starts, for the map to find. Campaign and
// endless fights return to the map, all other modes to the home scene.
void MainScene::LeaveForMap(GameContext::TypeLoadPopupSelectCampaign next) {
  Time::SetScale(1);
  GameContext::typeLoadPopupSelectCampaign = next;
  const bool beganOnMap = IsMode(Mode::Campaign) || IsMode(Mode::EndLess);
  LoadNewSceneFromMain(beganOnMap ? SceneNames::kMap : SceneNames::kHome);
}

// The haul is paid before the scene is left, since its counters live in the scene and the HUD.
// Quest progress is named separately because SettleCampaign() doesn't include it. What was settled
// earlier isn't paid again.
void MainScene::GiveUp(GameContext::TypeLoadPopupSelectCampaign next) {
  settlement.SettleCampaign();
  settlement.Settle({Haul::QuestProgress});
  LeaveForMap(next);
}

// Endless mode has a popup setting of its own, so it is cleared besides the campaign's, which
// LeaveForMap() sets.
void MainScene::BackOutOfResult() {
  SoundManager::PlayClickButton();
  if (IsMode(Mode::EndLess))
    GameContext::typeLoadPopupSelectEndless = GameContext::TypeLoadPopupSelectEndless::NotShow;
  LeaveForMap(GameContext::TypeLoadPopupSelectCampaign::NotShow);
}

// Nothing restarts here: the player goes back to the scene from which the mode is entered, and for
// the campaign, endless and event modes a Main_Click_Retry mark tells that scene why. A trial has
// its own scene, and modes without a case go home with no mark.
void MainScene::LeaveToRetry() {
  Time::SetScale(1);
  switch (GameContext::modeGamePlay) {
    case Mode::Campaign:
      return LeaveForMap(GameContext::TypeLoadPopupSelectCampaign::Main_Click_Retry);
    case Mode::EndLess:
      GameContext::typeLoadPopupSelectEndless = GameContext::TypeLoadPopupSelectEndless::Main_Click_Retry;
      return LoadNewSceneFromMain(SceneNames::kMap);
    case Mode::TryPlane:
      return LoadNewSceneFromMain(SceneNames::kTrial);
    case Mode::Events:
      GameContext::typeLoadPopupSelectEvent = GameContext::TypeLoadPopupSelectEvent::Main_Click_Retry;
      PvpUtil::SendUpdatePlayer();
      return LoadNewSceneFromMain(SceneNames::kHome);
    default:
      return LoadNewSceneFromMain(SceneNames::kHome);
  }
}

// Returns to where the trial was opened: the map if that was the level selection, otherwise home.
void MainScene::LeaveTrial() {
  const bool fromMap = GameContext::typeOpenSceneFromTry == GameContext::TypeOpenSceneFromTry::SelectLevel;
  LoadNewSceneFromMain(fromMap ? SceneNames::kMap : SceneNames::kHome);
}

}  // namespace korvane
