// The effects, tints and pickups that everything in a level shares (the template battle/effects). Any of them
// may be unset, and is then skipped.
#pragma once

#include "core/singleton.h"

namespace korvane {

class EffectList : public Singleton<EffectList> {
 public:
  // From "ExplosionPool", to which it returns when it has died out. Empty where there is no such effect.
  //   EffectList::Play(&EffectList::enemyDie, position);
  static Ref<Object> Play(Template EffectList::* effect, Vec3 position);
  // Shows one of the banners for that much real time.
  static void Show(Ref<Object> EffectList::* banner, float seconds);
  static void Describe(Schema<EffectList>& s);

  // Of an enemy that is hit, slowed, raging or none of these.
  Color colorEffect;
  Color colorSlowEnemy;
  Color colorRagingEnemy;
  Color colorNormalEnemy;

  // Hits and deaths.
  Template enemyTriggerBullet;
  Template enemyTriggerBulletBurstShot;
  Template enemyTriggerBulletLightingBolt;
  Template enemyDie;
  Template bossDie;
  Template playerDie;
  Template playerDieAllLife;
  Template effectSuperBoom;

  // On the ship, as it takes something.
  Template playerTriggerItem;
  Template playerTriggerCoin;
  Template playerTriggerDiamond;
  Template playerTriggerGem;
  Template playerTriggerPowerUp;
  Template playerTriggerSock;

  // Of enemies and bosses.
  Template warningHazzard;
  Template fxSlowEnemy;
  Template fxBurnEnemy;
  Template fxCristicalEnemy;
  Template fxBoss2MissileExplosion;
  Template fxBoss4SpiderSilk;
  Template fxEnemy305Nhangnangluong;

  Template fxStartTutorial;
  // The banners, which wait hidden in the scene.
  Ref<Object> fxStartLevel;
  Ref<Object> fxVictory;
  Ref<Object> activeSkillText;
  Ref<Object> warningBoss;

  // Pickups that the level itself drops; see ItemController::Spawn.
  Template itemPowerUp;
  Template itemHommingMissile;
  Template itemLaser;
  Template itemWaveCutter;
  Template itemBomb;
  Template itemEventRotatePrefab;
};

}  // namespace korvane
