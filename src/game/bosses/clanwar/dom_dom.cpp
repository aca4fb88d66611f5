// DomDom, the clan war's scorpion: a tail that strikes at the ship and throws plasma, antennae, a core, claws
// and a pair of lasers. Each wind-down is its volley's end, bound in the template.
#include "engine/content/schema.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/enemies/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kPlasmaVolley = 2;

}  // namespace

// Its plasma is a second attack with a list of its own, which the main attack's stop leaves alone.
class BossDomDomChuaTargetGun : public ClanWarBossGun {
 public:
  BossDomDomChuaTargetGun() : ClanWarBossGun({.windUp = 1.36f, .effectDelay = 1}) {}

  void ShootPlasmaStep1() {
    ShowEffects(effectStep1Gun);
    Delay(this, timing.windUp, [this] { ShootPlasmaStep2(); });
  }
  void ShootPlasmaStep2() {
    if (object->IsActiveInScene()) StartRoutine("plasma", ShootBullet(bulletDataPlasma));
    Delay(this, kPlasmaVolley, [this] { ShootPlasmaStep3(); });
  }
  void ShootPlasmaStep3() {
    StopRoutine("plasma");
    for (const BulletData& data : bulletDataPlasma)
      if (data.bulletInfo) data.bulletInfo->StopShotRoutine();
    Delay(this, timing.effectDelay, [this] { HideEffects(effectStep1Gun); });
  }

  static void Describe(Schema<BossDomDomChuaTargetGun>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(bulletDataPlasma));
    s.Operations(OP(ShootPlasmaStep1), OP(ShootPlasmaStep2), OP(ShootPlasmaStep3));
  }

  std::vector<BulletData> bulletDataPlasma;
};
REGISTER_COMPONENT(BossDomDomChuaTargetGun);

struct BossDomDomChuaMainWeaponRau : ClanWarBossGun {
  BossDomDomChuaMainWeaponRau() : ClanWarBossGun({.windUp = 2, .stopDelay = 0.3f, .effectDelay = 0.3f}) {}
};
REGISTER_COMPONENT(BossDomDomChuaMainWeaponRau);

struct BossDomDomChuaMainWeaponCenter : ClanWarBossGun {
  BossDomDomChuaMainWeaponCenter() : ClanWarBossGun({.windUp = 0.2f, .idleDelay = 0}) {}
};
REGISTER_COMPONENT(BossDomDomChuaMainWeaponCenter);

struct BossDomDomMainWeaponLeftRight : ClanWarBossGun {
  BossDomDomMainWeaponLeftRight() : ClanWarBossGun({.windUp = 0.6f, .idleDelay = 0.6f}) {}
};
REGISTER_COMPONENT(BossDomDomMainWeaponLeftRight);

struct BossDomDomChuaLaserGunLeftRight : ClanWarBossGun {
  BossDomDomChuaLaserGunLeftRight() : ClanWarBossGun({.windUp = 0.6f, .idleDelay = 0.6f}) {}
};
REGISTER_COMPONENT(BossDomDomChuaLaserGunLeftRight);

class BossDomDomClanWarAction : public ClanWarBossAction {
 public:
  void ShootTargetDuoi() { Attack("ShootTargetDuoi", bossTargetGun); }
  void ShootRau() { Attack("ShootRau", bossMainWeanponRau); }
  void ShootMainWeanponCenter() { Attack("ShootMainWeanponCenter", bossMainWeanponCenter); }
  void ShootMainWeanponLeftRight() { Attack("ShootMainWeanponLeftRight", bossMainWeanponLeftRight); }
  void ShootLaserLeftRight() { Attack("ShootLaserLeftRight", bossDomDomChuaLaserLeftRight); }
  void ShootPlasma() {
    if (!bossTargetGun) return;
    bossTargetGun->bulletDataPlasma = GetBulletDataAction("ShootPlasma");
    bossTargetGun->ShootPlasmaStep1();
  }

  static void Describe(Schema<BossDomDomClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossTargetGun), FIELD(bossMainWeanponCenter),
                                       FIELD(bossMainWeanponLeftRight), FIELD(bossDomDomChuaLaserLeftRight),
                                       FIELD(bossMainWeanponRau));
    s.Operations(OP(ShootTargetDuoi), OP(ShootRau), OP(ShootMainWeanponCenter), OP(ShootMainWeanponLeftRight),
                 OP(ShootLaserLeftRight), OP(ShootPlasma));
  }

 private:
  Ref<BossDomDomChuaTargetGun> bossTargetGun;
  Ref<ClanWarBossGun> bossMainWeanponCenter, bossMainWeanponLeftRight, bossDomDomChuaLaserLeftRight,
      bossMainWeanponRau;
};
REGISTER_COMPONENT(BossDomDomClanWarAction);

struct BossDomDomClanWarCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossDomDomClanWarCollision);

}  // namespace korvane
