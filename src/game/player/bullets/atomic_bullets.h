// The Atomic Blaster's shells, of its second gun and of its skill, and the blasts that they leave. Their
// effects are listed by rank from C; a rank beyond a list takes its last.
#pragma once

#include "game/fight/enemy/detonator.h"
#include "game/player/bullets/carrier_bullet.h"

namespace korvane {

// The shell. Whatever it strikes makes its gun lay a blast, and gives the shell back.
class BulletPlayerAtomicBlasterActiveSkill : public CarrierBullet, public Detonator {
 public:
  void Detonate() override { FireGuns(); }

  void OnEnabled() override;
  static void Describe(Schema<BulletPlayerAtomicBlasterActiveSkill>& s);

 private:
  // Empty for the second gun's.
  std::vector<Template> Fx_Bullet;
  Ref<Object> effectIns;
};

// The blast. The skill's hurts all that enters it and wipes out enemy bullets; the second gun's smoulders for
// a second before it can hurt anything.
class BulletPlayerAtomicBlasterStep2 : public Component {
 public:
  NESTED_ENUM(TypeBullet, BulletSecondWeapon, BulletActiveSkill);

  void OnEnabled() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  static void Describe(Schema<BulletPlayerAtomicBlasterStep2>& s);

 private:
  bool IsOfSkill() const { return typeBullet == TypeBullet::BulletActiveSkill; }

  TypeBullet typeBullet = TypeBullet::BulletSecondWeapon;
  std::vector<Template> fxByRank;
  // Real seconds.
  float timeExist = 2;
  Ref<Object> effectIns;
};

}  // namespace korvane
