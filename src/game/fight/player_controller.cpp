/*
 * Flies a ship through its life in a battle and sets where it stands from frame to frame.
 * SetAircraftTrans begins with the entry flight, whose tween leads to Arrive and then TakeOff, or,
 * for a backup ship, with guns and shield at once. PlayerDie reads the lives kept by PlayerInit
 * and goes on to LoseLife or LoseLastLife. Meanwhile OnFrame moves the local ship by touch and the
 * partner's copy by reported positions, and both ways end in PlaceShip. aircraftIsStopMove holds
 * back steering, while aircraftIsReloading is set during entry, recovery and departure.
 */
#include "game/fight/player_controller.h"

#include "core/analytics/firebase_log_tessar.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/render/camera.h"
#include "engine/scene/messages.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/battle.h"
#include "game/fight/coop/coop_packets.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/engine_item.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/ship_look.h"
#include "game/fight/wave_manager.h"
#include "game/fight/wingmen/wingman.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/ready_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kSensitivityRange = 1.38f;
constexpr int kMatchType2v2 = 2;

// How near the ship may come to the screen's edges.
constexpr float kSideMargin = 0.21f;
constexpr float kTopMargin = 1;
constexpr float kBottomMargin = 0.5f;

// The entry begins this far below the screen's edge and ends as far above it.
constexpr float kEntryHeight = 1.8f;
constexpr float kCoopSideOffset = 1.34f;
constexpr float kEntrySeconds = 1.38f;
constexpr float kEntrySoundDelay = 0.5f;
// Seconds after the ship has arrived.
constexpr float kSceneryDelay = 0.5f;
constexpr float kReadyDelay = 1;
constexpr float kTakeOffDelay = 1.5f;
constexpr float kFirstWaveDelay = 3;
constexpr float kScenerySlowingSeconds = 3.6f;

// Real seconds.
constexpr float kBubbleDelay = 0.5f;
constexpr float kRecoverySeconds = 2.6f;
constexpr float kCeaseFireDelay = 1;
constexpr float kVictoryBannerDelay = 1.6f;
constexpr float kDepartureDelay = 3.6f;
constexpr float kDepartureSeconds = 1.6f;
constexpr float kBannerSeconds = 1.5f;
constexpr float kPartnerLeavesDelay = 1;

constexpr float kDepartureDistance = 16.8f;
constexpr float kGameOverTimeScale = 0.5f;

// Worked out from the anchors on each call. With the side anchors at -3 and 3, the ship's x stays
// between -2.79 and 2.79.
Rect FlyingArea() {
  const MainScene& scene = *MainScene::Instance();
  return {{scene.posAnchorLeft->LocalPosition().x + kSideMargin,
           scene.posAnchorBottom->LocalPosition().y + kBottomMargin},
          {scene.posAnchorRight->LocalPosition().x - kSideMargin,
           scene.posAnchorTop->LocalPosition().y - kTopMargin}};
}

// From the middle of the view, so that a shaking camera does not shake the ship.
Vec2 ToWorldUnits(Vec2 screenPoint) {
  const Camera& camera = *Camera::Main();
  return camera.ScreenToWorld(screenPoint) - camera.ScreenToWorld({0, 0});
}

void ReportWaveOfDeath() {
  const Ref<LevelManagerCore> level = LevelManagerCore::Instance();
  const Ref<WaveManager> wave = level ? level->GetCurrentWave() : nullptr;
  if (wave) FirebaseLogTessar::LogUserDead(wave->object->name);
}

}  // namespace

// InitAircraftBackup replaces the aircraft and destroys the old one, so delayed callbacks call
// this again instead of keeping the reference. The aircraft must already have been built.
Aircraft& PlayerController::Ship() const {
  return *playerInitIns->aircraft;
}

void PlayerController::SetAircraftTrans() {
  // The partner's copy has its collider switched off; LoseLife keeps to the same rule when it sets
  // the collider again.
  if (!playerInitIns->IsLocal()) Ship().GetComponent<Collider>()->SetEnabled(false);
  if (playerInitIns->usingAircraftBackup) {
    PlayerBackupInit();
  } else {
    PlayerStart();
  }
}

