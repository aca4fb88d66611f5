// ThienSu, the winged warden of the clan war: an aiming gun whose shots stop short and then dive, missiles
// that wind their launcher down after the last of each volley, boomerangs, a random volley that falls from
// above the screen with the shots of the current phase, a fan of arrows and a bank of beams that sweep from
// side to side.
#include "engine/animation/animator.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/bosses/weapons/missile_shots.h"
#include "game/bosses/weapons/sweeping_laser_gun.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/player/weapons/missiles.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kAimingWindUp = 0.2f;
constexpr float kMissileWindUp = 0.2f;
constexpr float kBackToIdle = 0.5f;
constexpr float kBoomerangWindUp = 0.2f;
constexpr float kRandomWindUp = 0.5f;
constexpr float kRandomVolleyAfter = 1.5f;
constexpr float kSweepCharge = 3;
constexpr float kArrowsStopAfter = 1.8f;
// The aiming shot stops half a unit below where it appeared, then dives.
constexpr Vec3 kAimingStop{0, -0.5f, 0};
constexpr float kAimingFirstLeg = 1.5f;
constexpr float kAimingSecondLeg = 1.75f;

// A timed step of a weapon: it is cancelled with the weapon's routines, and by its deactivation.
Routine After(float seconds, std::function<void()> step) {
  co_await Seconds(seconds);
  step();
}

}  // namespace

// Its step 3 is the clip's (or its burst's) to call; its stop does nothing, for its shots end by themselves.
class BossThienSuAmingGun : public ClanWarBossGun {
 public:
  BossThienSuAmingGun() : ClanWarBossGun({.burst = 2}) {}

  void HandOver(std::vector<BulletData> data) override { bulletDataAming = std::move(data); }
  void WindUp() override { ShootAmingWeaponStep1(); }
  void ShootAmingWeaponStep1() {
    SetTrigger(animList, "isAttack1");
    ShowEffects(effectStep1Gun);
    StartRoutine("ShootAmingWeaponStep2", After(kAimingWindUp, [this] { ShootAmingWeaponStep2(); }));
  }
  void ShootAmingWeaponStep2() {
    SetTrigger(animList, "isAttack2");
    ShootBulletAming();
    Delay(this, timing.burst, [this] { ShootAmingWeaponStep3(); });
  }
  void ShootAmingWeaponStep3() {
    SetTrigger(animList, "isAttack3");
    HideEffects(effectStep1Gun);
    StartRoutine("ChangeAnim_Atk_To_Idle", After(kBackToIdle, [this] { SetTrigger(animList, "isIdle"); }));
  }
  void ShootBulletAming() { FireList(bulletDataAming, "ShootBulletAming"); }
  void StopShootMainWeapon() override {}

  static void Describe(Schema<BossThienSuAmingGun>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(animList), FIELD(bulletDataAming));
    s.Operations(OP(ShootAmingWeaponStep1), OP(ShootAmingWeaponStep3),
                 OP_AS("FinishTweenShootMainWeapon", [](BossThienSuAmingGun&) {}));
  }

 private:
  Animators animList;
  std::vector<BulletData> bulletDataAming;
};
REGISTER_COMPONENT(BossThienSuAmingGun);

// Winds down when a missile shot of its list has launched its last missile.
class BossThienSuMissileGun : public ClanWarBossGun {
 public:
  void HandOver(std::vector<BulletData> data) override { bulletDataMissile = std::move(data); }
  void ShootMainWeaponStep1() override {
    SetTrigger(animMissileList, "isAttack1");
    ShowEffects(effectStep1Gun);
    StartRoutine("ShootMainWeaponStep2", After(kMissileWindUp, [this] { ShootMainWeaponStep2(); }));
  }
  void ShootMainWeaponStep2() override {
    SetTrigger(animMissileList, "isAttack2");
    ShootBulletMissile();
  }
  void ShootMainWeaponStep3() override {
    SetTrigger(animMissileList, "isAttack3");
    HideEffects(effectStep1Gun);
    StartRoutine("ChangeAnim_Atk_To_Idle",
                 After(kBackToIdle, [this] { SetTrigger(animMissileList, "isIdle"); }));
  }
  void ShootBulletMissile() { FireList(bulletDataMissile, "ShootBulletMissile"); }
  void StopShootMainWeapon() override { StopList(bulletDataMissile); }

