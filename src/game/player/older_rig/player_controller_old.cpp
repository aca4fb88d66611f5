/*
 * Runs the older ship through a level as timed coroutines: it flies the ship in, hands it to the
 * player and calls for a wave, and later plays out a win or a death. OnStarted begins the entry,
 * while PlayerWin and PlayerDie are operations called from outside. The life count is read back
 * from the top panel, and the hold on steering is a flag in MainScene that PlayerMove checks. The
 * ship's own guns go through PlayerShoot on the same object; wingmen and second weapon are
 * switched together.
 */
#include "game/player/older_rig/player_controller_old.h"

#include "core/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/player/older_rig/player_shoot.h"
#include "game/player/older_rig/secondary_weapons.h"
#include "game/player/older_rig/wingman_controller.h"

namespace korvane {
namespace {

constexpr float kEntryHeight = 1.8f;
constexpr float kEntrySeconds = 1.38f;
constexpr float kScenerySlowingSeconds = 3.6f;
constexpr float kDepartureDistance = 16.8f;
constexpr float kDepartureSeconds = 1.6f;
constexpr float kBannerSeconds = 1.5f;
constexpr float kGameOverTimeScale = 0.5f;

void SetHeld(bool isHeld) {
  MainScene& scene = *MainScene::Instance();
  scene.playerStopMove = scene.playerReloading = isHeld;
}

}  // namespace

void PlayerControllerOld::OnStarted() {
  PanelUITop::Instance()->SetTextLife(GetDataShopToMain::Instance()->lifeQuantity);
  StartRoutine(PlayerStart());
}

// Works from the count that the panel holds, so PlayerDie must read curLife after this call, not
// before.
void PlayerControllerOld::ChangeLives(int amount) {
  PanelUITop& display = *PanelUITop::Instance();
  display.SetTextLife(display.curLife + amount);
}

// The ship starts 1.8 below the bottom anchor and ends 1.8 above it. Control comes after 1.38 +
// 0.5 + 1 = 2.88 seconds and the wave 1.5 seconds later, at about 4.38.
Routine PlayerControllerOld::PlayerStart() {
  const Vec3 edge = MainScene::Instance()->posAnchorBottom->LocalPosition();
  object->SetLocalPosition({edge.x, edge.y - kEntryHeight, 0});
  SetHeld(true);
  GetComponent<PlayerShoot>()->StopAllGun();
  Delay(this, 0.5f, SoundManager::SoundPlayerShow);
  co_await Finished(Tweens::MoveLocalY(object, edge.y + kEntryHeight, kEntrySeconds));

  co_await Seconds(0.5f);
  if (const Ref<ChangeBackground> scenery = ChangeBackground::Instance())
    scenery->SetSpeedMoveBackGround(scenery->speedBgReady, scenery->speedDecorReady, kScenerySlowingSeconds);

  co_await Seconds(1);
  // The loadout goes into the main gun before it starts, so that its first shots already have the
  // right count and speed.
  GetComponent<PlayerShoot>()->SetDataWeaponSystem();
  GetComponent<PlayerShoot>()->SetBulletGun(PlayerShoot::TypeBulletGun::MainWeapon);
  SetHeld(false);
  EffectList::Show(&EffectList::fxStartLevel, kBannerSeconds);
  SetEscortsFiring(true);

  co_await Seconds(1.5f);
  LevelManagerCore::Instance()->NextWave();
}

void PlayerControllerOld::PlayerWin() {
  StartRoutine(Depart());
}

Routine PlayerControllerOld::Depart() {
  co_await Seconds(1);
  GetComponent<PlayerShoot>()->StopAllGun();

  co_await Seconds(0.6f);
  EffectList::Show(&EffectList::fxVictory, kBannerSeconds);
  SoundManager::PlayGameWinText();

  co_await Seconds(2);
  SetHeld(true);
  // The ship was not held during the last two seconds, so a gun may have been started since the
  // first stop. This also cancels a loan that would switch the main gun back on during the flight
  // out.
  GetComponent<PlayerShoot>()->StopAllGun();
  SetEscortsFiring(false);
  Tweens::MoveLocalY(object, kDepartureDistance, kDepartureSeconds).SetRelative();
}

// Takes the life first and then judges what is left: from 2 lives the ship recovers with 1, from 1
// it goes to 0 and the game is over. A revival costs no life and leaves at least one, so it always
// goes on to Recover.
void PlayerControllerOld::PlayerDie() {
  if (MainScene::Instance()->useRevival) {
    Revive();
  } else {
    SoundManager::SoundPlayerDie();
    ChangeLives(-1);
  }
  ShakeCamera::DoShake();
  if (PanelUITop::Instance()->curLife < 1) return LoseLastLife();
  StartRoutine(Recover());
}

void PlayerControllerOld::Revive() {
  MainScene& scene = *MainScene::Instance();
  // The revival is used up here, and steering, which LoseLastLife had stopped, is given back.
  // Recover then brings back the picture, the collider and the main gun.
  scene.useRevival = scene.playerStopMove = false;
  if (PanelUITop::Instance()->curLife < 1) ChangeLives(1);
  SoundManager::SoundPlayerShow();
  SetEscortsFiring(true);
}

void PlayerControllerOld::LoseLastLife() {
  LevelManagerCore::Instance()->OnGameStateChange.Raise(GameStateType::GameOver);
  GetComponent<PlayerShoot>()->StopAllGun();
  SetEscortsFiring(false);
  SetPresent(false);
  SetHeld(true);
  SetGameClockScale(kGameOverTimeScale);
  EffectList::Play(&EffectList::playerDieAllLife, object->Position());
}

Routine PlayerControllerOld::Recover() {
  EffectList::Play(&EffectList::playerDie, object->Position());
  tweenAlphaDie->Restart();
  SetPresent(true);
  GetComponent<PlayerShoot>()->SetBulletGun(PlayerShoot::TypeBulletGun::MainWeapon);
  MainScene::Instance()->playerReloading = true;
  MainScene::Instance()->completeWithoutDying = false;
  Time::SetScale(1);

  co_await Seconds(0.5f);
  shieldObj->SetActive(true);

  co_await Seconds(2.1f);
  MainScene::Instance()->playerReloading = false;
  tweenAlphaDie->SetEnabled(false);
  // The tween can stop at any point of its blink, so the full colour is put back once it is
  // disabled.
  GetComponent<SpriteRenderer>()->color = kWhite;
  shieldObj->SetActive(false);
}

// Collider, picture and trail change together, so a ship that is out of sight cannot be touched
// either.
void PlayerControllerOld::SetPresent(bool isPresent) {
  GetComponent<Collider>()->SetEnabled(isPresent);
  GetComponent<SpriteRenderer>()->SetEnabled(isPresent);
  fx_Duoi->SetActive(isPresent);
}

void PlayerControllerOld::SetEscortsFiring(bool isFiring) {
  if (isFiring) {
    wingmanControllerIns->WingmanStartShoot();
    secondaryWeaponControllerIns->SecondaryWeaponStartShoot();
  } else {
    wingmanControllerIns->WingmanStopShoot();
    secondaryWeaponControllerIns->SecondaryWeaponStopShoot();
  }
}

void PlayerControllerOld::Describe(Schema<PlayerControllerOld>& s) {
  s.Base<Component>().Fields(FIELD(shieldObj).Required(), FIELD(fx_Duoi).Required(),
                             FIELD(tweenAlphaDie).Required(), FIELD(wingmanControllerIns).Required(),
                             FIELD(secondaryWeaponControllerIns).Required());
  s.Operations(OP(PlayerDie), OP(PlayerWin));
}
REGISTER_COMPONENT(PlayerControllerOld);

}  // namespace korvane
