/*
 * Shows the effect and starts the subclass's Hatch whenever the bullet is enabled, so one that is
 * used again hatches again; Hatch or content ends it through ReleaseBullet.
 */
#include "game/bosses/weapons/bullet_with_guns.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

void BulletWithGuns::OnEnabled() {
  ShowEffect(effect);
  StartRoutine(Hatch());
}

void BulletWithGuns::ReleaseBullet() {
  Bullet::ReleaseOn(object);
}

void BulletWithGuns::Describe(Schema<BulletWithGuns>& s) {
  s.Base<Component>().Fields(FIELD(gun).Required(), FIELD(effect));
  s.Operations(OP(ReleaseBullet));
}

}  // namespace korvane
