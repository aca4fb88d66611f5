// The Deathstalker. Its sting aims at the ship, its whiskers and its back spray, and its claws lob shells
// that split. In its second form the sting and the back fire more.
#include "engine/base/random.h"
#include "engine/base/run_wide.h"
#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/bullet_with_guns.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr int kSplitPatterns = 2;

}  // namespace

struct Boss9Collision : BossCollision {
  Boss9Collision() : BossCollision({.changesForm = true}) {}
};
REGISTER_COMPONENT(Boss9Collision);

// The sting.
struct Boss9TargetGun : BossGun {
  Boss9TargetGun() : BossGun({.windUp = 1.36f, .effectDelay = 1}) {}
};
REGISTER_COMPONENT(Boss9TargetGun);

// The whiskers.
struct Boss9MainWeanponRau : BossGun {
  Boss9MainWeanponRau() : BossGun({.windUp = 2, .stopDelay = 0.3f, .effectDelay = 0.3f}) {}
};
REGISTER_COMPONENT(Boss9MainWeanponRau);

struct Boss9MainWeanponCenter : BossGun {};
REGISTER_COMPONENT(Boss9MainWeanponCenter);

// The claws.
struct Boss9MainWeanponLeftRight : BossGun {
  Boss9MainWeanponLeftRight() : BossGun({.windUp = 0.6f, .idleDelay = 0.6f}) {}

  void ShootMainWeaponStep2() override {
    tyleShootRandomInBullet = Random::Range(1, kSplitPatterns + 1);
    BossGun::ShootMainWeaponStep2();
  }

  // The pattern, counted from 1, into which the latest volley's shells split.
  static inline int tyleShootRandomInBullet = 0;
};
RUN_WIDE(Boss9MainWeanponLeftRight::tyleShootRandomInBullet);
REGISTER_COMPONENT(Boss9MainWeanponLeftRight);

// It is gone as it splits, so each of its guns must fire everything at once.
class Boss9BulletX2 : public BulletWithGuns {
 public:
  static void Describe(Schema<Boss9BulletX2>& s) { s.Base<BulletWithGuns>().Fields(FIELD(timeDelayShoot)); }

 private:
  Routine Hatch() override {
    co_await Seconds(timeDelayShoot);
    const int pattern = Boss9MainWeanponLeftRight::tyleShootRandomInBullet;
    if (pattern >= 1 && pattern <= std::ssize(gun)) gun[pattern - 1]->StartShotRoutine();
    ReleaseBullet();
  }

  float timeDelayShoot = 1;
};
REGISTER_COMPONENT(Boss9BulletX2);

class Boss9Action : public BossAction {
 public:
  void ShootTargetDuoi(int timeDelay) { StartWeapon("Sting", timeDelay, boss9TargetGun); }
  void ShootRau(int timeDelay) { StartWeapon("Whiskers", timeDelay, boss9MainWeanponRau); }
  void ShootMainWeanponCenter(int timeDelay) { StartWeapon("Center", timeDelay, boss9MainWeanponCenter); }
  void ShootMainWeanponLeftRight(int timeDelay) {
    StartWeapon("Claws", timeDelay, boss9MainWeanponLeftRight);
  }

  static void Describe(Schema<Boss9Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss9TargetGun).Required(), FIELD(boss9MainWeanponCenter).Required(),
                                FIELD(boss9MainWeanponLeftRight).Required(),
                                FIELD(boss9MainWeanponRau).Required());
    s.Operations(OP(ShootTargetDuoi), OP(ShootRau), OP(ShootMainWeanponCenter),
                 OP(ShootMainWeanponLeftRight));
  }

 private:
  Ref<Boss9TargetGun> boss9TargetGun;
  Ref<Boss9MainWeanponCenter> boss9MainWeanponCenter;
  Ref<Boss9MainWeanponLeftRight> boss9MainWeanponLeftRight;
  Ref<Boss9MainWeanponRau> boss9MainWeanponRau;
};
REGISTER_COMPONENT(Boss9Action);

}  // namespace korvane
