// The Hydra, the world boss of world 13: a body with two heads. The heads fight alone until both are shot
// down; then the body changes form, can be hit, and fights from its phase table while the heads come back
// 4 s after each death. The left head fires crystal shots that leave diamond circles on the screen's edges,
// the right head lays crystals that a chain laser bursts one after another, and a thunder strike bursts
// every circle on the field, highest first. An override hides the heads behind a spinning ring of them.
#pragma once

#include <memory>
#include <vector>

#include "game/bosses/world/world_boss_action.h"
#include "game/enemies/damageable_part.h"

namespace engine {
class Animator;
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
class RotationTween;
class ScaleTween;
class SpriteRenderer;
class Bullet;
}  // namespace engine

namespace korvane {

class BossHydraAction;
class BossHydraBombLaserController;
class BossHydraDiamon;
class BossHydraHeadCollision;
class BossHydraUltiThunder;
class UbhShotCtrl;

// The triggers and states of one head's animator.
class BossHydraAnimHead : public Component {
 public:
  void HeadChangeAnimAtk1_Atk1() { Trigger("isAtk1_Attack1"); }
  void HeadChangeAnimAtk2_Atk1() { Trigger("isAtk2_Attack1"); }
  void HeadChangeAnimAtk3_Atk1() { Trigger("isAtk3_Attack1"); }
  void HeadChangeAnimAtk1_Atk2() { Trigger("isAttack2"); }
  void HeadChangeAnimAtk1_Atk3() { Trigger("isAttack3"); }
  void HeadChangeAnimAtkToIdle() { Trigger("isIdle"); }
  void HeadChangeAnimGrowToIdle() { Trigger("isGrowToIdle"); }
  void HeadChangeAnimHide() { Trigger("isHide"); }
  void HeadChangeAnimToOverride();
  void AnimHeadResetAllTrigger();
  void HeadChangeAnimOut();
  void HeadChangeEndAnimOut();
  void Play(std::string_view state);

  static void Describe(Schema<BossHydraAnimHead>& s);

  Ref<Animator> animHead;
  Ref<Animator> animBody;

 private:
  void Trigger(std::string_view name);
};

class BossHydraAnimBody : public Component {
 public:
  void BodyTransF1toF2();
  void BodyTransF2toF3();
  void BodyTransF3toF2();
  void BodyChangeAnimAtk1();
  void BodyChangeAnimAtk2();
  void BodyChangeAnimAtk3();
  void ChangeAnimIdleForm3();
  void ResetAnimForm2();

  void OnCreated() override;
  static void Describe(Schema<BossHydraAnimBody>& s);

  Ref<Animator> animBody;
  Ref<Animator> animHeadLeft;
  Ref<Animator> animHeadRight;
};

// Moves body and heads together from form to form. Each change settles into its idle states 0.75 s later.
class BossHydraAnimController : public Component {
 public:
  void ChangeAnimF1toF2();
  void ChangeAnimF2toF3();
  void ChangeAnimF3toF2();
  void ChangeAnimHeadShow();

  static void Describe(Schema<BossHydraAnimController>& s);

  Ref<BossHydraAnimHead> animHeadLeft;
  Ref<BossHydraAnimHead> animHeadRight;
  Ref<BossHydraAnimBody> animBody;
  Ref<BossHydraAction> bossHydraAction;

 private:
  void GrowHeadsBack();
  void SettleForm2();
};

// What both heads share: their hit points are their collision's, and in form 2 they come back 4 s after
// death.
class BossHydraHead : public Component {
 public:
  bool IsAlive() const;
  // Back at full hit points, bar shown, hittable.
  void Restore();
  // As at the start of a fight, with these hit points: also looping again.
  void Revive(int maxHP);
  void SetHittable(bool hittable) const;
  void ShowBar(bool shown) const;
  virtual void StopLoop() = 0;
  virtual void AllowLoop() = 0;
  virtual bool Loops() const = 0;
  BossHydraAnimHead& Anim() const;

  void OnCreated() override;
  static void Describe(Schema<BossHydraHead>& s);

  Ref<BossHydraAction> bossObj;
  Ref<BossHydraAnimController> animController;
  Ref<BossHydraHeadCollision> headAction;
  bool isDead = false;

 protected:
  bool isLeft = true;
};

class BossHydraLeftHeadAction : public BossHydraHead {
 public:
  // Its attack of form 1: every `timeLoop` seconds it rears and fires every gun.
  void CrystalShootLoop(float timeLoop);
  void StopLoop() override { isShootLoop = false; }
  void AllowLoop() override { isShootLoop = true; }
  bool Loops() const override { return isShootLoop; }

  void OnStarted() override;
  static void Describe(Schema<BossHydraLeftHeadAction>& s);

  std::vector<Ref<UbhShotCtrl>> gun;
  bool isShootLoop = true;

