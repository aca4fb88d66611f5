// The effects and tints that everything in a level shares. Any template may be unset, and is then skipped.
#pragma once

#include "kit/singleton.h"

namespace korvane {

class EffectList : public Singleton<EffectList> {
 public:
  // From "ExplosionPool":  EffectList::Play(&EffectList::enemyDie, position);
  static Ref<Object> Play(Template EffectList::* effect, Vec3 position);
  static void Describe(Schema<EffectList>& s);

  // Of an enemy that is hit, slowed or neither.
  Color colorEffect;
  Color colorSlowEnemy;
  Color colorNormalEnemy;

  Template enemyTriggerBullet;
  Template enemyTriggerBulletBurstShot;
  Template enemyDie;
  Template warningHazzard;
  Template fxSlowEnemy;
  Template fxBurnEnemy;
  Template fxCristicalEnemy;
};

}  // namespace korvane