  static void Describe(Schema<BossThienSuMissileGun>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(animMissileList), FIELD(bulletDataMissile));
  }

 private:
  Animators animMissileList;
  std::vector<BulletData> bulletDataMissile;
};
REGISTER_COMPONENT(BossThienSuMissileGun);

// A volley of max(1, m_bulletNum) homing missiles, one every timeNextMissile; after the last one its launcher
// winds down. A volley cut short by deactivation goes on from its count the next time.
class CtrMissileBossThienSuClanWar : public CtrlMissile {
 public:
  void Shot() override { StartRoutine("StartShoot", StartShoot()); }

  static void Describe(Schema<CtrMissileBossThienSuClanWar>& s) {
    s.Base<CtrlMissile>().Fields(FIELD(bossMissileGunIns), FIELD(timeNextMissile), FIELD(numMissileShoted));
  }

 private:
  Routine StartShoot() {
    while (true) {
      if (!object->IsActiveInScene()) {
        StopAllRoutines();
        co_return;
      }
      CtrlMissile::Shot();
      if (++numMissileShoted >= m_bulletNum) {
        if (bossMissileGunIns) bossMissileGunIns->ShootMainWeaponStep3();
        numMissileShoted = 0;
        co_return;
      }
      co_await Seconds(timeNextMissile);
    }
  }

  Ref<BossThienSuMissileGun> bossMissileGunIns;
  float timeNextMissile = 0.2f;
  int numMissileShoted = 0;
};
REGISTER_COMPONENT(CtrMissileBossThienSuClanWar);

// Its wind-down stops its list and goes back to idle at once.
struct BossThienSuBoomerangGun : ClanWarBossGun {
  BossThienSuBoomerangGun() : ClanWarBossGun({.windUp = kBoomerangWindUp, .burst = 2.5f, .idleDelay = 0}) {}
};
REGISTER_COMPONENT(BossThienSuBoomerangGun);

// Fires its own gun, and after its wind-down lets a volley fall from the top of the screen: the random gun
// takes the shots that hang under the child of the boss's phase.
class BossThienSuBoomerangRandom : public ClanWarBossGun {
 public:
  BossThienSuBoomerangRandom() : ClanWarBossGun({.burst = 2.5f}) {}

  void OnStarted() override { MakeRandomGun(); }
  void WindUp() override { ShootBoomerangRandomStep1(); }
  void ShootBoomerangRandomStep1() {
    SetTrigger(anim, "isAttack1");
    ShowEffects(effectStep1Gun);
    Delay(this, kRandomWindUp, [this] { ShootBoomerangRandomStep2(); });
  }
  void ShootBoomerangRandomStep2() {
    SetTrigger(anim, "isAttack2");
    if (object->IsActiveInScene() && gun) gun->StartShotRoutine();
    Delay(this, timing.burst, [this] { ShootBoomerangRandomStep3(); });
  }
  void ShootBoomerangRandomStep3() {
    SetTrigger(anim, "isAttack3");
    if (gun) gun->StopShotRoutine();
    Delay(this, kRandomVolleyAfter, [this] { ShootRandom(); });
    SetTrigger(anim, "isIdle");
    HideEffects(effectStep1Gun);
  }
  void StopShootMainWeapon() override {
    if (gun) gun->StopShotRoutine();
  }

