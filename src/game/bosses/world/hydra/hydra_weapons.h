// The Hydra's weapons: its crystals and the chain laser that bursts them, the diamond circles that its shots
// leave on the screen's edges, the thunder strike that bursts the circles, the crystal ball that the player
// can push back, the countdown diamond and the homing crystal.
#pragma once

#include <functional>
#include <vector>

#include "core/prelude.h"
#include "game/bosses/world/growing_line.h"

namespace engine {
class Body;
class Bullet;
class CircleCollider;
class EdgeCollider;
class LightningBolt;
class LightningTracker;
class LineRenderer;
class ParticleSystem;
class ScaleTween;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class BossHydraAction;
class BossHydraAnimHead;
class UbhShotCtrl;

// The boss by its tag, for pieces that no one gave it to.
Ref<BossHydraAction> FindHydra();
// The gun of a crystal, circle or diamond for the boss's phase: 0, 1 or 2.
Ref<UbhShotCtrl> GunOfPhase(const std::vector<Ref<UbhShotCtrl>>& guns, const Ref<BossHydraAction>& boss);
// Its colour flashes while `time` runs down by frames, every 0.1 s; `stop` ends it early, asked before each
// flash (a diamond that a thunder strike holds) or after it (a circle that the strike bursts flashes once).
enum class StopAsked { BeforeFlash, AfterFlash };
Routine FlashWhile(Ref<SpriteRenderer> sprite, float time, std::function<bool()> stop,
                   StopAsked asked = StopAsked::BeforeFlash);

// A crystal of a crystal bomb, which the chain laser bursts into the pattern of the boss's phase.
class BossHydraDiamon : public Component {
 public:
  void Shoot_Step1();
  void Shoot_Step2();
  void DeActive();
  Routine PoolExplosiveSmall();

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossHydraDiamon>& s);

  // Every enabled crystal, of the body and of the head.
  static std::vector<Ref<BossHydraDiamon>> listDiamond;
  static std::vector<Ref<Object>> listDiamondObj;

  std::vector<Ref<UbhShotCtrl>> gun;
  Ref<Bullet> ubhBullet;
  Ref<BossHydraAction> bossHydraAction;
  Ref<CircleCollider> circleCollider2D;
  Template particleSystem_Exp;
  Ref<ParticleSystem> fx_Start;
  Ref<SpriteRenderer> sprAnim;
  float time = 0.15f;
};

// One link of the chain laser.
class BossHydraBombLaserElement : public Component {
 public:
  void OnCreated() override;
  static void Describe(Schema<BossHydraBombLaserElement>& s);

  Ref<LineRenderer> lineRenderer;
  Ref<EdgeCollider> edgeCollider;
};

// From the right head to the highest crystal, then from crystal to crystal downwards.
class BossHydraBombLaserController : public Component {
 public:
  void StartLaserAction(Ref<BossHydraAnimHead> head);

  void OnStarted() override;
  static void Describe(Schema<BossHydraBombLaserController>& s);

  Ref<LineRenderer> lineFirst;
  Ref<BossHydraAction> bossHydraAction;
  Template bossHydraBombLaserElementPrefab;
  std::vector<Ref<BossHydraBombLaserElement>> bossHydraBombLaserElement;
  std::vector<Ref<Object>> bossHydraBombLaserElementCache;
  Ref<EdgeCollider> edgeColliderFirst;

 private:
  Routine LaserRoutine(Ref<BossHydraAnimHead> head);
  Routine DrawLink(Ref<LineRenderer> line, Ref<EdgeCollider> collider, Vec2 start, Vec2 end,
                   Ref<BossHydraDiamon> target);
  Routine HideLink(Ref<LineRenderer> line, Ref<EdgeCollider> collider, Ref<BossHydraDiamon> crystal);
};

// A circle that a shot has left on an edge. A thunder strike grows it, and it bursts.
class BossHydraDiamondCircle : public Component {
 public:
  void ExpCircle(float shootingTime);
  void DeActive();

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossHydraDiamondCircle>& s);

  static std::vector<Ref<BossHydraDiamondCircle>> listDiamondCircle;
  static std::vector<Ref<Object>> listDiamondCircleObj;
  static std::vector<Ref<CircleCollider>> listCollider;

  Ref<Bullet> ubhBullet;
  Ref<BossHydraAction> bossHydraAction;
  Ref<CircleCollider> circleCollider2D;
  Ref<ParticleSystem> fx_Circle;
  Ref<ScaleTween> tweenScale_Obj;
  Ref<SpriteRenderer> sprAnim;
  float time = 0.2f;
  Template fx_Exp;
  // Marks how far it will grow once a bolt has struck it.
  Ref<Object> warning;

 private:
  Routine Flash();
  Routine Grow(float range);
  Routine Burst();
  Routine PutAwaySoon();
  void PutAway();
};

// A crystal shot, which becomes a circle where it meets an edge.
class BulletCrytalShootBossHydra : public Component {
 public:
  void OnEnabled() override { isCollider = true; }
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<BulletCrytalShootBossHydra>& s);

  Template bossHydraDiamondCircle;
  Ref<Bullet> bullet;
  bool isCollider = true;
};

class BulletSpiralLaserElementBossHydra;