 private:
  Routine ShootLoop(float timeLoop);
};

class BossHydraRightHeadAction : public BossHydraHead {
 public:
  BossHydraRightHeadAction() { isLeft = false; }
  // Its attack of form 1: a bomb of four crystals every `timeLoop` seconds.
  void BombCrystalLoop(float timeLoop);
  void StopLoop() override { isLoop = false; }
  void AllowLoop() override { isLoop = true; }
  bool Loops() const override { return isLoop; }

  void OnStarted() override;
  static void Describe(Schema<BossHydraRightHeadAction>& s);

  Ref<BossHydraBombLaserController> bossHydraBombLaserController;
  std::shared_ptr<std::vector<Ref<BossHydraDiamon>>> listBossHydraDiamond =
      std::make_shared<std::vector<Ref<BossHydraDiamon>>>();
  Template bossHydraDiamondPrefab;
  Ref<ParticleSystem> fx_RightHead;
  Ref<ParticleSystem> fx_Start;
  bool isLoop = true;
  float minX = -3.6f, maxX = 3.6f, minY = -6.4f, maxY = 6.4f;

 private:
  Routine BombLoop(float timeLoop);
};

// A head's hit points and its death. A head shot down in form 1 waits for the other; in form 2 it comes back.
class BossHydraHeadCollision : public DamageablePart {
 public:
  void TakeDamage(int damage, bool fromServer) override;
  void ActiveHead();
  void OnStarted() override;
  static void Describe(Schema<BossHydraHeadCollision>& s);

  Ref<BossHydraHead> head;

 protected:
  void Break() override;
};

// The ring of heads of form 3.
class BossHydraHeadAround : public Component {
 public:
  void StartAround();
  static Routine Shoot(std::vector<BulletData> bulletData);
  static void Describe(Schema<BossHydraHeadAround>& s);

  Ref<BossHydraAction> bossHydraAction;
  Ref<RotationTween> tweenRotation;
};

// What a crystal bomb needs of its owner, the body or the right head.
struct CrystalBomb {
  int count = 0;
  std::shared_ptr<std::vector<Ref<BossHydraDiamon>>> pool;
  Template prefab;
  float minX = -3.6f, maxX = 3.6f, minY = -6.4f, maxY = 6.4f;
  Ref<BossHydraRightHeadAction> head;
  Ref<BossHydraAction> boss;
  // The body's bomb switches the head's collider off before the laser.
  bool ofBody = false;
};

// Lays the crystals one after another across the screen, then sends the chain laser from the right head.
Routine BombCrystal_Step1(CrystalBomb bomb);

class BossHydraAction : public WorldBossAction {
 public:
  BossHydraAction() : WorldBossAction({.tellsOverrideEnd = true}) {}
  void BombCrystal(std::string_view actionName);
  void CrystalShoot(std::string_view actionName);
  void SpiralCrystal(std::string_view actionName);
  void HomingCrystal(std::string_view actionName);
  void UltiThunder();
  void Override();
  void ThunderRage(std::string_view actionName);
  void UltiThunderOverride();
  void Pause();
  // A head has died in form 1: once both have, the body changes form.
  void StartActionFrom2();

  void Restart() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnDefeated() override;
  void OnDestroyed() override;
  static void Describe(Schema<BossHydraAction>& s);

  Ref<BossHydraAnimController> animController;
  Template bound;
  Template bossHydraDiamondPrefab;
  Ref<BossHydraBombLaserController> bossHydraBombLaserController;
  Ref<BossHydraUltiThunder> bossHydraUltiThunder;
  Ref<BossHydraLeftHeadAction> bossHydraLeftHeadAction;
  Ref<BossHydraRightHeadAction> bossHydraRightHeadAction;
  Ref<ScaleTween> tweenScale;
  Ref<BossHydraHeadAround> bossHydraHeadAround;
  Ref<ParticleSystem> fx_Override;
  Ref<EdgeCollider> edgeCollider2D;
  std::shared_ptr<std::vector<Ref<BossHydraDiamon>>> listBossHydraDiamond =
      std::make_shared<std::vector<Ref<BossHydraDiamon>>>();
  Ref<Object> obj;
  float minX = -3.6f, maxX = 3.6f, minY = -6.4f, maxY = 6.4f;
  bool isEndBombCrystal = true;
  bool isUltiThunder = false;
  bool isForm2 = false;
  // Each head's hit points, as a share of the body's.
  float headShare = 0.08f;

 protected:
  void OnNormalActionStart() override;
  Routine PrepareOverride() override;
  void OnReturnedToStage() override;
  void OnBackFromOverride() override;

 private:
  void StartActionAfterUltiThunder();
  void StartActionAfterUltiThunderOverride();
  void StrikeFromStage();
  Routine StrikeAfterBomb();
  Routine MakeCrystals();
  void ForEachHead(const std::function<void(BossHydraHead&)>& act) const;
};

}  // namespace korvane
