// War Turtle, the world boss of world 14: a shell with a head and five guns. It summons ice spirits that fire
// at the ship, shows mirrors that soak up the ship's shots and fire back, fires vortex lasers from its hand
// guns and a super ice beam from its back gun that follows the ship. In its rage (the override) it stands in
// an ice storm behind three mirrors, untouchable, and a ship that flies above the storm's ceiling dies.
#pragma once

#include <vector>

#include "game/bosses/world/growing_line.h"
#include "game/bosses/world/world_boss_action.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "kit/delay.h"

namespace engine {
class Animator;
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
class PathMover;
}  // namespace engine

namespace korvane {

class BossWarTurtleAction;
class DrawLine;
class DrawLineParent;
class EnemyAction2017;
class EnemyBeam;
class IceSpiritController;
class MirrorController;
class UbhShotCtrl;

// One animated part of the boss.
class BossWarTurtleAnimChange : public Component {
 public:
  void ChangAnimStep1() { Trigger("isAttack1"); }
  void ChangeAnimStep2() { Trigger("isAttack2"); }
  void ChangeAnimStep3() { Trigger("isAttack3"); }
  void ChangeAnimToIdle() { Trigger("isIdle"); }

  void OnStarted() override;
  static void Describe(Schema<BossWarTurtleAnimChange>& s);

  Ref<Animator> anim;

 private:
  void Trigger(std::string_view name);
};

class BossWarTurtleAction : public WorldBossAction {
 public:
  BossWarTurtleAction();

  void IcySpirit(int number) { StartRoutine(CastSpirits(number)); }
  void ReflectMirror(int number);
  void VortexLaser(int number);
  void SuperIceBeam();
  void Override(int n);

  void OnStarted() override;
  void OnPhysicsStep() override;
  void OnDefeated() override;
  static void Describe(Schema<BossWarTurtleAction>& s);

  Ref<Object> player;
  Ref<BossWarTurtleAnimChange> animHead, animGun_S_Left, animGun_S_Right, animGun_Hand_Left,
      animGun_Hand_Right, animGun_Back;
  Ref<MirrorController> mirrorController, mirrorControllerOverride;
  Ref<IceSpiritController> icyController;
  Ref<ParticleSystem> iceStorm, iceSprit_Atk, effectOverride, effectLaserBeam, effectRage,
      effectBeforeOverride;
  Ref<Object> effectSign;
  // Where the ship may not fly during the rage, for the pilot's eye.
  Ref<Object> ceiling;
  bool isFollowPlayer = false;
  bool inOverride = false;

 protected:
  Routine PrepareOverride() override;
  void OnNormalActionStart() override;
  void EndOverrideRun() override;
  void OnBackFromOverride() override;
  // A phase change cut the beam's and the rage's timed steps: what they would have put away goes now.
  void OnActionsStopped() override;

 private:
  void PutAwayBeams();
  Routine CastSpirits(int number);
  Routine EndIceBeam(Ref<Object> beam, float time);
  Routine StartShootLaserInOverride(ActionInOverride entry);
  Routine ShootBulletInOverride();
  Vec3 SpiritPoint() const;
  void HideMirrors() const;
  void StartIceStorm();
  void StormLoops(bool loops) const;
  void ShowOverrideMirrors();
};

class BossWarTurtleCollision : public BossCollision {
 public:
  BossWarTurtleCollision();
};

// An ice spirit: it appears, turns to the ship and fires until its time is up or it is shot down.
class IceSpiritBullet : public Component {
 public:
  void Shoot();
  void HideBullet() { object->SetActive(false); }
  void StartShoot(float time);

  void OnEnabled() override;
  void OnFrame() override;
  static void Describe(Schema<IceSpiritBullet>& s);

  Ref<UbhShotCtrl> gun;
  Ref<ParticleSystem> effect;
  Ref<Object> child;
  Ref<Object> player;
  Ref<EnemyAction2017> enemyIns;
  Ref<ParticleSystem> effectShoot;
  float timeHide = 6;
  float timeDelayShoot = 1.5f;
  Ref<Collider> collider;
  // Marks the spot while the spirit arms.
  Ref<Object> danger;
};

// Makes the spirits of every phase and the two mirror sets, and places spirits where the boss asks.
class IceSpiritController : public Component {
 public:
  void ActiveBullet(int phase, int number, Vec3 position);
  void ActiveBulletInOverride(int number, Vec3 position);

  void OnStarted() override;
  static void Describe(Schema<IceSpiritController>& s);