void PlayerController::PlayerStart() {
  Vec2 edge = MainScene::Instance()->posAnchorBottom->LocalPosition2D();
  if (IsMode(Mode::PVP2vs2)) {
    // Puts a player on the same side on both devices. With myIndex 1 the local ship is on the left
    // and the partner on the right; with index 2 the local ship is on the right and the partner on
    // the left.
    const bool isOnTheLeft = (Online().coop.myIndex == 1) == playerInitIns->IsLocal();
    edge.x += isOnTheLeft ? -kCoopSideOffset : kCoopSideOffset;
  }
  Aircraft& ship = Ship();
  ship.aircraftIsStopMove = ship.aircraftIsReloading = true;
  ship.object->SetLocalPosition({edge.x, edge.y - kEntryHeight, 0});
  Delay(this, kEntrySoundDelay, SoundManager::SoundPlayerShow);
  // With the bottom edge at -5 the ship rises from -6.8 to -3.2. Both flags set above stay on
  // until TakeOff clears them, so a touch cannot pull the ship out of the tween.
  Tweens::MoveLocalY(ship.object, edge.y + kEntryHeight, kEntrySeconds).OnComplete(this, [this] {
    Arrive();
  });
}

// The delays run side by side from the arrival: scenery at 0.5 seconds, ready message at 1,
// take-off at 1.5, first wave at 3, so the guns fire before the wave is called. In an online match
// no wave is started here; the local ship reports that it is ready, and the partner's copy does
// neither.
void PlayerController::Arrive() {
  Delay(this, kSceneryDelay, [] {
    if (const Ref<ChangeBackground> scenery = ChangeBackground::Instance()) {
      scenery->SetSpeedMoveBackGround(scenery->speedBgReady, scenery->speedDecorReady,
                                      kScenerySlowingSeconds);
    }
  });
  Delay(this, kTakeOffDelay, [this] { TakeOff(); });
  if (!MainScene::IsOnlineMatch()) {
    Delay(this, kFirstWaveDelay, [] {
      if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance()) level->NextWave();
    });
  } else if (playerInitIns->IsLocal()) {
    Delay(this, kReadyDelay, [this] { ReportReady(); });
  }
}

void PlayerController::TakeOff() {
  PlayerStartShoot();
  Ship().aircraftIsReloading = Ship().aircraftIsStopMove = false;
  if (!MainScene::IsOnlineMatch()) EffectList::Show(&EffectList::fxStartLevel, kBannerSeconds);
}

void PlayerController::ReportReady() {
  if (IsMode(Mode::PVP2vs2)) {
    CSCoopPvPPlayerReady().Send();
    ConnectManager::StopCountDown();
  } else {
    CSPlayerReady().Send();
    ConnectManager::RemoveListen();
  }
}

// There is no entry flight, because InitAircraftBackup has already put the new ship where the lost
// one was. RecoverFor takes the shield down again.
void PlayerController::PlayerBackupInit() {
  Ship().aircraftIsStopMove = false;
  Ship().shieldReloadObj->SetActive(true);
  PlayerStartShoot();
  RecoverFor(kRecoverySeconds);
}

void PlayerController::PlayerStartShoot() {
  Ship().ShootMainWeapon();
  Ship().ShootSecondWeapon();
  for (const Ref<Wingman>& wingman : playerInitIns->Wingmen())
    wingman->ShootMainWeapon();
}

void PlayerController::PlayerStopShoot() {
  Ship().StopShootMainWeapon();
  Ship().StopShootSecondWeapon();
  for (const Ref<Wingman>& wingman : playerInitIns->Wingmen())
    wingman->StopShootMainWeapon();
}

// The three delays count in real time from the same moment, so a slowed or stopped game clock does
// not hold them up: guns off at 1 second, banner at 1.6, departure at 3.6. The flight itself then
// ends at 5.2.
void PlayerController::PlayerWin() {
  Delay(this, kCeaseFireDelay, [this] { PlayerStopShoot(); }, TimeKind::Real);
  const auto celebrate = [] {
    EffectList::Show(&EffectList::fxVictory, kBannerSeconds);
    SoundManager::PlayGameWinText();
  };
  Delay(this, kVictoryBannerDelay, celebrate, TimeKind::Real);
  Delay(this, kDepartureDelay, [this] { Depart(); }, TimeKind::Real);
}

void PlayerController::Depart() {
  Ship().aircraftIsStopMove = Ship().aircraftIsReloading = true;
  PlayerStopShoot();
  // Moves the player's object rather than the ship, so what hangs under it goes along. SetRelative
  // makes 16.8 a distance from the present place, not a height.
  Tweens::MoveLocalY(object, kDepartureDistance, kDepartureSeconds)
      .SetRelative()
      .SetEase(Ease::InQuad)
      .InRealTime();
}

