// What one hit of a player's projectile is worth, and who fired it. Enemies read it from whatever touches
// them, and for most tags then call Despawn. BulletItemValue is the same for the item weapons.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "game/fight/gun_types.h"

namespace engine {
class SpriteRenderer;
}

namespace korvane {

class PlayerInit;

class HitValue : public Component {
 public:
  // Gives the projectile back to its pool.
  void Despawn();
  static void Pool_EffectTriggerBullet(Ref<Object> at);
  static void Describe(Schema<HitValue>& s);

  int power = 0;
};

class BulletPlayerValue : public HitValue {
 public:
  // An empty sprite leaves the picture as it is.
  void SetValueStart(std::string_view spriteBullet, int powerBullet, Ref<PlayerInit> playerInitScript,
                     TypeGunPlayerShotBulletHell gun);

  Ref<PlayerInit> PlayerInitIns() const { return playerInitIns; }
  TypeGunPlayerShotBulletHell TypeGunPlayerShotBulletHellInBullet() const { return gunKind; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnDisabled() override { isDamage = false; }
  static void Describe(Schema<BulletPlayerValue>& s);

  // The endless mode's ammunition.
  bool isFreezeAmmo = false;
  bool isFlameAmmo = false;
  bool isCriticalAmmo = false;

 private:
  void DrawAmmoEffects();
  void FadeIfHarmless();

  // Left empty where the picture never changes.
  Ref<SpriteRenderer> spriteBulletIns;
  Ref<PlayerInit> playerInitIns;
  TypeGunPlayerShotBulletHell gunKind = TypeGunPlayerShotBulletHell::None;
  // An enemy that it stays in has been hurt a moment ago.
  bool isDamage = false;
  bool isFaded = false;
};

class BulletItemValue : public HitValue {
 public:
  void SetValueStart(int powerBullet);
  void OnTriggerEnter(Collider& other) override;
};

// A lasting projectile that wipes out enemy bullets, and hurts an enemy on screen at every physics step.
class BulletPlayerDestroyBulletEnemy : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};

}  // namespace korvane
