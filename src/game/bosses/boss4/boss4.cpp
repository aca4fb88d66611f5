// The Broodmother. She spits silk that opens into webs, fires from her forelegs, and lets her young loose.
// With a third of her hit points left she spits twice as much.
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/enemies/shots/basic_shots.h"
#include "game/level/turns/free_turn.h"

namespace korvane {
namespace {

constexpr int kStrandsInFirstForm = 2;
constexpr int kStrandsInSecondForm = 4;

}  // namespace

struct Boss4Collision : BossCollision {
  Boss4Collision() : BossCollision({.changesForm = true, .hitLine = "boss 4 TakeDamage"}) {}
};
REGISTER_COMPONENT(Boss4Collision);

struct Boss4MainWeanponLeftRight : BossGun {};
REGISTER_COMPONENT(Boss4MainWeanponLeftRight);

class Boss4MainWeanponCenter : public RestartingGun {
 public:
  Boss4MainWeanponCenter() : RestartingGun({.windUp = 1.1f}) {}

  // Copies the strand count for the boss's present form into the shot: 2 while bossDamged is
  // false, 4 once it is true. The shot keeps that number until the next call, so this must run
  // again after bossDamged changes.
  void SetNumBullet() {
    ubhNwayShot->m_bulletNum = Boss()->bossDamged ? kStrandsInSecondForm : kStrandsInFirstForm;
  }

  static void Describe(Schema<Boss4MainWeanponCenter>& s) {
    s.Base<BossGun>().Fields(FIELD(ubhNwayShot).Required());
    s.Operations(OP(SetNumBullet));
  }

 private:
  Ref<UbhNwayShot> ubhNwayShot;
};
REGISTER_COMPONENT(Boss4MainWeanponCenter);

class Boss4SpawnSpiderBaby : public BossGun {
 public:
  // The gun's usual step comes first. The young are let loose only if a FreeWaveOrlenda exists and
  // bossFx is not set; otherwise the volley passes without them.
  void ShootMainWeaponStep2() override {
    BossGun::ShootMainWeaponStep2();
    const Ref<FreeWaveOrlenda> freeTurns = FreeWaveOrlenda::Instance();
    if (freeTurns && !Boss()->bossFx) freeTurns->StartTurn("BabySpiderBoss4", tranSpawnBaby);
  }

  static void Describe(Schema<Boss4SpawnSpiderBaby>& s) {
    s.Base<BossGun>().Fields(FIELD(tranSpawnBaby).Required());
  }

 private:
  Ref<Object> tranSpawnBaby;
};
REGISTER_COMPONENT(Boss4SpawnSpiderBaby);

class Boss4Action : public BossAction {
 public:
  void ShootMainWeaponCenter(int timeDelay) { StartWeapon("Center", timeDelay, boss4MainWeanponCenter); }

  // The two sides need different names. StartAttack ignores a name it already holds, so under a
  // shared one the right gun would never start.
  void ShootMainWeaponLeftRight(int timeDelay2Shoot) {
    StartWeapon("Left", timeDelay2Shoot, boss4MainWeanponLeft);
    StartWeapon("Right", timeDelay2Shoot, boss4MainWeanponRight);
  }

  // Goes straight to RepeatAttack without a name, so startedAttacks does not hold back a second
  // call as it does for the guns above.
  void SpawnBabyEnemy(int timeDelaySpawn) {
    RepeatAttack(timeDelaySpawn, [this] { boss4SpawnSpiderBaby->ShootMainWeaponStep1(); });
  }

  // The base must go first, because it clears bossDamged. In the other order a boss that died in
  // its second form would begin its next life with 4 strands.
  void Restart() override {
    BossAction::Restart();
    boss4MainWeanponCenter->SetNumBullet();
  }

  // SetNumBullet reads bossDamged, so the flag has to be set by the time this runs for the count
  // to rise to 4.
  void OnFormChanged() override {
    boss4MainWeanponCenter->SetNumBullet();
    animBoss4Head->SetTrigger("isForm2");
  }

  static void Describe(Schema<Boss4Action>& s) {
    // The attacks use these references without a null check, hence Required on all five.
    s.Base<BossAction>().Fields(FIELD(animBoss4Head).Required(), FIELD(boss4MainWeanponCenter).Required(),
                                FIELD(boss4MainWeanponLeft).Required(),
                                FIELD(boss4MainWeanponRight).Required(),
                                FIELD(boss4SpawnSpiderBaby).Required());
    s.Operations(OP(ShootMainWeaponCenter), OP(ShootMainWeaponLeftRight), OP(SpawnBabyEnemy));
  }

 private:
  Ref<Animator> animBoss4Head;
  Ref<Boss4MainWeanponCenter> boss4MainWeanponCenter;
  Ref<Boss4MainWeanponLeftRight> boss4MainWeanponLeft;
  Ref<Boss4MainWeanponLeftRight> boss4MainWeanponRight;
  Ref<Boss4SpawnSpiderBaby> boss4SpawnSpiderBaby;
};
REGISTER_COMPONENT(Boss4Action);

}  // namespace korvane
