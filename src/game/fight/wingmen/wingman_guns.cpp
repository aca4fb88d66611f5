/*
 * Implements the drone's guns behind one set of calls: bullet patterns, a laser and a blade. The
 * drone arms a gun, then starts and stops it, and may change its pace. The bullet gun leaves the
 * rhythm to its shot controller and scales the rests there, while the laser and the blade each run
 * an endless routine that switches an object on and off.
 */
#include "game/fight/wingmen/wingman_guns.h"

#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/fight/player_init.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/weapons/cutting_edge.h"
#include "game/fight/weapons/sorn_laser.h"
#include "game/fight/wingmen/wingman.h"

namespace korvane {
namespace {

constexpr float kFirstBurstDelay = 1;
// The long outline against the short one.
constexpr Vec3 kTrueBladeScale{1.2f, 1.6f, 1};

}  // namespace

void WingmanGunBulletHell::WingmanStartShoot() {
  // A pattern that is already running is left alone, so a repeated start does not begin it anew.
  if (!mainWeaponUbh->shooting()) mainWeaponUbh->StartShotRoutine();
}

void WingmanGunBulletHell::WingmanStopShoot() {
  mainWeaponUbh->StopShotRoutine();
}

void WingmanGunBulletHell::Arm(Wingman& drone, TypePlaneShot slot) {
  for (const Ref<TessarShootSetData>& shot : object->GetComponentsInChildren<TessarShootSetData>())
    shot->SetOwner(drone.playerInitScript, slot, TypeGunPlayerShotBulletHell::WingmanMainPower);
}

void WingmanGunBulletHell::SetPace(float percent) {
  // Scales the delays noted at creation, not the current ones, so paces do not pile up: 0.5 set
  // twice is still half, and 1 brings back the original rests.
  for (size_t i = 0; i < restingDelays.size(); ++i)
    mainWeaponUbh->m_shotList.at(i).m_afterDelay = restingDelays[i] * percent;
}

void WingmanGunBulletHell::OnCreated() {
  for (const UbhShotCtrl::ShotInfo& entry : mainWeaponUbh->m_shotList)
    restingDelays.push_back(entry.m_afterDelay);
}

void WingmanGunBulletHell::Describe(Schema<WingmanGunBulletHell>& s) {
  s.Base<Component>().Fields(FIELD(mainWeaponUbh).Required());
}
REGISTER_COMPONENT(WingmanGunBulletHell);

void WingmanGunLaser::WingmanStartShoot() {
  // Without this a second start would leave two loops switching the same laser. A restart also
  // waits the first delay again.
  StopAllRoutines();
  StartRoutine(LaserShootLoop());
}

void WingmanGunLaser::WingmanStopShoot() {
  StopAllRoutines();
  // The loop may have been stopped in its lit phase, and nothing else would then put the laser
  // out.
  laserHitScript->object->SetActive(false);
}

void WingmanGunLaser::Arm(Wingman& drone, TypePlaneShot slot) {
  // Keeps the drone itself and not its power, so each hit uses the power of that moment and an
  // overcharge shows at once.
  owner = &drone;
}

void WingmanGunLaser::OnStarted() {
  laserHitScript->OnLaserDamageTarget().Add(this, [this](const RayHit& hit) {
    // A laser that was never armed burns with the power from the shop data.
    if (!owner) {
      SornLaser::Burn(hit, GetDataShopToMain::Instance()->powerWingman3Laser);
      return;
    }
    // The laser of a drone whose player is not local is only for show.
    if (owner->playerInitScript->IsLocal()) SornLaser::BurnOrTell(hit, owner->mainWeaponPower, "wingman 3");
  });
}

Routine WingmanGunLaser::LaserShootLoop() {
  co_await Seconds(kFirstBurstDelay);
  while (true) {
    laserHitScript->object->SetActive(true);
    // The pace shortens the lit phase as well as the dark one: at 0.5, 2 seconds on and 1 off
    // become 1 and 0.5. It is read at each wait, so a change counts from the next phase.
    co_await Seconds(timeShowLaser * mainWeaponSpeedGunPercent);
    laserHitScript->object->SetActive(false);
    co_await Seconds(timeHideLaser * mainWeaponSpeedGunPercent);
  }
}

void WingmanGunLaser::Describe(Schema<WingmanGunLaser>& s) {
  s.Base<Component>().Fields(FIELD(laserHitScript).Required(), FIELD(timeShowLaser), FIELD(timeHideLaser));
}
REGISTER_COMPONENT(WingmanGunLaser);

struct WingmanLightningBladeCollision : CuttingEdge {
  void OnTriggerEnter(Collider& other) override {
    // The tags only choose what is logged; the base class decides about erasing.
    for (const std::string_view tag : {"EnemyBullet", "BulletEnemyDestroyByWing"}) {
      if (other.HasTag(tag)) Log::Debug("Wing2SmallBird Trigger {}", tag);
    }
    CuttingEdge::OnTriggerEnter(other);
  }
};
REGISTER_COMPONENT(WingmanLightningBladeCollision);

void Wingman7LightningBlade::WingmanStartShoot() {
  StopAllRoutines();
  StartRoutine(ActiveBladeLoop());
}

// Copies the power once, where the laser reads it at each hit, so the drone's power must be final
// before the call.
void Wingman7LightningBlade::Arm(Wingman& drone, TypePlaneShot slot) {
  // A 2v2 partner's hits arrive from the partner.
  lightBlade->power = drone.playerInitScript->IsLocal() ? drone.mainWeaponPower : 0;
}

// Changes the outline that hits and the picture together, so that they keep matching. Both are set
// outright, so a second grant does not lengthen the blade further.
void Wingman7LightningBlade::Lengthen() {
  lightBlade->GetComponent<PolygonCollider>()->points = bigSize;
  bladeLook->SetLocalScale(kTrueBladeScale);
}

Routine Wingman7LightningBlade::ActiveBladeLoop() {
  while (true) {
    lightBlade->object->SetActive(true);
    co_await Seconds(timeActiveBlade);
    lightBlade->object->SetActive(false);
    // Only the hidden phase follows the pace: at 0.75, a pause of 4 seconds becomes 3, and the
    // blade stays out as long as before.
    co_await Seconds(timeHideBlade * mainWeaponSpeedGunPercent);
  }
}

void Wingman7LightningBlade::Describe(Schema<Wingman7LightningBlade>& s) {
  s.Base<Component>().Fields(FIELD(lightBlade).Required(), FIELD(bladeLook).Required(),
                             FIELD(bigSize).Required(), FIELD(timeActiveBlade), FIELD(timeHideBlade));
}
REGISTER_COMPONENT(Wingman7LightningBlade);

}  // namespace korvane
