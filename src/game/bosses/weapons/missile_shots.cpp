/*
 * Fires homing missiles singly or in a timed salvo. CtrlMissile::Shot turns a bullet the way its
 * own object points and has it find a target; the salvo repeats that through FireMissile, which
 * subclasses can replace.
 */
#include "game/bosses/weapons/missile_shots.h"

#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/player/weapons/missiles.h"

namespace korvane {

void CtrlMissile::Shot() {
  const Ref<Bullet> missile = TakeBullet();
  // Without a bullet to take, this shot is skipped, but a salvo goes on counting.
  if (!missile) return;
  missile->object->SetRotation(object->Rotation());
  missile->GetComponent<MissileHommingCtrl>()->FindTarget();
}
REGISTER_COMPONENT(CtrlMissile);

void CtrlMissileBase::Shot() {
  StartRoutine(StartShoot());
}

// The first missile goes out whatever numMissile says, and no wait follows the last. Two missiles
// 0.2 seconds apart end the routine at 0.2.
Routine CtrlMissileBase::StartShoot() {
  FireMissile();
  for (int fired = 1; fired < numMissile; ++fired) {
    co_await Seconds(timeNextMissile);
    FireMissile();
  }
}

void CtrlMissileBase::Describe(Schema<CtrlMissileBase>& s) {
  s.Base<CtrlMissile>().Fields(FIELD(timeNextMissile), FIELD(numMissile));
}
REGISTER_COMPONENT(CtrlMissileBase);

// One missile, or two in the boss's second form; then the gun that it hangs on ends its attack.
class CtrlMissileBoss8 : public CtrlMissileBase {
 public:
  void Shot() override { StartRoutine(Salvo()); }

 private:
  Routine Salvo() {
    const Ref<BossGun> gun = object->GetComponentInParent<BossGun>();
    numMissile = gun->Boss()->bossDamged ? 2 : 1;
    // Awaited, so that step 3 does not begin before the last missile is out.
    co_await StartShoot();
    gun->ShootMainWeaponStep3();
  }
};
REGISTER_COMPONENT(CtrlMissileBoss8);

}  // namespace korvane
