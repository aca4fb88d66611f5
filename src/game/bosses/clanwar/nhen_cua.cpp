// NhenCua, the spider of the clan war: a centre gun, two side guns and two missile launchers that share their
// phase's guns, a shooter that rains shots from above the screen, and a sac that lays spider babies.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/bosses/weapons/missile_shots.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"
#include "game/level/turns/free_turn.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kMissileLead = 0.5f;
constexpr float kMissileBurst = 0.5f;
constexpr float kRainCharge = 1.5f;
constexpr float kRainAfterWindDown = 2;
constexpr float kMostRainDelay = 0.75f;
constexpr float kBabiesLaid = 0.75f;
constexpr float kBabyCharge = 0.75f;
constexpr float kSilkShortest = 0.5f;
constexpr float kSilkLongest = 0.8f;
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

// A spider baby: each hit takes the same share of its hit points, whatever the shot's power. Its path starts
// its shooting: it charges and fires all its guns at once and then every timeDelay seconds for as long as it
// lives. A second call in the same life adds one volley, not a second loop.
class EnemyNhenConClanWarCollision : public EnemyCollision {
 public:
  void ShootLoop(float timeDelay) {
    Shoot();
    if (!std::exchange(isShootLoop, true) && object->IsActiveInScene())
      StartRoutine(StartShootLoop(timeDelay));
  }

  // In place of the base's: a spider baby is no mark for the ship's darting missiles, which then keep to the
  // boss whose damage the server counts, and it reports no hit to a partner nor hears the boss's answers.
  void OnEnabled() override { isShootLoop = false; }
  static void Describe(Schema<EnemyNhenConClanWarCollision>& s) {
    s.Base<EnemyCollision>().Fields(FIELD(damageHit), FIELD(effectShoot));
    s.Operations(OP(ShootLoop));
  }

 protected:
  void LoseHitPoints(int /*damage*/) override {
    enemyObj->currentHP -= static_cast<int>(int64_t{enemyObj->maxHP} * damageHit / 100);
    if (enemyObj->enemyHpBarIns) enemyObj->enemyHpBarIns->ChangeHPBar(enemyObj->currentHP, enemyObj->maxHP);
  }

 private:
  void Shoot() {
    if (!object->IsActiveInScene()) return;
    ShowEffect(effectShoot);
    Delay(this, kBabyCharge, [this] {
      HideEffect(effectShoot);
      for (const Ref<UbhShotCtrl>& gun : enemyObj->gunCtrlList)
        gun->StartShotRoutine();
    });
  }

  Routine StartShootLoop(float timeDelay) {
    while (true) {
      co_await Seconds(timeDelay);
      if (!object->IsActiveInScene()) {
        StopAllRoutines();
        co_return;
      }
      Shoot();
    }
  }

  // Percent of its hit points.
  int damageHit = 10;
  Ref<ParticleSystem> effectShoot;
  // Once in a life.
  bool isShootLoop = false;
};
REGISTER_COMPONENT(EnemyNhenConClanWarCollision);

// Silk that bursts a moment after it leaves the gun.
class BossNhenCuaBulletSilk : public Component {
 public:
  void OnEnabled() override {
    Delay(this, Random::Range(kSilkShortest, kSilkLongest), [this] {
      if (!GetComponent<Bullet>()) return;
      if (particleExplosive_Step1)
        Pool::Named("ExplosionPool").SpawnEffect(particleExplosive_Step1, object->Position());
      Bullet::ReleaseOn(object);
    });
  }
  static void Describe(Schema<BossNhenCuaBulletSilk>& s) {
    s.Base<Component>().Fields(FIELD(particleExplosive_Step1));
  }

 private:
  Template particleExplosive_Step1;
};
REGISTER_COMPONENT(BossNhenCuaBulletSilk);

