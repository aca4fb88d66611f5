/*
 * Runs the attack loops of an enemy with a normal and a crazy gun. Each round of a loop sets
 * isCrazy and calls BeginAttack, which unless overridden poses, waits for the wind-up and calls
 * Strike. Strike reads isCrazy only then, to choose the gun. Different kinds of loop may run side
 * by side and share that flag.
 */
#include "game/enemies/crazy/crazy_enemy.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kWindUpSeconds = 0.8f;

}  // namespace

void CrazyEnemy::ChangeAnimAtk_To_Idle() {
  SetTrigger("isIdle");
  ResumePath();
}

void CrazyEnemy::OnEnabled() {
  isCrazy = false;
  // Lets each kind of loop be started again in the next life.
  startedLoops.clear();
}

void CrazyEnemy::BeginAttack() {
  SetTrigger("isAttack1");
  Delay(this, kWindUpSeconds, [this] { Strike(); });
}

void CrazyEnemy::Strike() {
  SetTrigger("isAttack2");
  StartGun(isCrazy);
}

bool CrazyEnemy::StartGun(bool crazy) {
  const size_t gun = crazy ? 1 : 0;
  if (gun >= enemy->gunCtrlList.size()) return false;
  enemy->gunCtrlList[gun]->StartShotRoutine();
  return true;
}

void CrazyEnemy::PauseAndShootCrazyLoop(float timeDelay) {
  Log::Error("Shoot Crazy Loop");
  StartLoop(Loop::Crazy, timeDelay);
}

void CrazyEnemy::StartLoop(Loop loop, float timeDelay) {
  if (startedLoops.insert(loop).second) StartRoutine(Repeat(loop, timeDelay));
}

Routine CrazyEnemy::Repeat(Loop loop, float timeDelay) {
  for (bool isLater = false; !enemy->fxDie; isLater = true) {
    if (isLater && tellsEachAttack) Log::Error("{}", loop == Loop::Crazy ? "Shoot Crazy Loop" : "Shoot Loop");
    if (loop != Loop::Moving) PausePath();
    isCrazy = loop == Loop::Crazy;
    BeginAttack();
    // Waits at least one interval, then further whole ones while the enemy is off the screen. With
    // a delay of 2, an enemy back after 3 seconds attacks at 4.
    do {
      co_await Seconds(timeDelay);
    } while (!enemy->enemyInScreen);
  }
}

void CrazyEnemy::Describe(Schema<CrazyEnemy>& s) {
  s.Base<EnemyAbility>();
  s.Operations(OP(PauseAndShootLoop), OP(PauseAndShootCrazyLoop), OP(ShootLoop), OP(ChangeAnimAtk_To_Idle));
}

}  // namespace korvane
