// BuomChua, the clan war's butterfly: a centre gun with a burst after each blink, two mini guns, two lasers
// that follow the ship and end by making the boss blink elsewhere, a plasma gun whose barrels sweep while the
// boss holds still, and a flight of butterflies.
#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/appearance.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/turns/free_turn.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kLaserCharge = 3;
constexpr float kBlinkMoves = 0.5f;
constexpr float kAfterBlinkGun = 0.35f;
constexpr float kAfterBlinkGlow = 0.7f;
constexpr float kAimClamp = 45;
constexpr float kAimSpeed = 0.6f;
constexpr float kPlasmaSwing = 0.6f;
constexpr float kPlasmaCharge = 3.2f;
constexpr float kPlasmaWaitsForLaser = 4;
constexpr float kLaserWaitsForPlasma = 3;
constexpr float kButterflyStep = 0.25f;
constexpr float kBackOnItsPath = 0.5f;

}  // namespace

// The boss holds its guns and the guns refer back to the boss. Those of their methods that look
// inside it are therefore defined after it, further down.
class BossBuomChuaClanWarAction;

// Its wind-down stops nothing: the list's guns end by themselves.
class BossBuomChuaMainWeaponCenter : public ClanWarBossGun {
 public:
  BossBuomChuaMainWeaponCenter() : ClanWarBossGun({.windUp = 0.25f, .idleDelay = 0.5f}) {}

  void ShootMainWeaponStep3() override {
    SetTrigger(anim, "isAttack3");
    HideEffects(effectStep1Gun);
    Delay(this, timing.idleDelay, [this] { ChangeAnim_Atk_To_Idle(); });
  }
  // Called once the boss stands at its new point. The glow shows at once, the gun starts after
  // 0.35 seconds, and the glow goes out at 0.7, so it covers the start of the burst.
  void ShootBulletAfterBlink() {
    ShowEffect(effectBlink);
    Delay(this, kAfterBlinkGun, [this] {
      if (gunAfterBlink) gunAfterBlink->StartShotRoutine();
    });
    Delay(this, kAfterBlinkGlow, [this] { HideEffect(effectBlink); });
  }

  static void Describe(Schema<BossBuomChuaMainWeaponCenter>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(gunAfterBlink), FIELD(effectBlink));
    s.Operations(OP(ShootBulletAfterBlink));
  }

 private:
  Ref<UbhShotCtrl> gunAfterBlink;
  Ref<ParticleSystem> effectBlink;
};
REGISTER_COMPONENT(BossBuomChuaMainWeaponCenter);

// Only the timings are its own; every step is the base's.
struct BossBuomChuaMainWeaponMiniGun : ClanWarBossGun {
  BossBuomChuaMainWeaponMiniGun() : ClanWarBossGun({.windUp = 0.4f, .idleDelay = 0.3f}) {}
};
REGISTER_COMPONENT(BossBuomChuaMainWeaponMiniGun);

// Its barrels sweep while the boss holds still; the gun's own end lets it go on.
class BossBuomChuaPlasmaGunLeftRight : public Component {
 public:
  void ShootPlasmaStep1();
  // The glow announces the shot for 3.2 seconds. With the swing of 0.6 before it, the gun starts
  // 3.8 seconds after ShootPlasmaStep1.
  void ShootPlasmaStep2() {
    ShowEffect(effect);
    Delay(this, kPlasmaCharge, [this] {
      if (object->IsActiveInScene() && gun) gun->StartShotRoutine();
    });
  }
  // No timer here leads to this step. Until it is called the boss stays paused on its path, the
  // barrels keep their tweens and the lasers do not turn.
  void ShootPlasmaStep3();

  static void Describe(Schema<BossBuomChuaPlasmaGunLeftRight>& s) {
    s.Base<Component>().Fields(FIELD(bossObj), FIELD(effect), FIELD(gun), FIELD(tweenLaserLeft),
                               FIELD(tweenLaserRight), FIELD(isRotationGunPlasma));
    s.Operations(OP(ShootPlasmaStep1), OP(ShootPlasmaStep2), OP(ShootPlasmaStep3));
  }

  // True from the first plasma step to the third. The lasers read it each frame to hold their
  // angle, and ShootLaser reads it to put off its start.
  bool isRotationGunPlasma = false;