void PlayerController::PlayerDie(bool fromServer) {
  if (!fromServer) {
    // Revive leaves the number of lives alone, so at least one must have been granted before; with
    // 0 the code below would go to LoseLastLife.
    if (MainScene::Instance()->useRevival) {
      Revive();
    } else {
      SoundManager::SoundPlayerDie();
      ReportWaveOfDeath();
      playerInitIns->ChangeNumberLife(-1);
    }
    ShakeCamera::DoShake();
  }

  // Read after the loss has been booked: from 2 lives the ship goes on with 1, from 1 life it
  // reaches 0 and the last-life path.
  const int life = playerInitIns->Life();
  if (life < 1) {
    LoseLastLife();
  } else {
    LoseLife();
  }

  // A death that came from the server is not sent back. The partner's side receives the count that
  // remains after the loss.
  if (!fromServer && IsMode(Mode::PVP2vs2)) {
    if (CoopMatchScreen* match = CoopPackets::Screen()) match->PlayerDie(CachePvp::Code(), life);
    ConnectManager::SendData(ConnectManager::Packet::PlayerDie, {}, life);
  }
}

// Undoes what LoseLastLife left behind: the slowed clock and the blocked steering. The hidden
// look, the collider and the silent guns are restored by LoseLife, which PlayerDie calls next.
void PlayerController::Revive() {
  Time::SetScale(1);
  SoundManager::SoundPlayerShow();
  MainScene::Instance()->useRevival = false;
  Ship().aircraftIsStopMove = false;
  ClearEnemyBullets();
}

// A player who paid to go on comes back to a clear sky, not into the volley that ended the last life.
void PlayerController::ClearEnemyBullets() {
  static const Layer enemyBullets = Layer::Named("EnemyBullet");
  for (const Ref<Object>& shot : Bullet::Supply().Spawned()) {
    const std::vector<Ref<Collider>> parts = shot->GetComponentsInChildren<Collider>();
    // The layer may sit on a child, so one matching collider anywhere in the shot is enough to
    // release it.
    if (std::ranges::any_of(parts,
                            [](const Ref<Collider>& part) { return part->object->layer == enemyBullets; }))
      Bullet::ReleaseOn(shot);
  }
}

void PlayerController::LoseLife() {
  Aircraft& ship = Ship();
  EffectList::Play(&EffectList::playerDie, ship.object->Position());
  // After a revival the look is still hidden by Wreck, so it is shown again before it blinks.
  ship.look->object->SetActive(true);
  ship.look->SetBlinking(true);
  ship.GetComponent<Collider>()->SetEnabled(playerInitIns->IsLocal());
  PlayerStartShoot();
  for (const Ref<Wingman>& wingman : playerInitIns->Wingmen())
    wingman->Revenge();
  MainScene::Instance()->completeWithoutDying = false;

  // The bubble appears half a second into the recovery. Without an engine bonus it stays up for
  // 2.6 - 0.5 = 2.1 seconds, since RecoverFor hides it at the end.
  Delay(this, kBubbleDelay, [this] { Ship().shieldReloadObj->SetActive(true); }, TimeKind::Real);
  const Ref<EngineItem> engines = playerInitIns->engineItem;
  RecoverFor(kRecoverySeconds + (engines ? engines->timeBonusActiveShield : 0));
}

void PlayerController::RecoverFor(float seconds) {
  Ship().aircraftIsReloading = true;
  const auto recovered = [this] {
    Ship().aircraftIsReloading = false;
    Ship().look->SetBlinking(false);
    Ship().shieldReloadObj->SetActive(false);
  };
  // A newer recovery replaces the running one. Otherwise a second call 2 seconds after the first
  // would be cut short by the old timer 0.6 seconds later.
  recovery.Dispose();
  recovery = Delay(this, seconds, recovered, TimeKind::Real);
}

void PlayerController::LoseLastLife() {
  if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance())
    level->OnGameStateChange.Raise(GameStateType::GameOver);
  Aircraft& ship = Ship();
  // A recovery still running would clear aircraftIsReloading on a ship that is already lost.
  recovery.Dispose();
  ship.aircraftIsReloading = ship.aircraftIsStopMove = true;
  ship.GetComponent<Collider>()->SetEnabled(false);
  Wreck();
  // In 2v2 the clock is not slowed to half for the game over; the ship's own time-scale skill is
  // ended instead.
  if (IsMode(Mode::PVP2vs2)) {
    ship.StopTimeScaleSkill();
  } else {
    Time::SetScale(kGameOverTimeScale);
  }
}

void PlayerController::Wreck() {
  PlayerStopShoot();
  Ship().look->object->SetActive(false);
  Ship().shieldReloadObj->SetActive(false);
  EffectList::Play(&EffectList::playerDieAllLife, Ship().object->Position());
}

