// What the Starbomb and the Ice Shard throw with their skills. Both fly for a while, stop, and do their work
// on the spot. Their times are real seconds.
#pragma once

#include "game/fight/enemy/detonator.h"
#include "game/player/bullets/carrier_bullet.h"

namespace korvane {

// The bomb. When its fuse runs out or it touches an enemy, its hit circle swells for a moment.
class BulletActiveSkillPlane8 : public Component, public Detonator {
 public:
  void Detonate() override;

  void OnEnabled() override;
  static void Describe(Schema<BulletActiveSkillPlane8>& s);

 private:
  void SetExploding(bool isOn);

  Ref<Object> explosiveFx;
  Ref<Object> sBullet;
  float timeBeforeExplosive = 1;
  float timeExistExplosive = 0.5f;
  float sizeBoxColliderNormal = 0.35f;
  float sizeBoxColliderExplosive = 1.1f;

  bool isExplosiving = false;
};

// The crystal. It sprays splinters, and more of them the longer the ship's skill lasts.
class BulletActiveSkillPlaneIceShard : public CarrierBullet {
 public:
  void OnEnabled() override;
  static void Describe(Schema<BulletActiveSkillPlaneIceShard>& s);

 private:
  void ScaleSpray();
  Routine StartShoot();

  float timeBeforeShoot = 1;
  // The template's count, from which every pooled life starts again.
  int numberBulletOrigi = 0;
};

}  // namespace korvane