 private:
  Ref<BossBuomChuaClanWarAction> bossObj;
  Ref<ParticleSystem> effect;
  Ref<UbhShotCtrl> gun;
  Ref<RotationTween> tweenLaserLeft, tweenLaserRight;
};
REGISTER_COMPONENT(BossBuomChuaPlasmaGunLeftRight);

// Follows the ship while it charges and burns, then makes the boss blink to another point.
class BossBuomChuaLaserGun : public Component {
 public:
  // The charge takes 3 seconds and the beam burns for timeLaserShow, 3 by default, so
  // isFollowPlayer stays true for about 6 seconds. Each stage is a routine that starts the next,
  // so StopAllRoutines breaks the chain wherever it stands.
  void ShootLaserStep1() {
    isFollowPlayer = true;
    SetTrigger(animLaserGun, "isAttack1");
    ShowEffect(effectLaser);
    if (spriteBasedLaser) spriteBasedLaser->Charge();
    StartRoutine("ShootLaserStep2", ShootLaserStep2());
  }
  void ChangeAnim_Atk_To_Idle() { SetTrigger(animLaserGun, "isIdle"); }
  void StopShootLaserWhenDie() { StopAllRoutines(); }

  void OnStarted() override {
    thisLaserSetBlink = true;
    if (spriteBasedLaser) spriteBasedLaser->Extinguish();
  }
  void OnFrame() override;
  static void Describe(Schema<BossBuomChuaLaserGun>& s) {
    s.Base<Component>().Fields(FIELD(thisLaserSetBlink), FIELD(effectLaser), FIELD(bossAction),
                               FIELD(animLaserGun), FIELD(spriteBasedLaser), FIELD(timeLaserShow),
                               FIELD(isFollowPlayer));
    s.Operations(OP(ShootLaserStep1), OP(ChangeAnim_Atk_To_Idle), OP(StopShootLaserWhenDie));
  }

  bool thisLaserSetBlink = true;
  bool isFollowPlayer = false;

 private:
  Routine ShootLaserStep2() {
    co_await Seconds(kLaserCharge);
    SetTrigger(animLaserGun, "isAttack2");
    if (spriteBasedLaser) spriteBasedLaser->Burn();
    HideEffect(effectLaser);
    StartRoutine("ShootLaserStep3", ShootLaserStep3());
  }
  Routine ShootLaserStep3() {
    co_await Seconds(timeLaserShow);
    if (spriteBasedLaser) spriteBasedLaser->Extinguish();
    // Aiming ends before the blink, so that from the next frame OnFrame turns the gun back to rest
    // instead of after the ship.
    isFollowPlayer = false;
    SetTrigger(animLaserGun, "isAttack3");
    if (thisLaserSetBlink) Blink();
  }
  void Blink();

  Ref<ParticleSystem> effectLaser;
  Ref<BossBuomChuaClanWarAction> bossAction;
  Animators animLaserGun;
  Ref<EnemyBeam> spriteBasedLaser;
  float timeLaserShow = 3;
};
REGISTER_COMPONENT(BossBuomChuaLaserGun);

class BossBuomChuaSpawnBuffterFly : public ClanWarBossGun {
 public:
  BossBuomChuaSpawnBuffterFly() : ClanWarBossGun({.windUp = kButterflyStep}) {}

  // Enters through the base's first step for its wind-up and effects; the override of the second
  // step then leads to the spawning and not to a volley.
  void SpawnButtterflyStep1() { ShootMainWeaponStep1(); }
  void ShootMainWeaponStep2() override { SpawnButtterflyStep2(); }
  void SpawnButtterflyStep2() {
    SetTrigger(anim, "isAttack2");
    // The butterflies are a turn of the level, started from tranSpawnBaby. With no FreeWaveOrlenda
    // in the scene none come, but the animation still runs to its end and the effects are hidden.
    if (const Ref<FreeWaveOrlenda> turns = FreeWaveOrlenda::Instance())
      turns->StartTurn("SpawnBuffterFly", tranSpawnBaby);
    Delay(this, kButterflyStep, [this] { SpawnButtterflyStep3(); });
  }
  void SpawnButtterflyStep3() {
    SetTrigger(anim, "isAttack3");
    HideEffects(effectStep1Gun);
  }

  static void Describe(Schema<BossBuomChuaSpawnBuffterFly>& s) {
    s.Base<ClanWarBossGun>().Fields(FIELD(tranSpawnBaby).Required(), FIELD(bossActionIns));
    s.Operations(OP(SpawnButtterflyStep1), OP(SpawnButtterflyStep2), OP(SpawnButtterflyStep3));
  }

