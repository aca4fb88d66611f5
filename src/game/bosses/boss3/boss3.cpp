// The Warden. Behind its shield nothing hurts it, and it fires from its beak and two turrets that follow the
// ship. Breaking the shield's three cores stuns it for a few seconds; then shield and cores are whole again.
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/enemies/aiming_rotator.h"
#include "game/enemies/damageable_part.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kAimAgainSeconds = 1;

}  // namespace

struct Boss3Collision : BossCollision {
  Boss3Collision() : BossCollision({.fightsAssault = true, .hitLine = "boss 3 TakeDamage"}) {}
};
REGISTER_COMPONENT(Boss3Collision);

struct Boss3ShieldCore : DamageablePart {};
REGISTER_COMPONENT(Boss3ShieldCore);

// Swallows the shots that miss its cores.
class Boss3ShieldController : public EnemyCollisionBase {
 public:
  void Raise(int hpShieldCore) {
    object->SetActive(true);
    for (const Ref<DamageablePart> core : shieldCores) {
      core->maxHP = hpShieldCore;
      core->ResetData();
    }
  }

  bool IsBroken() const {
    return std::ranges::all_of(shieldCores, [](Ref<DamageablePart> core) { return core->IsBroken(); });
  }

  static void Describe(Schema<Boss3ShieldController>& s) {
    s.Base<EnemyCollisionBase>().Fields(FIELD(shieldCores).Required());
  }

 private:
  std::vector<Ref<DamageablePart>> shieldCores;
};
REGISTER_COMPONENT(Boss3ShieldController);

// A stun spoils the volley that it is winding up.
class Boss3MainWeanponCenter : public BossGun {
 public:
  Boss3MainWeanponCenter() : BossGun({.windUp = 1.1f, .effectDelay = 1}) {}

  void ShootMainWeaponStep2() override {
    Boss()->IsShielded() ? BossGun::ShootMainWeaponStep2() : ShootMainWeaponStep3();
  }
};
REGISTER_COMPONENT(Boss3MainWeanponCenter);

// Holds its aim while it fires.
class Boss3MainWeanponLeftRight : public BossGun {
 public:
  void Follow(bool follows) { gunFollowPlayer->isStartFollow = follows; }

  void ShootMainWeaponStep2() override {
    Follow(false);
    Boss()->IsShielded() ? BossGun::ShootMainWeaponStep2() : ShootMainWeaponStep3();
  }

  void ShootMainWeaponStep3() override {
    BossGun::ShootMainWeaponStep3();
    Delay(this, kAimAgainSeconds, [this] { Follow(Boss()->IsShielded()); });
  }

  static void Describe(Schema<Boss3MainWeanponLeftRight>& s) {
    s.Base<BossGun>().Fields(FIELD(gunFollowPlayer).Required());
  }

 private:
  Ref<Enemy_MuiTenXanh_Rotate> gunFollowPlayer;
};
REGISTER_COMPONENT(Boss3MainWeanponLeftRight);

class Boss3Action : public BossAction {
 public:
  void ShootMainWeaponCenter(int timeDelay) {
    StartAttack("Center", timeDelay, [this] { FireIfShielded(*boss3MainWeanponCenter); });
  }

  void ShootMainWeaponLeftRight(int timeDelay2Shoot) {
    // The first pair fires as it is ordered; the later ones only behind the shield.
    StartAttack("Turrets", timeDelay2Shoot, [this, isFirst = true]() mutable {
      const bool needsShield = !std::exchange(isFirst, false);
      if (needsShield && !shieldIsActive) return;
      boss3MainWeanponLeft->ShootMainWeaponStep1();
      Delay(this, timeBetweenGunLeft_Right, [this, needsShield] {
        if (!needsShield || shieldIsActive) boss3MainWeanponRight->ShootMainWeaponStep1();
      });
    });
  }

  void GunFollowPlayer() { TurretsFollow(shieldIsActive); }

  // Each core calls it as it breaks.
  void Boss3Shield_Hide() {
    if (!shieldIsActive || !shieldController->IsBroken()) return;
    shieldController->object->SetActive(false);
    shieldIsActive = false;
    SetHittable(true);
    M_SplineMove()->Pause();
    animBoss3->SetTrigger("isStun");
    TurretsFollow(false);
    recovery = Delay(this, timeHideShield, [this] { Recover(); });
  }

  void Restart() override {
    BossAction::Restart();
    RaiseShield();
  }

  bool IsShielded() const override { return shieldIsActive; }
  void OnDefeated() override { recovery.Dispose(); }

  static void Describe(Schema<Boss3Action>& s) {
    s.Base<BossAction>().Fields(FIELD(animBoss3).Required(), FIELD(boss3MainWeanponCenter).Required(),
                                FIELD(boss3MainWeanponLeft).Required(),
                                FIELD(boss3MainWeanponRight).Required(), FIELD(timeBetweenGunLeft_Right),
                                FIELD(timeHideShield), FIELD(shieldIsActive),
                                FIELD(shieldController).Required(), FIELD(coreShare));
    s.Operations(OP(ShootMainWeaponCenter), OP(ShootMainWeaponLeftRight), OP(GunFollowPlayer),
                 OP(Boss3Shield_Hide));
  }

 private:
  void FireIfShielded(BossGun& gun) const {
    if (shieldIsActive) gun.ShootMainWeaponStep1();
  }

  void TurretsFollow(bool follow) {
    boss3MainWeanponLeft->Follow(follow);
    boss3MainWeanponRight->Follow(follow);
  }

  void Recover() {
    M_SplineMove()->Resume();
    animBoss3->SetTrigger("isIdle");
    TurretsFollow(true);
    RaiseShield();
  }

  // The body's collider goes, so that whatever seeks a target finds the cores.
  void RaiseShield() {
    shieldIsActive = true;
    SetHittable(false);
    shieldController->Raise(CeilToInt(coreShare * maxHP));
  }

  Ref<Animator> animBoss3;
  Ref<Boss3MainWeanponCenter> boss3MainWeanponCenter;
  Ref<Boss3MainWeanponLeftRight> boss3MainWeanponLeft;
  Ref<Boss3MainWeanponLeftRight> boss3MainWeanponRight;
  float timeBetweenGunLeft_Right = 1.6f;
  float timeHideShield = 6;
  bool shieldIsActive = true;
  Ref<Boss3ShieldController> shieldController;
  // Each core's hit points, as a share of the boss's.
  float coreShare = 0.1f;

  DisposableCoroutine recovery;
};
REGISTER_COMPONENT(Boss3Action);

}  // namespace korvane