  static void Describe(Schema<BossThienSuBoomerangRandom>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(gun), FIELD(gunBoomerangRandomPrefab).Required(),
                                    FIELD(bossAction));
    s.Operations(OP(ShootBoomerangRandomStep1), OP(ShootBoomerangRandomStep3));
  }

 private:
  void MakeRandomGun() {
    const Ref<MainScene> scene = MainScene::Instance();
    const Vec3 top = scene && scene->posAnchorTop ? scene->posAnchorTop->Position() : Vec3{};
    gunBoomerangRandom = Instantiate(gunBoomerangRandomPrefab, top, kNoRotation)->GetComponent<UbhShotCtrl>();
  }

  void ShootRandom() {
    if (!object->IsActiveInScene()) return;
    if (!gunBoomerangRandom) MakeRandomGun();
    if (!gunBoomerangRandom) return;
    const int p = bossAction ? bossAction->phase : -1;
    const Ref<Object> holder = gunBoomerangRandom->object;
    if (p >= 0 && p <= 2 && p < holder->ChildCount()) {
      const Ref<Object> shots = holder->Child(p);
      std::vector<UbhShotCtrl::ShotInfo>& list = gunBoomerangRandom->m_shotList;
      for (int i = 0; i < std::ssize(list) && i < shots->ChildCount(); ++i)
        list[i].m_shotObj = shots->Child(i)->GetComponent<ShotPattern>();
    }
    gunBoomerangRandom->StartShotRoutine();
  }

  Ref<UbhShotCtrl> gun;
  Template gunBoomerangRandomPrefab;
  Ref<PhaseEngine> bossAction;
  Ref<UbhShotCtrl> gunBoomerangRandom;
};
REGISTER_COMPONENT(BossThienSuBoomerangRandom);

// A fan of arrows that turns to one side while it fires, and the next time to the other: first to
// -laserRotationPhase1, for as long as the gun lives.
class BossThienSuArrowGun : public ClanWarBossGun {
 public:
  BossThienSuArrowGun() : ClanWarBossGun({.burst = 2.5f}) {}

  void OnStarted() override {
    laserToLeftPhase1 = {0, 0, laserRotationPhase1};
    laserToRightPhase1 = {0, 0, -laserRotationPhase1};
  }
  void HandOver(std::vector<BulletData> data) override { bulletDataArrow = std::move(data); }
  void WindUp() override { ShootArrowStep1(); }
  void ShootArrowStep1() {
    SetTrigger(animLaserList, "isLaserAttack2");
    ShowEffects(effectLaser);
    StartRoutine("ShootArrowStep2", After(kSweepCharge, [this] { ShootArrowStep2(); }));
  }
  void ShootArrowStep2() {
    if (!object->IsActiveInScene()) return StopAllRoutines();
    HideEffects(effectLaser);
    ++count;
    if (tweenRotLaser) {
      tweenRotLaser->duration = durationRotationPhase1;
      tweenRotLaser->to = (count % 2 == 1 ? laserToRightPhase1 : laserToLeftPhase1).z;
      tweenRotLaser->Restart();
    }
    FireList(bulletDataArrow, "StartShootBullet");
    Delay(this, timing.burst, [this] { ShootArrowStep3(); });
  }
  void ShootArrowStep3() {
    SetTrigger(animLaserList, "isLaserIdle");
    Delay(this, kArrowsStopAfter, [this] {
      StopList(bulletDataArrow);
      ResetSweep();
    });
  }
  void StopShootMainWeapon() override { StopList(bulletDataArrow); }
  void OnDisabled() override {
    ClanWarBossGun::OnDisabled();
    HideEffects(effectLaser);
    ResetSweep();
  }