 private:
  Ref<Object> tranSpawnBaby;
  // Its owner; the spawner has no need of it.
  Ref<ClanWarBossAction> bossActionIns;
};
REGISTER_COMPONENT(BossBuomChuaSpawnBuffterFly);

class BossBuomChuaClanWarAction : public ClanWarBossAction {
 public:
  void ShootMainWeapon() { Attack("ShootMainWeapon", bossMainWeanponCenter); }
  void ShootMainMiniGun() {
    Attack("ShootMainMiniGun", bossMainWeanponMiniGunLeft, bossMainWeanponMiniGunRight);
  }
  void ShootGunPlasma() {
    if (!bossPlasmaGun) return;
    // Only the left laser is asked, since ShootLaser starts both together. The answer is taken
    // once, at the call: 4 seconds of waiting if it is following the ship, otherwise none.
    const bool waits = bossLaserGunLeft && bossLaserGunLeft->isFollowPlayer;
    Delay(this, waits ? kPlasmaWaitsForLaser : 0, [this] { bossPlasmaGun->ShootPlasmaStep1(); });
  }
  void ShootLaser() {
    // The counterpart of the wait in ShootGunPlasma: if the barrels are sweeping at the call, both
    // lasers start 3 seconds later. The flag is not looked at again after the wait.
    const bool waits = bossPlasmaGun && bossPlasmaGun->isRotationGunPlasma;
    Delay(this, waits ? kLaserWaitsForPlasma : 0, [this] {
      for (const Ref<BossBuomChuaLaserGun>& gun : {bossLaserGunLeft, bossLaserGunRight})
        if (gun) gun->ShootLaserStep1();
    });
  }
  void ShootBulletAfterBlink() {
    if (bossMainWeanponCenter) bossMainWeanponCenter->ShootBulletAfterBlink();
  }
  void SpawBuffterfly() {
    if (bossSpawnBuffterfly) bossSpawnBuffterfly->SpawnButtterflyStep1();
  }

  // A point of listPoinBlink, where the boss's parent stands.
  Vec3 GetPoinBlink() {
    // More than a getter: it takes the boss off its path first, so call it only when the boss is
    // about to be moved. SetNextPath is what sends it flying again.
    if (const Ref<PathMover> mover = M_SplineMove()) {
      mover->Stop();
      mover->ResetToStart();
    }
    // With no points to choose from, the boss stays where the reset of its path has left it.
    if (listPoinBlink.empty()) return object->LocalPosition();
    const Vec3 point = listPoinBlink[Random::Range(0, std::ssize(listPoinBlink))];
    // The points are given in the space of the boss's parent, so its offset is taken off to get a
    // local position: for a point at (3, 5) and a parent at (1, 2) the result is (2, 3).
    return object->Parent() ? point - object->Parent()->LocalPosition() : point;
  }
  void Blink() {
    for (const Ref<AlphaTween>& tween : {tweenAlphaBlinkDau, tweenAlphaBlinkDuoi})
      if (tween) tween->Restart();
  }
  // The blink's tweens ping-pong until told otherwise, so the head and tail are left solid.
  void EndBlink() {
    for (const Ref<AlphaTween>& tween : {tweenAlphaBlinkDau, tweenAlphaBlinkDuoi}) {
      if (!tween) continue;
      // Switching the tween off leaves the sprite at whatever alpha it had reached, perhaps nearly
      // invisible. The white tint after it is what makes it solid again.
      tween->SetEnabled(false);
      Appearance::SetTint(*tween->object, kWhite);
    }
  }
  // For the guns, which pause and resume the path. It can be null, so they test it before each
  // use, and the pointer is not theirs to keep.
  PathMover* Mover() { return M_SplineMove().Get(); }

  void Die(EnemyKilledBy type) override {
    ClanWarBossAction::Die(type);
    // Comes after the base's Die, so that routines started there on this component end as well.
    StopAllRoutines();
  }
  // Its own: the routines stop, and the bar stays.
  void OnDisabled() override { StopAllRoutines(); }