  std::vector<Template> icySpiritBullet;
  Template bulletInOverridePrefab, mirrorParentOverridePrefab, mirrorParentPrefab;
  Ref<BossWarTurtleAction> bossObj;
  std::vector<std::vector<Ref<Object>>> arrIcySpiritBullet;
  std::vector<Ref<Object>> arrBulletInOverride;
  std::vector<Vec3> listPositionIce;
};

class MirrorElementControll;

// A set of mirrors.
class MirrorController : public Component {
 public:
  void ShowMirror(int number);
  void HideAllMirror();

  static void Describe(Schema<MirrorController>& s);

  std::vector<Ref<MirrorElementControll>> mirrorElement;
  float timeHideMirror = 6;
};

// A mirror that charges from the ship's hits, blue to yellow to red, and then fires back.
class MirrorElementControll : public Component {
 public:
  float Count() const { return count; }
  void SetCount(float value);
  void Mirror_Step1() { Trigger("isBlue"); }
  void Shoot();
  void DeActiveShield();
  void ChangeAnimToBlue() { Trigger("isBlue"); }

  void OnStarted() override;
  void OnEnabled() override;
  static void Describe(Schema<MirrorElementControll>& s);

  Vec3 startPosition{0};
  float count = 0;
  Ref<UbhShotCtrl> gun;
  Ref<BossWarTurtleAction> bossObj;
  Ref<MirrorController> mirrorController;
  Ref<PathMover> splineMove;
  Ref<ParticleSystem> effect;
  Ref<Animator> anim;

 private:
  void Trigger(std::string_view name);
  bool started = false;
};

// A mirror's hit area: the ship's shots stop on it and charge it.
class MirrorCollision : public EnemyCollisionBase {
 public:
  void HandleContact(Collider& other) override;
  static void Describe(Schema<MirrorCollision>& s);

  Ref<MirrorElementControll> mirrorObj;
  float index = 10;
};

// Straight lasers from the hand guns: a second's charge, a burn, and arcs toward the ship's row as they end.
class VortexLaser : public Component {
 public:
  void ShootLaserStep1();
  void FinishTweenShootLaser() { StartRoutine("StopShootLaser", StopShootLaser()); }
  void StopShootLaserWhenDie();

  void OnStarted() override;
  static void Describe(Schema<VortexLaser>& s);

  float timeLaser = 1.5f;
  std::vector<Ref<EnemyBeam>> spriteBasedLaserList;
  std::vector<Ref<Object>> blueLaserArc;
  Template drawLinePrefabs;
  Ref<DrawLineParent> drawLine;
  // The ice beam draws no arcs and sets its parent's aim straight at its end.
  bool isIceBeam = false;

 private:
  Routine ShootLaserStep2();
  Routine StopShootLaser();
  void Lasers(bool on) const;
};

// The back gun's beam.
class SuperIceBeamController : public VortexLaser {
 public:
  SuperIceBeamController() { isIceBeam = true; }
  static void Describe(Schema<SuperIceBeamController>& s);

  bool isShotLaserLoop = false;
};

// A vortex bolt: a shot that draws a short lightning line from itself toward the ship's row, point by point,
// lets it run out from where it began, and sets off its own arcs.
class VortexLaserBullet : public Component {
 public:
  static std::vector<Vec2> ConvertArray(const std::vector<Vec3>& source);

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<VortexLaserBullet>& s);

  Ref<LineRenderer> line;
  Ref<Object> player;
  Vec3 startPos{0}, endPos{0};
  Ref<Object> lineParent;
  Ref<ParticleSystem> effect;
  std::vector<Ref<DrawLine>> drawLines;
  std::vector<Vec3> arrPoint;
  Ref<EdgeCollider> collider;

 private:
  Routine Draw();
  Routine HideLine();
  void Show();
  void Place();
};

// An arc line of a vortex laser: a growing line whose set is gone once it has run out.
class DrawLine : public GrowingLine {
 public:
  static void Describe(Schema<DrawLine>& s);

 protected:
  void OnRunOut(Ref<Object> holder) override;
};

// A set of arc lines, placed on the ship's row.
class DrawLineParent : public Component {
 public:
  void StartSraw();

  void OnStarted() override { Place(); }
  static void Describe(Schema<DrawLineParent>& s);

  std::vector<Ref<DrawLine>> drawLines;
  Ref<Object> vortexParent;

 private:
  void Place();
};

}  // namespace korvane
