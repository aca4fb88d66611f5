/*
 * Runs the survival hole and its rings. After a delay a routine arms the collider and shows the
 * rings one by one; from then on a ring keeps itself going, as DeActive either restarts its tweens
 * or hides it. Hole and rings must agree on the interval, so GetTimeBetweenCircle writes it to
 * both. A touching ship is swallowed by three tweens, and the end of the move takes its lives.
 */
#include "game/level/extra_modes/black_hole.h"

#include "core/save/hask_cache_game.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kFullTurn = 360;
constexpr float kShortestTurnSeconds = 2;
constexpr float kCloseDelay = 1.5f;
constexpr float kFallSeconds = 3;
constexpr float kShrinkSeconds = 3.5f;
constexpr float kFallenAngle = 350;
constexpr float kFallenScale = 0.3f;
constexpr int kAllLives = 9999;

// Runs when the fall ends, 3 seconds after the touch, so the level may have finished meanwhile and
// is checked again. The lives go before PlayerDie, so that the death is handled with the count
// already lowered.
void LoseShip() {
  if (IsLevelFinished()) return;
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  player->ChangeNumberLife(-kAllLives);
  player->playerControllerScript->PlayerDie(/*fromServer=*/false);
}

}  // namespace

void CircleScaleElementSurvivalMode::Describe(Schema<CircleScaleElementSurvivalMode>& s) {
  s.Base<Component>().Fields(FIELD(tweenScale).Required(), FIELD(tweenRotation).Required(),
                             FIELD(circleScale).Required());
  s.Operations(OP(DeActive));
}
REGISTER_COMPONENT(CircleScaleElementSurvivalMode);

// A cycle lasts two intervals, so a ring shown one interval after another starts halfway through
// the other's cycle: at 5.5 seconds the cycle is 11. The turn takes one interval but at least 2
// seconds, so at 1.5 it still takes 2.
void CircleScaleElementSurvivalMode::SetPace(float timeBetween) {
  tweenScale->duration = 2 * timeBetween;
  tweenRotation->duration = std::max(kShortestTurnSeconds, timeBetween);
}

void CircleScaleElementSurvivalMode::DeActive() {
  // The flag is cleared as it is read, so a ring shown again would cycle as before. The ring must
  // be hidden before the hole is asked to close, since the hole looks for active rings and would
  // still find this one.
  if (std::exchange(isDeActive, false)) {
    object->SetActive(false);
    return circleScale->DeActive();
  }
  tweenRotation->from = Random::Range(0, kFullTurn);
  tweenRotation->to = tweenRotation->from + kFullTurn;
  tweenRotation->Restart();
  tweenScale->Restart();
}

void CircleScaleSurvivalMode::Pace::Describe(Schema<Pace>& s) {
  s.Fields(FIELD(wave), FIELD(timeBetween));
}

void CircleScaleSurvivalMode::Describe(Schema<CircleScaleSurvivalMode>& s) {
  s.Base<Component>().Fields(FIELD(circleScaleElement).Required(), FIELD(paces), FIELD(timeBetween),
                             FIELD(timeDelayStart), FIELD(fx_BlacHold).Required(),
                             FIELD(capsuleCollider2D).Required());
  s.Operations(OP(EndCircleScale));
}
REGISTER_COMPONENT(CircleScaleSurvivalMode);

void CircleScaleSurvivalMode::EndCircleScale() {
  for (const auto& ring : circleScaleElement)
    ring->isDeActive = true;
}

void CircleScaleSurvivalMode::DeActive() {
  if (std::ranges::none_of(circleScaleElement, [](const auto& ring) { return ring->object->IsActiveSelf(); }))
    object->SetActive(false);
}

void CircleScaleSurvivalMode::OnStarted() {
  StartRoutine(StartScaleCircle());
  if (!IsMode(Mode::Extra)) return;
  LevelManager::OnNextWave.Add(this, [this](int endedWave) { OnNextWave(endedWave); });
  LevelManager::Current()->OnGameStateChange.Add(this, [this](GameStateType state) {
    if (state == GameStateType::GameOver || state == GameStateType::Victory)
      Delay(this, kCloseDelay, [this] { object->SetActive(false); });
  });
}

void CircleScaleSurvivalMode::OnDestroyed() {
  // OnNextWave is a static event that outlives this object, so the handler that captures it has to
  // come off here.
  LevelManager::OnNextWave.Remove(this);
}

void CircleScaleSurvivalMode::OnTriggerEnter(Collider& other) {
  if (!other.HasTag(Tags::kPlayer) || IsLevelFinished()) return;
  if (const Ref<Aircraft> ship = other.GetComponent<Aircraft>()) Swallow(*ship);
}

Routine CircleScaleSurvivalMode::StartScaleCircle() {
  co_await Seconds(timeDelayStart);
  capsuleCollider2D->SetEnabled(true);
  fx_BlacHold->object->SetActive(true);
  // Hands the starting interval to the rings before the first is shown. The wait below reads the
  // member on each pass, so a pace taken up meanwhile already spaces the next ring.
  GetTimeBetweenCircle(timeBetween);
  for (const auto& ring : circleScaleElement) {
    ring->object->SetActive(true);
    co_await Seconds(timeBetween);
  }
}

void CircleScaleSurvivalMode::GetTimeBetweenCircle(float seconds) {
  timeBetween = seconds;
  for (const auto& ring : circleScaleElement)
    ring->SetPace(seconds);
}

// A pace is taken up one wave early, so that the rings have it by its own wave. The wave's number goes to the
// debug log as an error line, which a log kept to errors, as a player's report is, still holds.
void CircleScaleSurvivalMode::OnNextWave(int endedWave) {
  if (HaskCacheGame::GetTypeNewModeExtraForHask() != Mode_Extra::Survive) return;
  numberWave = endedWave + 1;
  Log::Error("{}", numberWave);
  // With endedWave 4, numberWave is 5 and the pace for wave 6 is applied. A wave without a pace
  // keeps the interval last set.
  for (const Pace& pace : paces) {
    if (pace.wave == numberWave + 1) GetTimeBetweenCircle(pace.timeBetween);
  }
}

void CircleScaleSurvivalMode::Swallow(Aircraft& ship) {
  // Comes first, so that a second touch cannot start another fall.
  capsuleCollider2D->SetEnabled(false);
  ship.aircraftIsStopMove = ship.aircraftIsReloading = true;
  Tweens::RotateLocal(ship.object, kFallenAngle, kShrinkSeconds).SetRelative();
  Tweens::Scale(ship.object, Vec3{kFallenScale}, kShrinkSeconds);
  Tweens::Move(ship.object, object->Position(), kFallSeconds).OnComplete(this, LoseShip);
}

}  // namespace korvane