// Takes over a bullet's flight: it steers towards the ship for timeFollow seconds, speeding up, and then
// flies straight on; without a ship it speeds up along its own direction until it goes. It starts once the
// bullet is launched.
class BossNhenCuaBulletMissileControll : public Component {
 public:
  void OnEnabled() override {
    bullet = GetComponent<Bullet>();
    StartRoutine(StartOnLaunch());
  }
  void OnDisabled() override {
    nearTarget = false;
    following = false;
  }
  void FindPlayer() {
    _currentVelocity = initialVelocity;
    m_target = {};
    playerTarget = Scenes::FindByTag("player");
    if (playerTarget) m_target = playerTarget;
    clock = 0;
    nearTarget = false;
    following = true;
    if (bullet) bullet->Halt();
  }
  void OnFrame() override {
    if (!following) return;
    const float dt = Time::Delta();
    clock += dt;
    if (!m_target) {
      Advance(dt);
    } else if (m_target->IsActiveInScene()) {
      diff = m_target->Position() - object->Position();
      // The bullet's own direction of travel is `direction`, not necessarily its x axis.
      const float wanted = (std::atan2(diff.y, diff.x) - std::atan2(direction.y, direction.x)) * 57.29578f;
      const float now = object->Angle();
      float turn = std::remainder(wanted - now, 360.f);
      object->SetAngle(now + turn * std::min(1.f, dt * speedRotation));
      Advance(dt);
    }
    // Without a ship it goes on as it is, speeding up, for as long as it lives.
    if (clock > timeFollow && !nearTarget && m_target) {
      nearTarget = true;
      // The steering is over: the bullet flies on by itself, straight, at the speed it has reached.
      following = false;
      if (bullet)
        bullet->Launch(_currentVelocity,
                       object->Angle() + std::atan2(direction.y, direction.x) * 57.29578f - 90);
    }
  }

  static void Describe(Schema<BossNhenCuaBulletMissileControll>& s) {
    s.Base<Component>().Fields(FIELD(timeFollow), FIELD(initialVelocity), FIELD(acceleration),
                               FIELD(speedRotation), FIELD(direction));
    s.Operations(OP(FindPlayer));
  }

 private:
  Routine StartOnLaunch() {
    co_await NextFrame();
    FindPlayer();
  }
  void Advance(float dt) {
    _currentVelocity += acceleration * dt;
    object->SetPosition(object->Position() + object->Rotation() * direction * (_currentVelocity * dt));
  }

  float timeFollow = 1;
  float initialVelocity = 2;
  float acceleration = 1;
  float speedRotation = 3;
  float _currentVelocity = 0;
  Ref<Object> playerTarget;
  Vec3 direction{1, 0, 0};
  Ref<Object> m_target;
  Vec3 diff{};
  bool nearTarget = false;
  bool following = false;
  float clock = 0;
  Ref<Bullet> bullet;
};
REGISTER_COMPONENT(BossNhenCuaBulletMissileControll);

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
  void ShootMainWeaponStep3() override {
    ClanWarBossGun::ShootMainWeaponStep3();
    Log::Error("ShootMissileWeaponStep3");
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

  void OnStarted() override {
    const Ref<MainScene> scene = MainScene::Instance();
    const Vec3 top = scene && scene->posAnchorTop ? scene->posAnchorTop->Position() : Vec3{};
    if (randomBulletPrefab)
      randomBullet =
          Instantiate(randomBulletPrefab, top + kAboveTheTop, kNoRotation)->GetComponent<UbhShotCtrl>();
  }
  void ShootBulletRandomStep1() { ShootMainWeaponStep1(); }
  void ShootBulletRandomStep3() { ShootMainWeaponStep3(); }
  void ShootMainWeaponStep2() override {
    SetTrigger(anim, "isAttack2");
    if (effect) effect->Play();
    Delay(this, kRainCharge, [this] {
      if (gun) gun->StartShotRoutine();
    });
    Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
  }
  // Its own wind-down leaves the aimed gun to end by itself, but puts the charge out as every weapon's does.
  void ShootMainWeaponStep3() override {
    SetTrigger(anim, "isAttack3");
    HideEffects(effectStep1Gun);
    Delay(this, kRainAfterWindDown, [this] { ShootRandom(); });
    Delay(this, timing.idleDelay, [this] { ChangeAnim_Atk_To_Idle(); });
  }
  void StopShootMainWeapon() override {
    if (randomBullet) randomBullet->StopShotRoutine();
  }

  static void Describe(Schema<BossNhenCuaShootRandomBullet>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(gun), FIELD(randomBulletPrefab).Required(), FIELD(effect));
    s.Operations(
        OP(ShootBulletRandomStep1), OP(ShootBulletRandomStep3),
        OP_AS("Change_Atk_To_Idle", [](BossNhenCuaShootRandomBullet& gun) { gun.ChangeAnim_Atk_To_Idle(); }));
  }

 private:
  void ShootRandom() {
    if (!randomBullet || !object->IsActiveInScene()) return;
    Log::Error("ShootRandom");
    for (UbhShotCtrl::ShotInfo& entry : randomBullet->m_shotList)
      entry.m_afterDelay = Random::Range(0.f, kMostRainDelay);
    randomBullet->StartShotRoutine();
  }

  Ref<UbhShotCtrl> gun;
  Template randomBulletPrefab;
  // Made once, above the top of the screen.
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
    Log::Error("SpawnBaby");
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
