// NhenCua, the spider of the clan war: a centre gun, two side guns and two missile launchers that share their
// phase's guns, a shooter that rains shots from above the screen, and a sac that lays spider babies.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/bosses/weapons/missile_shots.h"
#include "game/enemies/shots/ubh_shot_ctrl.h"
#include "game/level/turns/free_turn.h"
#include "game/scene/main_scene.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kMissileLead = 0.5f;
constexpr float kMissileBurst = 0.5f;
constexpr float kRainCharge = 1.5f;
constexpr float kRainAfterWindDown = 2;
constexpr float kMostRainDelay = 0.75f;
constexpr float kBabiesLaid = 0.75f;
// The rain begins this far above the top of the screen.
constexpr Vec3 kAboveTheTop{0, 2, 0};

}  // namespace

// One homing missile each time that its gun fires it.
struct CtrMissileBossNhenClanWarControll : CtrlMissile {};
REGISTER_COMPONENT(CtrMissileBossNhenClanWarControll);

struct BossNhenClanWarMainWeapon : ClanWarBossGun {
  BossNhenClanWarMainWeapon() : ClanWarBossGun({.windUp = 1.1f, .burst = 2.5f}) {}
};
REGISTER_COMPONENT(BossNhenClanWarMainWeapon);

struct BossNhenClanWarMainWeaponLeftRight : ClanWarBossGun {
  BossNhenClanWarMainWeaponLeftRight() : ClanWarBossGun({.windUp = 0.15f, .burst = 2}) {}
};
REGISTER_COMPONENT(BossNhenClanWarMainWeaponLeftRight);

// It fires a moment after it opens, and shuts half a second later: its missiles come in short bursts.
class BossNhenCuaClanWarMissileLeftRight : public ClanWarBossGun {
 public:
  BossNhenCuaClanWarMissileLeftRight() : ClanWarBossGun({.windUp = 0.15f}) {}

  void ShootMissileWeaponStep1() { ShootMainWeaponStep1(); }
  void ShootMainWeaponStep2() override {
    SetTrigger(anim, "isAttack2");
    if (!object->IsActiveInScene()) return;
    Delay(this, kMissileLead, [this] {
      FireBulletData();
      Delay(this, kMissileBurst, [this] { ShootMainWeaponStep3(); });
    });
  }

  static void Describe(Schema<BossNhenCuaClanWarMissileLeftRight>& s) {
    s.Base<ClanWarBossGun>();
    s.Operations(OP(ShootMissileWeaponStep1));
  }
};
REGISTER_COMPONENT(BossNhenCuaClanWarMissileLeftRight);

// Charges, fires its own gun, and after its wind-down lets a volley fall from above the screen, each of its
// patterns after a wait of its own.
class BossNhenCuaShootRandomBullet : public ClanWarBossGun {
 public:
  BossNhenCuaShootRandomBullet() : ClanWarBossGun({.windUp = 0.5f, .burst = 2, .idleDelay = 2.5f}) {}

  void ShootBulletRandomStep1() { ShootMainWeaponStep1(); }
  void ShootMainWeaponStep2() override {
    SetTrigger(anim, "isAttack2");
    if (effect) effect->Play();
    Delay(this, kRainCharge, [this] {
      if (gun) gun->StartShotRoutine();
    });
    Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
  }
  void ShootMainWeaponStep3() override {
    SetTrigger(anim, "isAttack3");
    Delay(this, kRainAfterWindDown, [this] { ShootRandom(); });
    Delay(this, timing.idleDelay, [this] { ChangeAnim_Atk_To_Idle(); });
  }
  void StopShootMainWeapon() override {
    if (randomBullet) randomBullet->StopShotRoutine();
  }

  static void Describe(Schema<BossNhenCuaShootRandomBullet>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(gun), FIELD(randomBullet), FIELD(effect));
    s.Operations(OP(ShootBulletRandomStep1));
  }

 private:
  void ShootRandom() {
    if (!randomBullet || !object->IsActiveInScene()) return;
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->posAnchorTop)
      randomBullet->object->SetPosition(scene->posAnchorTop->Position() + kAboveTheTop);
    for (UbhShotCtrl::ShotInfo& entry : randomBullet->m_shotList)
      entry.m_afterDelay = Random::Range(0.f, kMostRainDelay);
    randomBullet->StartShotRoutine();
  }

  Ref<UbhShotCtrl> gun;
  Ref<UbhShotCtrl> randomBullet;
  Ref<ParticleSystem> effect;
};
REGISTER_COMPONENT(BossNhenCuaShootRandomBullet);

// Lays the level's spider babies at its sac.
class BossNhenClanWarSpawnSpiderBaby : public ClanWarBossGun {
 public:
  BossNhenClanWarSpawnSpiderBaby()
      : ClanWarBossGun({.windUp = 0.5f, .burst = kBabiesLaid, .idleDelay = 0.5f}) {}

  void ShootMainWeaponStep2() override {
    SetTrigger(anim, "isAttack2");
    if (const Ref<FreeWaveOrlenda> turns = FreeWaveOrlenda::Instance())
      turns->StartTurn("BabySpiderBoss4", tranSpawnBaby);
    Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
  }
  void StopShootMainWeapon() override {}

  static void Describe(Schema<BossNhenClanWarSpawnSpiderBaby>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(tranSpawnBaby).Required());
  }

 private:
  Ref<Object> tranSpawnBaby;
};
REGISTER_COMPONENT(BossNhenClanWarSpawnSpiderBaby);

class BossNhenCuaClanWarAction : public ClanWarBossAction {
 public:
  void ShootMainWeaponCenter() { Attack("ShootMainWeaponCenter", bossMainWeanponCenter); }
  void ShootMainWeaponLeftRight() {
    Attack("ShootMainWeaponLeftRight", bossMainWeanponLeft, bossMainWeanponRight);
  }
  void SpawnBabyEnemy() {
    Log::Debug("SpawnBaby");
    Attack("SpawnBabyEnemy", bossSpawnSpiderBaby);
  }
  void ShootRandomBullet() { Attack("ShootRandomBullet", bossNhenCuaShootRandom); }
  void ShootMissile() {
    if (object->IsActiveInScene()) Attack("ShootMissile", bossNhenCuaMissileLeft, bossNhenCuaMissileRight);
  }
  // Its own: the routines stop, and the bar stays.
  void OnDisabled() override { StopAllRoutines(); }

  static void Describe(Schema<BossNhenCuaClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossMainWeanponCenter), FIELD(bossMainWeanponLeft),
                                       FIELD(bossMainWeanponRight), FIELD(bossNhenCuaMissileLeft),
                                       FIELD(bossNhenCuaMissileRight), FIELD(bossNhenCuaShootRandom),
                                       FIELD(bossSpawnSpiderBaby), FIELD(animBossHead));
    s.Operations(OP(ShootMainWeaponCenter), OP(ShootMainWeaponLeftRight), OP(SpawnBabyEnemy),
                 OP(ShootRandomBullet), OP(ShootMissile));
  }

 private:
  Ref<ClanWarBossGun> bossMainWeanponCenter, bossMainWeanponLeft, bossMainWeanponRight,
      bossNhenCuaMissileLeft, bossNhenCuaMissileRight, bossNhenCuaShootRandom, bossSpawnSpiderBaby;
  Ref<Object> animBossHead;
};
REGISTER_COMPONENT(BossNhenCuaClanWarAction);

struct BossNhenCuaClanWarCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossNhenCuaClanWarCollision);

}  // namespace korvane