  static void Describe(Schema<BossThienSuArrowGun>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(laserRotationPhase1), FIELD(durationRotationPhase1),
                                    FIELD(tweenRotLaser), FIELD(effectLaser), FIELD(animLaserList),
                                    FIELD(bulletDataArrow));
    s.Operations(OP(ShootArrowStep1), OP(ShootArrowStep3));
  }

 private:
  void ResetSweep() {
    if (!tweenRotLaser) return;
    tweenRotLaser->object->SetLocalAngle(0);
    tweenRotLaser->SetEnabled(false);
  }

  float laserRotationPhase1 = 30;
  float durationRotationPhase1 = 2;
  Ref<RotationTween> tweenRotLaser;
  AttachedEffects effectLaser;
  Animators animLaserList;
  Vec3 laserToLeftPhase1{}, laserToRightPhase1{};
  std::vector<BulletData> bulletDataArrow;
  int count = 0;
};
REGISTER_COMPONENT(BossThienSuArrowGun);

// Its beams charge for three seconds and burn while they sweep, first to the negative angle.
struct BossThienSuLaserGun : SweepingLaserGun {};
REGISTER_COMPONENT(BossThienSuLaserGun);

// A shot that stops half a unit below where it appeared, and then dives the way its start point and the
// ship's height give it.
class BulletBossThienSuAming : public Component {
 public:
  void OnStarted() override { FindPlayer(); }
  void OnEnabled() override {
    transformCache = object->Position();
    StartRoutine(Fly());
  }

  static void Describe(Schema<BulletBossThienSuAming>& s) { s.Base<Component>(); }

 private:
  void FindPlayer() {
    if (const Ref<Object> ship = Scenes::FindByTag("player")) player = ship;
  }

  Routine Fly() {
    // The gun launches the bullet after it takes it: halt it once that is done.
    co_await NextFrame();
    const Ref<Bullet> bullet = GetComponent<Bullet>();
    if (bullet) bullet->Halt();
    const Vec3 start = transformCache + kAimingStop;
    Tweens::Move(object, start, kAimingFirstLeg);
    co_await Seconds(kAimingFirstLeg);
    if (!player) FindPlayer();
    if (player) {
      const float d = std::abs(player->Position().y - start.y);
      Tweens::Path(object, {start, start * d}, kAimingSecondLeg, PathShape::Curved).SetEase(Ease::InBack);
      co_await Seconds(kAimingSecondLeg);
    }
    // A halted bullet is not released by its flight: the end of its dive gives it back.
    if (bullet) bullet->Release();
  }

  Ref<Object> player;
  Vec3 transformCache{};
};
REGISTER_COMPONENT(BulletBossThienSuAming);

class BossThienSuClanWarAction : public ClanWarBossAction {
 public:
  void ShootLaser() {
    if (bossThienSuLaserGun) bossThienSuLaserGun->ShootLaserStep1();
  }
  void ShootMissilleGun() { Attack("ShootMissilleGun", bossThienSuMissileGun); }
  void ShootBoomerangGun() { Attack("ShootBoomerangGun", bossThienSuBoomerangGun); }
  void ShootArrow() { Attack("ShootArrow", bossThienSuArrowGun); }
  void ShootBoomerangRandom() { Attack("ShootBoomerangRandom", bossThienSuBoomerangRandom); }
  void ShootAmingBullet() { Attack("ShootAmingBullet", bossThienSuAmingGun); }

  static void Describe(Schema<BossThienSuClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossThienSuLaserGun), FIELD(bossThienSuMissileGun),
                                       FIELD(bossThienSuBoomerangGun), FIELD(bossThienSuAmingGun),
                                       FIELD(bossThienSuArrowGun), FIELD(bossThienSuBoomerangRandom));
    s.Operations(OP(ShootLaser), OP(ShootMissilleGun), OP(ShootBoomerangGun), OP(ShootArrow),
                 OP(ShootBoomerangRandom), OP(ShootAmingBullet));
  }

 private:
  Ref<SweepingLaserGun> bossThienSuLaserGun;
  Ref<ClanWarBossGun> bossThienSuMissileGun, bossThienSuBoomerangGun, bossThienSuAmingGun,
      bossThienSuArrowGun, bossThienSuBoomerangRandom;
};
REGISTER_COMPONENT(BossThienSuClanWarAction);

struct BossThienSuClanWarCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossThienSuClanWarCollision);

}  // namespace korvane
