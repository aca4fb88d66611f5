// The battle's back key, and the three ways into the pause popup.
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/hask_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/aircraft.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The popup is captured by value, and an empty reference counts as not shown, so a scene without
// that popup just passes the press on.
std::function<bool()> IsShown(Ref<Object> popup) {
  return [popup] { return popup && popup->IsActiveInScene(); };
}

// A popup that takes the press while it is open.
template <PopupRegistry registry, class... Data>
BackKey::Row Waits(NamedPopup<registry, Data...> popup) {
  return {[popup] { return PopupsByName::IsActive(popup); }};
}

// A popup of the scene's registry that the press closes.
template <class... Data>
BackKey::Row Closes(NamedPopup<PopupRegistry::Scene, Data...> popup) {
  return {[popup] { return PopupsByName::IsActive(popup); }, [popup] { PopupsByName::Hide(popup); }};
}

void LogEndlessKills() {
  using Enemy = HaskCacheGame::EnemyEnum;
  // The bound is included, so the last boss is logged as well.
  for (int number = 0; number <= ToInt(Enemy::Boss_world_8); ++number) {
    const auto kind = static_cast<Enemy>(number);
    Log::Error("{}==============={}", EnumName(kind), HaskCacheGame::GetNumberKill(kind));
  }
  Log::Error("NumberKill======================={}", HaskCacheGame::GetNumberEnemyKilled());
}

}  // namespace

void MainScene::OnFrame() {
  if (IsLeaving()) return;
  if (backKey.Accept()) {
    // A press while a purchase waits is the purchase's, and that frame reads no trial key either.
    if (PopupsByName::IsActive(NamedPopups::LoadingPurchase)) return;
    WalkBackKeyChain();
  }
  // Also reached on a frame whose back key has been handled, except when a waiting purchase took
  // the press.
  ReadTrialKeys();
}

// The order of the rows is the order of precedence. Result popups come before the revival and
// pause popups, and the row that opens the pause stands last, so that it acts only when nothing
// above claims the press.
void MainScene::WalkBackKeyChain() {
  const auto giveUp = [this] {
    SoundManager::PlayClickButton();
    GiveUp(GameContext::TypeLoadPopupSelectCampaign::NotShow);
  };
  backKey.Walk({
      Waits(NamedPopups::ItemReward),
      Closes(NamedPopups::ItemInfo),
      // The VIP club and its info close before the shop beneath them.
      PopupsByName::ShopBackRow(),
      Waits(NamedPopups::Claim),
      Closes(NamedPopups::VideoEndgame),
      Closes(NamedPopups::ThreePack),
      Closes(NamedPopups::CardPack),
      Closes(NamedPopups::Rate),
      {IsShown(popupWin), [this] { BackOutOfResult(); }},
      {IsShown(popupLose), [this] { BackOutOfResult(); }},
      {IsShown(popupRevival), giveUp},
      {IsShown(popupPause), [this] { Resume(); }},
      {BackKey::Otherwise, [this] { Pause(PauseCause::BackKey); }},
  });
}

void MainScene::ReadTrialKeys() {
  if (Input::TrialKeyPressed("B")) CacheDataEndless();
  if (Input::TrialKeyPressed("Space")) LogEndlessKills();
}

// Coming back does nothing: the popup stays up until the player resumes.
void MainScene::OnApplicationPause(bool paused) {
  if (paused) Pause(PauseCause::Application);
}

// The order of the tests matters. An online match is decided by its own rule before gameFinished
// is read: the clock must run at normal speed and canPause must be set, which MainButton does once
// the match has started.
bool MainScene::MayPause(PauseCause cause) const {
  if (!popupPause || activeSkillIsPlaying || IsLeaving()) return false;
  if (IsOnlineMatch()) return Time::Scale() == 1 && Online::Picks().canPause;
  if (gameFinished) return false;
  // Answered before the ship is looked up, so the back key can pause without a ship while
  // playerStopMove is false.
  if (cause == PauseCause::BackKey) return !playerStopMove;
  // Only the application's own pause is ignored in the tutorial; the button still goes on to the
  // ship test.
  if (cause == PauseCause::Application && GameContext::inSceneTutorial()) return false;
  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  // Without a ship there is no pause by button or application.
  return ship && !ship->aircraftIsStopMove;
}

void MainScene::Pause(PauseCause cause) {
  if (!MayPause(cause)) return;
  SoundManager::PlayShowPopup();
  popupPause->SetActive(true);
  // An online match shows the popup but runs on beneath it: neither gameStopping nor the clock
  // changes.
  if (IsOnlineMatch()) return;
  gameStopping = true;
  StopGameClock();
}

// Sets the speed to 1 in every case. For an online match that is the speed MayPause demanded when
// the popup opened.
void MainScene::Resume() {
  gameStopping = false;
  Time::SetScale(1);
  SoundManager::PlayClickButton();
  popupPause->SetActive(false);
}

}  // namespace korvane