  static void Describe(Schema<BossBuomChuaClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(
        FIELD(bossMainWeanponCenter), FIELD(bossMainWeanponMiniGunLeft), FIELD(bossMainWeanponMiniGunRight),
        FIELD(bossLaserGunLeft), FIELD(bossLaserGunRight), FIELD(bossSpawnBuffterfly), FIELD(bossPlasmaGun),
        FIELD(tweenAlphaBlinkDau), FIELD(tweenAlphaBlinkDuoi), FIELD(listPoinBlink));
    s.Operations(OP(ShootMainWeapon), OP(ShootMainMiniGun), OP(ShootGunPlasma), OP(ShootLaser),
                 OP(ShootBulletAfterBlink), OP(SpawBuffterfly));
  }

  Ref<BossBuomChuaPlasmaGunLeftRight> bossPlasmaGun;

 private:
  Ref<BossBuomChuaMainWeaponCenter> bossMainWeanponCenter;
  Ref<ClanWarBossGun> bossMainWeanponMiniGunLeft, bossMainWeanponMiniGunRight;
  Ref<BossBuomChuaLaserGun> bossLaserGunLeft, bossLaserGunRight;
  Ref<BossBuomChuaSpawnBuffterFly> bossSpawnBuffterfly;
  Ref<AlphaTween> tweenAlphaBlinkDau, tweenAlphaBlinkDuoi;
  std::vector<Vec3> listPoinBlink;
};
REGISTER_COMPONENT(BossBuomChuaClanWarAction);

// The flag goes up before anything moves, so the lasers hold their angle for the whole sweep.
// Pausing the path, unlike stopping it, lets the third step resume it from the same place.
void BossBuomChuaPlasmaGunLeftRight::ShootPlasmaStep1() {
  isRotationGunPlasma = true;
  for (const Ref<RotationTween>& tween : {tweenLaserLeft, tweenLaserRight})
    if (tween) tween->Restart();
  if (bossObj && bossObj->Mover()) bossObj->Mover()->Pause();
  Delay(this, kPlasmaSwing, [this] { ShootPlasmaStep2(); });
}

void BossBuomChuaPlasmaGunLeftRight::ShootPlasmaStep3() {
  if (bossObj && bossObj->Mover()) bossObj->Mover()->Resume();
  isRotationGunPlasma = false;
  for (const Ref<RotationTween>& tween : {tweenLaserLeft, tweenLaserRight}) {
    if (!tween) continue;
    // A tween that is switched off leaves its barrel at the angle it had reached, so the angle is
    // set back to zero by hand for the next sweep.
    tween->SetEnabled(false);
    tween->object->SetAngle(0);
  }
  HideEffect(effect);
}

// The sweep comes first: while it lasts the gun keeps its angle, even if it is following the ship.
// Otherwise it returns to rest when idle and turns towards the ship when following; with no ship
// in the scene it keeps its last angle.
void BossBuomChuaLaserGun::OnFrame() {
  const bool sweeping =
      bossAction && bossAction->bossPlasmaGun && bossAction->bossPlasmaGun->isRotationGunPlasma;
  if (sweeping) return;
  if (!isFollowPlayer) return object->SetRotation(Quat{1, 0, 0, 0});
  if (const Ref<Object> ship = Scenes::FindByTag("player"))
    HelperHask::LookAtToDirectionClamp(Vec2(ship->Position() - object->Position()), object, kAimClamp,
                                       kAimSpeed);
}

// The boss pauses and fades, jumps at 0.5 seconds and takes a new path at 1 second. The burst's
// gun starts at 0.85, thus from the new point and before the boss flies on.
void BossBuomChuaLaserGun::Blink() {
  if (!bossAction) return;
  if (PathMover* mover = bossAction->Mover()) mover->Pause();
  bossAction->Blink();
  Delay(this, kBlinkMoves, [this] {
    // GetPoinBlink halts the path before the position is written, so the mover does not pull the
    // boss back. The burst comes after the jump for the same reason of place.
    bossAction->object->SetLocalPosition(bossAction->GetPoinBlink());
    bossAction->ShootBulletAfterBlink();
    Delay(this, kBackOnItsPath, [this] {
      // The boss may have begun to die during the blink, and StartDying has then stopped its path;
      // a new one would make it fly off while it explodes. The tint is restored in either case.
      if (!bossAction->bossFx) bossAction->SetNextPath();
      bossAction->EndBlink();
    });
  });
}

struct BossBuomChuaClanWarCollision : ClanWarBossCollision {};
REGISTER_COMPONENT(BossBuomChuaClanWarCollision);

}  // namespace korvane
