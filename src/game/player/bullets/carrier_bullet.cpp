/*
 * Starts and stops the guns a projectile carries, after passing on the owner and gun type stamped
 * on the projectile itself.
 */
#include "game/player/bullets/carrier_bullet.h"

#include "engine/content/schema.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

// The owner is read only now, because a gun stamps its bullet after the pool has enabled it.
void CarrierBullet::FireGuns() {
  if (!object->IsActiveInScene()) return;
  const BulletPlayerValue& stamp = *GetComponent<BulletPlayerValue>();
  for (const Ref<TessarShootSetData>& shot : object->GetComponentsInChildren<TessarShootSetData>()) {
    shot->SetOwner(stamp.PlayerInitIns(), TypePlaneShot::Aircraft,
                   stamp.TypeGunPlayerShotBulletHellInBullet());
  }
  // Started after every shot has its owner; otherwise the first bullets could carry the one from
  // an earlier use.
  for (const Ref<UbhShotCtrl>& gun : listGunCtrlUse)
    gun->StartShotRoutine();
}

void CarrierBullet::FinishTweenShootMainWeapon() {
  for (const Ref<UbhShotCtrl>& gun : listGunCtrlUse)
    gun->StopShotRoutine();
  // Comes last, so that no gun is left running on a projectile that has been given back.
  Bullet::ReleaseOn(object);
}

void CarrierBullet::Describe(Schema<CarrierBullet>& s) {
  s.Base<Component>().Fields(FIELD(listGunCtrlUse).Required()).Operations(OP(FinishTweenShootMainWeapon));
}

}  // namespace korvane
