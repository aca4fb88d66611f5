// Small things that an enemy bullet's template can add to its flight. Each begins anew whenever the bullet
// is taken from the pool.
#pragma once

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
class TweenComponent;
}  // namespace engine

namespace korvane {

class UbhShotCtrl;

// A bullet of the type EchGreen grows in.
class BulletEnemyController : public Component {
 public:
  NESTED_ENUM(TypeEnemyBullet, MainWeapon, EchGreen);

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BulletEnemyController>& s);

 private:
  bool GrowsIn() const { return typeEnemyBullet == TypeEnemyBullet::EchGreen && tweenScaleEchGreen; }

  TypeEnemyBullet typeEnemyBullet = TypeEnemyBullet::MainWeapon;
  Ref<TweenComponent> tweenScaleEchGreen;
};

// Goes back to the pool after a time.
class BulletDeActiveByTime : public Component {
 public:
  void OnEnabled() override;
  static void Describe(Schema<BulletDeActiveByTime>& s);

 private:
  float time = 0.75f;
  Ref<ParticleSystem> fx_Bullet;
};

// Is harmless at first.
class BulletActiveByTime : public Component {
 public:
  void OnEnabled() override;
  static void Describe(Schema<BulletActiveByTime>& s);

 private:
  float timeDelay = 1;
  Ref<Collider> collider2D;
};

// Holds a child at the mirror image of the rotation that the bullet was enabled with, which for one taken
// from the pool is upright.
class RotationBullet : public Component {
 public:
  void OnEnabled() override;
  void OnLateFrame() override;
  static void Describe(Schema<RotationBullet>& s);

 private:
  // Unless it is set, the first child.
  Ref<Object> bulletChild;
  Quat startTranform = kNoRotation;
};

// After a delay it fires a gun of its own or, without one, disappears.
class GameObjectShootBullet : public Component {
 public:
  void OnEnabled() override;
  static void Describe(Schema<GameObjectShootBullet>& s);

 private:
  void DeActiveBullet();

  Ref<UbhShotCtrl> gun;
  float timeStartShoot = 0;
};

}  // namespace korvane
