// A piece of an enemy or a boss with hit points of its own: a shield's core, a head, a turret. Broken, it can
// no longer be hit until it is mended. Its owner listens to `onBroken`, or content binds it.
#pragma once

#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

class EnemyHPbar;

class DamageablePart : public EnemyCollisionBase {
 public:
  // Whole again. It also is when it first appears.
  virtual void ResetData();
  bool IsBroken() const { return currentHP < 1; }

  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void Pool_EffectDie() override;

  void OnCreated() override;
  static void Describe(Schema<DamageablePart>& s);

  int maxHP = 1;
  int currentHP = 0;
  EventList onBroken;

 protected:
  // The hit points that such a hit takes.
  virtual int LossFrom(int damage) const;
  virtual void Break();

  // Whether the player's bonus against bosses counts.
  bool ofBoss = true;
  // Unless it is set, the one on this object.
  Ref<SpriteRenderer> spr;
  Ref<EnemyHPbar> enemyHpBarIns;

 private:
  void ShowWhole(bool whole);

  // Without it the look does not change.
  SpriteName brokenSprite;
  std::string wholeSprite;
};

}  // namespace korvane
