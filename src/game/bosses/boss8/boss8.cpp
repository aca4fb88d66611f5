// The Kraken. It sweeps two beams to either side in turn, launches homing missiles, and throws blades that
// come back. In its second form the sweep is wider and the missiles come in pairs.
#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/sweeping_laser_gun.h"

namespace korvane {

struct Boss8Collision : BossCollision {
  Boss8Collision() : BossCollision({.changesForm = true}) {}
};
REGISTER_COMPONENT(Boss8Collision);

struct Boss8LaserGun : SweepingLaserGun {};
REGISTER_COMPONENT(Boss8LaserGun);

// Its CtrlMissileBoss8 ends the attack.
struct Boss8MissileGun : BossGun {
  Boss8MissileGun() : BossGun({.windUp = 0.5f, .idleDelay = 0.5f}) {}
};
REGISTER_COMPONENT(Boss8MissileGun);

struct Boss8BoomerangGun : BossGun {};
REGISTER_COMPONENT(Boss8BoomerangGun);

class Boss8Action : public BossAction {
 public:
  void ShootLaser(int timeDelay) {
    StartAttack("Laser", timeDelay, [this] { boss8LaserGun->ShootLaserStep1(); });
  }

  void ShootMissilleGun(int timeDelay) { StartWeapon("Missiles", timeDelay, boss8MissileGun); }
  void ShootBoomerangGun(int timeDelay) { StartWeapon("Boomerangs", timeDelay, boss8BoomerangGun); }

  void OnDefeated() override {
    StopAllRoutines();
    boss8LaserGun->StopShootLaserWhenDie();
  }

  static void Describe(Schema<Boss8Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss8LaserGun).Required(), FIELD(boss8MissileGun).Required(),
                                FIELD(boss8BoomerangGun).Required());
    s.Operations(OP(ShootLaser), OP(ShootMissilleGun), OP(ShootBoomerangGun));
  }

 private:
  Ref<Boss8LaserGun> boss8LaserGun;
  Ref<Boss8MissileGun> boss8MissileGun;
  Ref<Boss8BoomerangGun> boss8BoomerangGun;
};
REGISTER_COMPONENT(Boss8Action);

}  // namespace korvane
