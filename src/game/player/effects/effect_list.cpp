/*
 * Spawns a shared effect from the explosion pool, chosen by a pointer to one of the list's
 * template members. With no list in the scene, Play returns an empty reference, so a caller must
 * test the result before using it.
 */
#include "game/player/effects/effect_list.h"

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "kit/const.h"

namespace korvane {

Ref<Object> EffectList::Play(Template EffectList::* effect, Vec3 position) {
  const Ref<EffectList> list = Instance();
  return list ? Pool::Named(Const::explosiveName).SpawnEffect((*list).*effect, position, kNoRotation)
              : Ref<Object>();
}

void EffectList::Describe(Schema<EffectList>& s) {
  s.Base<Component>().Fields(FIELD(colorEffect), FIELD(colorSlowEnemy), FIELD(colorNormalEnemy));
  s.Fields(FIELD(enemyTriggerBullet), FIELD(enemyTriggerBulletBurstShot), FIELD(enemyDie),
           FIELD(warningHazzard), FIELD(fxSlowEnemy), FIELD(fxBurnEnemy), FIELD(fxCristicalEnemy));
}
REGISTER_COMPONENT(EffectList);

}  // namespace korvane
