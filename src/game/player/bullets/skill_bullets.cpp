/*
 * Two skill projectiles, each driven by timers that start when its object is enabled. The bomb
 * sets a fuse, and Detonate halts it, widens its hit circle and releases it after a further delay.
 * The crystal sizes its spray, flies, halts, pauses and then fires its guns. Both stop through the
 * Bullet on their own object, and what a former pooled life changed is put right on enabling, not
 * on release.
 */
#include "game/player/bullets/skill_bullets.h"

#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/ship_skill.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kSplinterWays = 6;
constexpr float kSecondsBeforeSpray = 0.5f;

}  // namespace

void BulletActiveSkillPlane8::OnEnabled() {
  SetExploding(false);
  Delay(this, timeBeforeExplosive, [this] { Detonate(); }, TimeKind::Real);
}

void BulletActiveSkillPlane8::Detonate() {
  // A touch can set the bomb off while the fuse from OnEnabled is still pending, so the later call
  // must find the work done and leave.
  if (isExplosiving) return;
  SetExploding(true);
  GetComponent<Bullet>()->Halt();
  Delay(this, timeExistExplosive, [this] { Bullet::ReleaseOn(object); }, TimeKind::Real);
}

void BulletActiveSkillPlane8::SetExploding(bool isOn) {
  isExplosiving = isOn;
  sBullet->SetActive(!isOn);
  explosiveFx->SetActive(isOn);
  GetComponent<CircleCollider>()->radius = isOn ? sizeBoxColliderExplosive : sizeBoxColliderNormal;
}

void BulletActiveSkillPlane8::Describe(Schema<BulletActiveSkillPlane8>& s) {
  s.Base<Component>().Fields(FIELD(explosiveFx).Required(), FIELD(sBullet).Required(),
                             FIELD(timeBeforeExplosive), FIELD(timeExistExplosive),
                             FIELD(sizeBoxColliderNormal), FIELD(sizeBoxColliderExplosive));
}
REGISTER_COMPONENT(BulletActiveSkillPlane8);

void BulletActiveSkillPlaneIceShard::OnEnabled() {
  ScaleSpray();
  StartRoutine(StartShoot());
}

void BulletActiveSkillPlaneIceShard::ScaleSpray() {
  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  if (!ship) return;
  ShotPattern& spray = *listGunCtrlUse.at(0)->m_shotList.at(0).m_shotObj;
  // Read once, before the first scaling overwrites m_bulletNum. Were each life to scale the
  // current count instead, the bonus would compound from one reuse to the next.
  if (numberBulletOrigi == 0) numberBulletOrigi = spray.m_bulletNum;
  spray.m_bulletNum =
      NumberBulletBonusTime(numberBulletOrigi, ship->UsingSkillTime(), ship->SkillTimeBonus(), kSplinterWays);
  Log::Debug("Ice Shard splinters a way: {}", spray.m_bulletNum / kSplinterWays);
}

Routine BulletActiveSkillPlaneIceShard::StartShoot() {
  co_await RealSeconds(timeBeforeShoot);
  GetComponent<Bullet>()->Halt();
  co_await RealSeconds(kSecondsBeforeSpray);
  // The spray has no wind-up that a report of the fight could see.
  for (size_t gun = 0; gun < listGunCtrlUse.size(); ++gun)
    Log::Debug("Shoot Ice Shark");
  FireGuns();
}

void BulletActiveSkillPlaneIceShard::Describe(Schema<BulletActiveSkillPlaneIceShard>& s) {
  s.Base<CarrierBullet>().Fields(FIELD(timeBeforeShoot));
}
REGISTER_COMPONENT(BulletActiveSkillPlaneIceShard);

}  // namespace korvane