// A slow shot that stops after `timeShoot` and draws its curved laser lines.
class BulletSpiralLaserBossHydra : public Component {
 public:
  void Draw();
  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BulletSpiralLaserBossHydra>& s);

  Ref<ParticleSystem> effect;
  std::vector<Ref<BulletSpiralLaserElementBossHydra>> drawLines;
  float timeShoot = 1;
  Ref<Bullet> bullet;
};

// One curved laser line of a spiral shot, drawn point by point along its Bezier curves and then taken in from
// its start. Where it first meets an edge it leaves a circle.
class BulletSpiralLaserElementBossHydra : public GrowingLine {
 public:
  void OnStarted() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<BulletSpiralLaserElementBossHydra>& s);

  Ref<ParticleSystem> effectBase;
  Template bossHydraDiamonCirclePrefab;
  std::vector<Ref<BossHydraDiamondCircle>> arrBossHydraDiamon;
  // Until the line first meets an edge.
  bool isCollider = false;

 protected:
  void OnDrawStarted() override { isCollider = true; }
  Routine AfterDrawn() override;
  // The shot goes back to its pool.
  void OnRunOut(Ref<Object> holder) override;
};

class BossHydraLightningBoltCollision;

// Bolts from the boss to every circle on the field, highest first; each bursts its circle.
class BossHydraUltiThunder : public Component {
 public:
  Routine CoShowHide(std::function<void()> callback);
  void ActiveLightning(std::function<void()> callback);
  void PlayParticles();
  void StopParticles();
  void Pool_LightningBoltFX(Ref<Object> target);

  void OnStarted() override { usingSkillTime = 2.5f; }
  static void Describe(Schema<BossHydraUltiThunder>& s);

  float shootingTime = 1;
  float waitingTime = 0;
  Template lightningBoltPrefab;
  std::vector<Ref<LightningBolt>> listLightningBolt;
  std::vector<Ref<Object>> listLightningBoltCache;
  std::vector<Ref<LightningTracker>> tracker;
  std::vector<Ref<BossHydraLightningBoltCollision>> listLightningBoltCollision;
  Ref<ParticleSystem> fxBeforeShoot;
  Ref<Object> startPoint;
  float usingSkillTime = 2.5f;
  // Shows each bolt's way while the strike charges.
  Template warningLine;

 private:
  std::vector<Ref<Object>> warnings;
};

class BossHydraLightningBoltCollision : public Component {
 public:
  void DrawnCollider() { StartRoutine(StartDrawCollider()); }
  void HideCollider() { StartRoutine(StartHideCollider()); }
  Routine StartDrawCollider();
  Routine StartHideCollider();

  void OnEnabled() override;
  static void Describe(Schema<BossHydraLightningBoltCollision>& s);

  Ref<EdgeCollider> edgeCollider2D;
  Ref<Object> startPoint;
  Ref<Object> endPoint;
  std::vector<Vec2> arrpoint;
};

// A ball that falls from where it was fired. Shots push it back up; where it meets an edge it becomes a
// countdown diamond.
class BossHydraDiamondCircleUltimate : public Component {
 public:
  void SpawnDiamon();
  void StartDropFirst() { StartRoutine(DropFirst()); }
  void StartDrop() { StartRoutine(Drop()); }
  void Pool_EffectTriggerBullet(Ref<Object> bulletObject) const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<BossHydraDiamondCircleUltimate>& s);

  Template diamond;
  Ref<ScaleTween> tweenScale;
  Ref<Bullet> ubhBullet;
  Ref<Body> rigid;
  float speed = 6;
  float speedMax = 10;
  float speedDrop = 1.2f;
  float speedDropMax = 1.8f;
  bool isStart = false;
  Ref<CircleCollider> circleCollider2D;
  float speedTemp = 6;
  float speedDropTemp = 1.2f;
  Vec2 dir{0};
  bool isDrop = false;
  float index = 0.35f;

 private:
  Routine DropFirst();
  Routine Drop();
  // SpawnDiamon acts once in each life.
  bool spawned = false;
};

// Counts its seconds down, flashes and bursts into the pattern of the boss's phase.
class EnemyDiamond : public Component {
 public:
  void DeActive() { object->SetActive(false); }
  void OnEnabled() override;
  static void Describe(Schema<EnemyDiamond>& s);

  int timeCountDown = 3;
  Template fx_Exp;
  Ref<BossHydraAction> bossHydraAction;
  float time = 0.35f;
  Ref<SpriteRenderer> sprAnim;
  std::vector<Ref<UbhShotCtrl>> gun;

 private:
  Routine StartCountDownTime();
  Routine PoolExplosiveSmall();
};

// Flies for `timeStartShoot` seconds, stops, bursts and fires its gun.
class BossHydraCrystalBulletHoming : public Component {
 public:
  void DeActiveBullet();
  void OnEnabled() override;
  void OnDisabled() override { StopAllRoutines(); }
  static void Describe(Schema<BossHydraCrystalBulletHoming>& s);

  Ref<SpriteRenderer> spriteRenderer;
  Ref<UbhShotCtrl> gun;
  Ref<Bullet> ubhBullet;
  Template fx_Exp;
  float timeStartShoot = 1;

 private:
  Routine Fly();
};

}  // namespace korvane
