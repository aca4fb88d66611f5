/*
 * Runs a ship's skill as two halves that Use sets going together: a defence chosen by the ship's
 * row, and a weapon if the ship is armed. The slow-down is a routine that changes the game's time
 * scale and the player's clock as a pair, and isSlowing records that there is something to undo.
 * The shield needs no routine, just a delayed call that lowers it. StopSlowDown ends the first
 * from outside and leaves the shield alone.
 */
#include "game/fight/ships/ship_skill.h"

#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"
#include "engine/time/local_clock.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/ship_rows.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {

int NumberBulletBonusTime(int bullets, float seconds, float timeBonus, int numberWay) {
  // For 20 bullets in 4 seconds, 1 second more and volleys of 3, the rate asks for 25 bullets, or
  // 8.33 volleys; rounded up, that is 9 volleys and 27 bullets. Neither seconds nor numberWay may
  // be 0.
  return numberWay * CeilToInt((seconds + timeBonus) * bullets / seconds / numberWay);
}

Aircraft& ShipSkill::Ship() const {
  return *object->GetComponentInParent<Aircraft>();
}

void ShipSkill::Use() {
  const Aircraft& ship = Ship();
  slowDown.Stop();
  switch (ShipRow::Of(ship.aircraftType).defence) {
    case SkillDefence::SlowDown:
      slowDown = StartRoutine(UseSkillEMP(ship.SkillDuration()));
      break;
    case SkillDefence::FixedSlowDown:
      slowDown = StartRoutine(UseSkillEMP(ship.UsingSkillTime()));
      break;
    case SkillDefence::Shield:
      UseSkillShield(ship.SkillDuration());
      break;
    case SkillDefence::None:
      break;
  }
  if (!ship.IsUnarmed()) ShootActiveSkill();
}

// The player's clock runs as much faster as the game runs slower, so only the enemy is held back.
Routine ShipSkill::UseSkillEMP(float seconds) {
  isSlowing = true;
  ShowDefence(true);
  Time::SetScale(valueEmpSlow);
  Clocks::SetScale(MainScene::clockPlayer, 1 / valueEmpSlow);

  const double end = Time::Now(TimeKind::Real) + seconds - Time::kTolerance;
  for (bool wasPaused = false; Time::Now(TimeKind::Real) < end; co_await NextFrame()) {
    const float scale = Time::Scale();
    // Leaving a pause sets the time scale to 1. Anything else that does, as the teammate's ship's stop after
    // each use in a 2v2 match, has ended the slow-down.
    if (scale == 1 && scale != valueEmpSlow && !IsLevelFinished()) {
      // The first frame after a pause finds wasPaused set and slows the game again. A scale of 1
      // without a pause before it means that other code took over, so the time scale is left as it
      // is.
      if (!wasPaused) {
        EndSlowDown(/*restoreTime=*/false);
        co_return;
      }
      Time::SetScale(valueEmpSlow);
    }
    wasPaused = scale == 0;
  }
  EndSlowDown(!IsLevelFinished() || !Ship().playerInitScript->IsLocal());
}

void ShipSkill::StopSlowDown() {
  slowDown.Stop();
  EndSlowDown(!IsLevelFinished());
}

void ShipSkill::EndSlowDown(bool restoreTime) {
  // A shield shows the same object, so it is hidden here only if a slow-down was running.
  if (std::exchange(isSlowing, false)) ShowDefence(false);
  const bool isPaused = Time::Scale() == 0;
  // A paused game stays at 0; writing 1 would set it going again.
  if (restoreTime && !isPaused) Time::SetScale(1);
  Clocks::SetScale(MainScene::clockPlayer, 1);
}

void ShipSkill::UseSkillShield(float seconds) {
  const auto raise = [this](bool isUp) {
    Ship().SetActiveShield(ShieldSource::ShipSkill, isUp);
    ShowDefence(isUp);
  };
  raise(true);
  // A second use drops the first one's pending end, which would otherwise lower the renewed shield
  // too early.
  shieldEnd.Dispose();
  shieldEnd = Delay(this, seconds, [=] { raise(false); }, TimeKind::Real);
}

void ShipSkill::ShowDefence(bool isShown) {
  if (shieldActiveSkill) shieldActiveSkill->SetActive(isShown);
}

void ShipSkill::WindUp(float seconds) {
  fxBeforeShootActiveSkill->SetActive(true);
  Delay(this, seconds, [this] { fxBeforeShootActiveSkill->SetActive(false); }, TimeKind::Real);
}

void ShipSkill::ShootActiveSkill() {
  const Aircraft& ship = Ship();
  if (const int ways = ShipRow::Of(ship.aircraftType).skillWays) {
    ShotPattern& shot = *activeSkillUbhShotCtrl->m_shotList.at(0).m_shotObj;
    // Kept from the first use, so that later ones lengthen the original count and not an already
    // lengthened one.
    if (numberBulletOrigi == 0) numberBulletOrigi = shot.m_bulletNum;
    shot.m_bulletNum =
        NumberBulletBonusTime(numberBulletOrigi, ship.UsingSkillTime(), ship.SkillTimeBonus(), ways);
  }
  WindUp(timeHideFxShootActiveSkill);
  Delay(
      this, timeHideFxShootActiveSkill, [this] { activeSkillUbhShotCtrl->StartShotRoutine(); },
      TimeKind::Real);
}

// A backup ship must not inherit the fast clock of the one that it replaces.
void ShipSkill::OnDisabled() {
  if (std::exchange(isSlowing, false)) Clocks::SetScale(MainScene::clockPlayer, 1);
}

void ShipSkill::Describe(Schema<ShipSkill>& s) {
  s.Base<Component>().Fields(FIELD(valueEmpSlow), FIELD(shieldActiveSkill),
                             FIELD(fxBeforeShootActiveSkill).Required(), FIELD(timeHideFxShootActiveSkill),
                             FIELD(activeSkillUbhShotCtrl));
  s.Check([](ShipSkill& skill) {
    if (skill.valueEmpSlow <= 0) throw std::invalid_argument("valueEmpSlow must be above 0");
  });
}
REGISTER_COMPONENT(ShipSkill);

}  // namespace korvane
