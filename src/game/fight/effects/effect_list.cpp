/*
 * Reaches a shared effect or banner through a pointer to member on the scene's single list, so
 * callers name a field without holding the list. Play spawns a template from a pool, whereas Show
 * switches on an object that already exists and hides it again later. Without a list, both do
 * nothing.
 */
#include "game/fight/effects/effect_list.h"

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/scene/timers.h"
#include "kit/const.h"

namespace korvane {

Ref<Object> EffectList::Play(Template EffectList::* effect, Vec3 position) {
  // Only a missing list is caught here; an unset template goes on to SpawnEffect as it is.
  const Ref<EffectList> list = Instance();
  return list ? Pool::Named(Const::explosiveName).SpawnEffect((*list).*effect, position) : Ref<Object>();
}

void EffectList::Show(Ref<Object> EffectList::* banner, float seconds) {
  const Ref<EffectList> list = Instance();
  // A missing list and an unset banner both become an empty Ref, so one check covers them.
  const Ref<Object> shown = list ? (*list).*banner : Ref<Object>();
  if (!shown) return;
  shown->SetActive(true);
  // Real time lets a banner disappear even while the game clock is held at 0.
  AfterSeconds(shown, seconds, [shown] { shown->SetActive(false); }, TimeKind::Real);
}

void EffectList::Describe(Schema<EffectList>& s) {
  s.Base<Component>();
  s.Fields(FIELD(colorEffect), FIELD(colorSlowEnemy), FIELD(colorRagingEnemy), FIELD(colorNormalEnemy));
  s.Fields(FIELD(enemyTriggerBullet), FIELD(enemyTriggerBulletBurstShot),
           FIELD(enemyTriggerBulletLightingBolt), FIELD(enemyDie), FIELD(bossDie), FIELD(playerDie),
           FIELD(playerDieAllLife), FIELD(effectSuperBoom));
  s.Fields(FIELD(playerTriggerItem), FIELD(playerTriggerCoin), FIELD(playerTriggerDiamond),
           FIELD(playerTriggerGem), FIELD(playerTriggerPowerUp), FIELD(playerTriggerSock));
  s.Fields(FIELD(warningHazzard), FIELD(fxSlowEnemy), FIELD(fxBurnEnemy), FIELD(fxCristicalEnemy),
           FIELD(fxBoss2MissileExplosion), FIELD(fxBoss4SpiderSilk), FIELD(fxEnemy305Nhangnangluong));
  s.Fields(FIELD(fxStartTutorial), FIELD(fxStartLevel), FIELD(fxVictory), FIELD(activeSkillText),
           FIELD(warningBoss));
  s.Fields(FIELD(itemPowerUp), FIELD(itemHommingMissile), FIELD(itemLaser), FIELD(itemWaveCutter),
           FIELD(itemBomb), FIELD(itemEventRotatePrefab));
}
REGISTER_COMPONENT(EffectList);

}  // namespace korvane
