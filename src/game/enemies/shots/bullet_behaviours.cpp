/*
 * Most of these behaviours do their work in OnEnabled, which starts a tween, an effect or a delay.
 * Pooled bullets are used again, so whatever one life changes has to be put back, either on
 * disabling or at the next enabling. RotationBullet also works in each late frame.
 */
#include "game/enemies/shots/bullet_behaviours.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {

void BulletEnemyController::OnEnabled() {
  if (GrowsIn()) tweenScaleEchGreen->Restart();
}

void BulletEnemyController::OnDisabled() {
  if (!GrowsIn()) return;
  // The tween may have been cut off halfway, and the scale it left would stay on the object.
  object->SetLocalScale(Vec3(1));
  tweenScaleEchGreen->SetEnabled(false);
}

void BulletDeActiveByTime::OnEnabled() {
  if (fx_Bullet) fx_Bullet->Play();
  Delay(this, time, [this] { Bullet::ReleaseOn(object); });
}

void BulletActiveByTime::OnEnabled() {
  // The last life left the collider on, so it is switched off anew each time.
  collider2D->SetEnabled(false);
  Delay(this, timeDelay, [this] { collider2D->SetEnabled(true); });
}

void RotationBullet::OnEnabled() {
  startTranform = object->Rotation();
  // Looked up once, then kept for later lives.
  if (!bulletChild) bulletChild = object->Child(0);
}

void RotationBullet::OnLateFrame() {
  Quat mirrored = startTranform;
  // For a turn about z alone, negating z reverses it: 30 degrees becomes -30.
  mirrored.z = -mirrored.z;
  bulletChild->SetRotation(mirrored);
}

void GameObjectShootBullet::OnEnabled() {
  // The gun is looked at when the delay ends, not when it begins.
  Delay(this, timeStartShoot, [this] {
    if (gun) {
      gun->StartShotRoutine();
    } else {
      DeActiveBullet();
    }
  });
}

void GameObjectShootBullet::DeActiveBullet() {
  Bullet::ReleaseOn(object);
  object->SetActive(false);
}

void BulletEnemyController::Describe(Schema<BulletEnemyController>& s) {
  s.Base<Component>().Fields(FIELD(typeEnemyBullet), FIELD(tweenScaleEchGreen));
}

void BulletDeActiveByTime::Describe(Schema<BulletDeActiveByTime>& s) {
  s.Base<Component>().Fields(FIELD(time), FIELD(fx_Bullet));
}

void BulletActiveByTime::Describe(Schema<BulletActiveByTime>& s) {
  s.Base<Component>().Fields(FIELD(timeDelay), FIELD(collider2D).Required());
}

void RotationBullet::Describe(Schema<RotationBullet>& s) {
  s.Base<Component>().Fields(FIELD(bulletChild));
}

void GameObjectShootBullet::Describe(Schema<GameObjectShootBullet>& s) {
  s.Base<Component>().Fields(FIELD(gun), FIELD(timeStartShoot));
}

REGISTER_COMPONENT(BulletEnemyController);
REGISTER_COMPONENT(BulletDeActiveByTime);
REGISTER_COMPONENT(BulletActiveByTime);
REGISTER_COMPONENT(RotationBullet);
REGISTER_COMPONENT(GameObjectShootBullet);

}  // namespace korvane
