// The Juggernaut. It fires from its back and from two cannons, and grinds out boulders that stop the player's
// shots. It fights the same way from first to last.
#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"

namespace korvane {

struct Boss7Collision : BossCollision {
  Boss7Collision() : BossCollision({.changesForm = true}) {}
};
REGISTER_COMPONENT(Boss7Collision);

struct Boss7MainWeanponCenter : BossGun {};
REGISTER_COMPONENT(Boss7MainWeanponCenter);

struct Boss7MainWeanponLeftRight : BossGun {};
REGISTER_COMPONENT(Boss7MainWeanponLeftRight);

struct Boss7MainWeanponHead : BossGun {
  Boss7MainWeanponHead() : BossGun({.windUp = 2, .burst = 2}) {}
};
REGISTER_COMPONENT(Boss7MainWeanponHead);

// Nothing here reads bossDamged or overrides OnFormChanged, so the attacks stay the same although
// the collision is set to change form.
class Boss7Action : public BossAction {
 public:
  // The name is the attack's key in startedAttacks. While the boss stays enabled, a second call
  // with the same name is ignored, even with another delay.
  void ShootMainWeaponCenter(int timeDelay) { StartWeapon("Center", timeDelay, boss7MainWeanponCenter); }
  void ShootMainWeaponHead(int timeDelay) { StartWeapon("Head", timeDelay, boss7MainWeanponHead); }

  // Each side has its own name; with one name for both, the second StartWeapon would be dropped
  // and the right cannon would stay silent.
  void ShootMainWeaponLeftRight(int timeDelay2Shoot) {
    StartWeapon("Left", timeDelay2Shoot, boss7MainWeanponLeft);
    StartWeapon("Right", timeDelay2Shoot, boss7MainWeanponRight);
  }

  static void Describe(Schema<Boss7Action>& s) {
    // StartWeapon's callback uses the gun without a null check, so all four have to be set in the
    // content.
    s.Base<BossAction>().Fields(
        FIELD(boss7MainWeanponCenter).Required(), FIELD(boss7MainWeanponLeft).Required(),
        FIELD(boss7MainWeanponRight).Required(), FIELD(boss7MainWeanponHead).Required());
    s.Operations(OP(ShootMainWeaponCenter), OP(ShootMainWeaponLeftRight), OP(ShootMainWeaponHead));
  }

 private:
  Ref<Boss7MainWeanponCenter> boss7MainWeanponCenter;
  Ref<Boss7MainWeanponLeftRight> boss7MainWeanponLeft;
  Ref<Boss7MainWeanponLeftRight> boss7MainWeanponRight;
  Ref<Boss7MainWeanponHead> boss7MainWeanponHead;
};
REGISTER_COMPONENT(Boss7Action);

}  // namespace korvane