// Takes the partner's remaining lives as reported and changes no count. Above 0 it just plays the
// effect; at 0 the copy is wrecked and its whole object is hidden a second later.
void PlayerController::PlayerCoopDie(int life) {
  if (life > 0) {
    EffectList::Play(&EffectList::playerDie, Ship().object->Position());
    return;
  }
  Wreck();
  Delay(this, kPartnerLeavesDelay, [this] { object->SetActive(false); }, TimeKind::Real);
}

void PlayerController::OnCreated() {
  playerInitIns = GetComponent<PlayerInit>();
  OnChangeSpeedSensitivity();
}

void PlayerController::OnEnabled() {
  Messages::Subscribe(this, "OnChangeSensitivity", [this] { OnChangeSpeedSensitivity(); });
}

void PlayerController::OnFrame() {
  // PlayerInit builds the aircraft in its OnStarted, so frames before that have nothing to move.
  if (!playerInitIns->aircraft) return;
  if (playerInitIns->IsLocal()) {
    PlayerCampaignMove();
    RepeatStillPosition();
  } else if (coopPosition) {
    PlaceShip(follow.Step(Ship().object->Position2D(), *coopPosition));
  }
}

void PlayerController::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PlayerController::OnChangeSpeedSensitivity() {
  // A saved speed of 0 gives 1, and 0.5 gives 1 + 0.5 * 1.38 = 1.69.
  speedSensitivity = 1 + CacheGame::GetSpeedPlayer() * kSensitivityRange;
}

void PlayerController::PlayerCampaignMove() {
  if (MainScene::Instance()->gameStopping || Ship().aircraftIsStopMove || Input::Touches().empty()) {
    // Forgetting the finger makes the next touch a new one, which sets lastMousePos afresh. The
    // ship then does not jump by the way the finger made during a pause or an entry.
    currentTouchId.reset();
    return;
  }
  const std::optional<Touch> steering = currentTouchId ? Input::FindTouch(*currentTouchId) : std::nullopt;
  const Touch touch = steering.value_or(Input::Touches().front());
  // A finger that takes over moves the ship only from where it came down.
  if (steering) {
    RelativeMove(ToWorldUnits(touch.position));
  } else {
    lastMousePos = ToWorldUnits(touch.position);
  }
  currentTouchId = touch.IsLifted() ? std::nullopt : std::optional(touch.fingerId);
}

void PlayerController::RelativeMove(Vec2 finger) {
  const float step = playerSpeed * Time::kRealDelta;
  const Vec2 wanted = (finger - lastMousePos) * speedSensitivity;
  // With lerpMove a step of 0.5 covers a quarter of the wanted way in this frame, and from 2.5 up
  // the share is 1. At sensitivity 1, a finger 1 unit ahead thus moves the ship 0.25 and leaves
  // 0.75 for later frames. Without lerpMove the ship goes at most step units towards the goal.
  const float share = step * 0.4f < 1 ? step / 2 : 1;
  const Vec2 made = lerpMove ? wanted * share : Vec2(MoveTowards(Vec3(0), Vec3(wanted, 0), step));
  // At the lowest sensitivity the ship catches up with the finger; above it, what is left over is dropped.
  lastMousePos = speedSensitivity > 1.001f ? finger : lastMousePos + made;
  PlaceShip(Ship().object->Position2D() + made);
  if (Online::Picks().typePVP == kMatchType2v2) SendPosition();
}

void PlayerController::SendPosition() {
  ConnectManager::SendData(ConnectManager::Packet::Position, Ship().object->Position());
  // Besides restarting the interval, the first 0 gives the optional a value, and that is what
  // switches RepeatStillPosition on.
  sinceMoveSent = 0;
}

// The teammate's copy stays where the last move that reached it put it; a still ship says again where it is,
// from its first move until the match ends.
void PlayerController::RepeatStillPosition() {
  if (!sinceMoveSent || MainScene::Instance()->gameStopping) return;
  *sinceMoveSent += Time::kRealDelta;
  if (*sinceMoveSent >= CoopPackets::kRepeatMoveSeconds) SendPosition();
}

// Steered and reported positions both pass through here, so a partner's position beyond the edges
// is clamped to this device's area too.
void PlayerController::PlaceShip(Vec2 position) {
  const Rect area = FlyingArea();
  Ship().object->SetPosition2D(glm::clamp(position, area.min, area.max));
}

void PlayerController::Describe(Schema<PlayerController>& s) {
  s.Base<Component>().Fields(FIELD(playerSpeed), FIELD(lerpMove));
  s.Operations(OP(PlayerStartShoot), OP(PlayerStopShoot), OP(PlayerDie));
}
REGISTER_COMPONENT(PlayerController);

}  // namespace korvane
