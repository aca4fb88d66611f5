/*
 * Sequences a boss that alternates between its normal attack list and an override during which it
 * waits above the screen. PrepareOverride plays the opening, the black hole attacks count
 * themselves in dem and report to CheckEndOverride, and the boss comes back through EndOverrideRun
 * or, when stunned, through BossStun. The steps are mostly nested delays, so the times add up from
 * step to step. The ship's protection must not outlast an interrupted opening, so its end has a
 * handle of its own. The crystal, the black holes and the sky are made once, reused and destroyed
 * with the boss.
 */
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/death/death.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr Vec3 kAboveScreen{0, 12, 0};
constexpr float kArmSwing = 1.2f, kSawThrow = 0.2f;
constexpr float kCannonInterval = 1, kCannonFinale = 0.5f;
constexpr float kPathBackAfterShields = 0.5f;
constexpr float kBlackHoleWindUp = 1;
// The override's opening, counted from its start.
constexpr float kClearField = 2.5f, kLeaveScreen = 3.5f, kCrystalIn = 4, kShipFree = 5;
// Longer than the last step of the opening at 5 seconds, so the ship has been free for 2.5 seconds
// when PrepareOverride returns.
constexpr float kOverrideOpening = 7.5f;
// Its ending, counted from the last attack.
constexpr float kSkyBack = 2.5f, kComeBack = 3, kReturnSeconds = 1, kPlaced = 0.5f;
constexpr float kStunCleanUp = 1, kStunPlaced = 0.5f;
constexpr float kFadeSwap = 1;

void Protect(bool on) {
  // Protection is the ship's reloading flag, shared with whatever else sets it. Without a local
  // ship nothing happens.
  if (const Ref<Aircraft> ship = AllPlayerManager::LocalShip()) ship->aircraftIsReloading = on;
}

}  // namespace

struct BossDeathCollision : BossCollision {
  BossDeathCollision() : BossCollision(kWorldBossHits) {}
};
REGISTER_COMPONENT(BossDeathCollision);

// Parts.

void BossDeathAnimController::Pose(const Ref<Animator>& animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void BossDeathAnimController::Play(const Ref<Animator>& animator, std::string_view state) {
  if (animator) animator->Play(state);
}

void BossDeathAnimController::ResetAnimAttackToIdle() {
  Play(animCam, "Cam_Idle");
  Play(animDroneLaserLeft, "DroneLaser_Idle");
  Play(animDroneLaserRight, "DroneLaser_Idle");
  Play(animHandLeft, "Hand_Idle");
  Play(animHandRight, "Hand_Idle");
  Play(animChainSawLeft, "ChainSaw_Idle");
  Play(animChainSawRight, "ChainSaw_Idle");
  // The full reset includes the back, face and head; ResetAnimIdle by itself leaves the arms,
  // saws, drones and cam as they are.
  ResetAnimIdle();
}

void BossDeathAnimController::ResetAnimIdle() {
  Play(animBackLeft, "Back_Idle");
  Play(animBackRight, "Back_Idle");
  Play(animFace, "Face_Idle");
  Play(animHead, "Head_Idle");
}

void BossDeathAnimController::Describe(Schema<BossDeathAnimController>& s) {
  s.Base<Component>().Fields(FIELD(animCam), FIELD(animDroneLaserLeft), FIELD(animDroneLaserRight),
                             FIELD(animHandLeft), FIELD(animHandRight), FIELD(animChainSawLeft),
                             FIELD(animChainSawRight), FIELD(animBackLeft), FIELD(animBackRight),
                             FIELD(animFace), FIELD(animHead));
// Mirrors the header's DEATH_PART_POSES: a part added there needs a line here too before its four
// methods become operations.
#define DEATH_PART_OPS(Part)                                                                   \
  OP(Part##ChangeAnimToAttack1), OP(Part##ChangeAnimToAttack2), OP(Part##ChangeAnimToAttack3), \
      OP(Part##ChangeAnimToIdle)
  s.Operations(DEATH_PART_OPS(HandLeft), DEATH_PART_OPS(HandRight), DEATH_PART_OPS(ChainSawLeft),
               DEATH_PART_OPS(ChainSawRight), DEATH_PART_OPS(DroneLaserLeft), DEATH_PART_OPS(DroneLaserRight),
               DEATH_PART_OPS(Cam), OP(ChangeAnimToAttack1), OP(ChangeAnimToAttack2), OP(ChangeAnimToAttack3),
               OP(ChangeAnimToIdle), OP(ResetAnimAttackToIdle), OP(ResetAnimIdle));
#undef DEATH_PART_OPS
}
REGISTER_COMPONENT(BossDeathAnimController);

// The sky.

void BossDeathBG::Change(bool toOverride) {
  if (fade) fade->SetActive(true);
  if (tweenAlpha) {
    tweenAlpha->SetEnabled(true);
    tweenAlpha->Restart();
  }
  // The skies are swapped one second into the fade, not at its start. The fade object stays on
  // until EndFade is called.
  Delay(this, kFadeSwap, [this, toOverride] {
    if (bossDeathBG) bossDeathBG->SetActive(toOverride);
  });
}

void BossDeathBG::EndFade() {
  if (fade) fade->SetActive(false);
  if (tweenAlpha) tweenAlpha->SetEnabled(false);
}

void BossDeathBG::Describe(Schema<BossDeathBG>& s) {
  s.Base<Component>().Fields(FIELD(fade), FIELD(tweenAlpha), FIELD(bossDeathBG), FIELD(bossDeathAction));
  s.Operations(OP(StartActiveBGOverride), OP(StartActiveBGNormal), OP(EndFade));
}
REGISTER_COMPONENT(BossDeathBG);

// The boss.

void BossDeathAction::StartBossAction() {
  EndShipProtection();
  WorldBossAction::StartBossAction();
}

void BossDeathAction::SuperCanon() {
  const ActionInPhase* entry = GetActionInPhase("SuperCanon");
  const int shots = entry && !entry->dataExtra.empty() ? entry->dataExtra.front() : 0;
  // The entry's first extra number is the count of rounds. A missing entry or number gives 0, and
  // 0 or 4 fires nothing at all.
  if (shots >= 1 && shots <= 3) StartRoutine(StartShootSuperCanon(shots));
}

Routine BossDeathAction::StartShootSuperCanon(int timeShoot) {
  if (gunLaserSuperCanon.size() < 2) co_return;
  for (int shot = 0; shot < timeShoot; ++shot) {
    // An odd or even draw picks the gun that leads the round, and 1 - first is the other: a 7
    // fires gun 1, then gun 0 a second later.
    const int first = Random::Range(0, 10) % 2;
    gunLaserSuperCanon[first]->StartLaser();
    co_await Seconds(kCannonInterval);
    gunLaserSuperCanon[1 - first]->StartLaser();
    co_await Seconds(kCannonInterval);
  }
  // The phase is read after the rounds, so one that changes meanwhile counts. From phase 1 on both
  // guns fire together at the end: after 2 rounds, at 4 + 0.5 = 4.5 seconds.
  if (phase < 1) co_return;
  co_await Seconds(kCannonFinale);
  gunLaserSuperCanon[0]->StartLaser();
  gunLaserSuperCanon[1]->StartLaser();
}

void BossDeathAction::CrossSphere() {
  bossDeathAnimController->HandLeftChangeAnimToAttack1();
  bossDeathAnimController->HandRightChangeAnimToAttack1();
  Delay(this, kArmSwing, [this] { ShootGunInAction("CrossSphere"); });
}

void BossDeathAction::ChainSaw() {
  bossDeathAnimController->ChainSawLeftChangeAnimToAttack1();
  bossDeathAnimController->ChainSawRightChangeAnimToAttack1();
  Delay(this, kArmSwing, [this] {
    ShootGunInAction("ChainSaw");
    // Counted from the launch of the saws, so the arms change pose 1.2 + 0.2 = 1.4 seconds into
    // the attack.
    Delay(this, kSawThrow, [this] {
      bossDeathAnimController->ChainSawLeftChangeAnimToAttack3();
      bossDeathAnimController->ChainSawRightChangeAnimToAttack3();
    });
  });
}

void BossDeathAction::DeathScythe() {
  bossDeathAnimController->CamChangeAnimToAttack1();
  Delay(this, kArmSwing, [this] { ShootGunInAction("DeathScythe"); });
}

void BossDeathAction::UltiBombLaser() {
  // The pause below is timed by the first shield, and front() needs a list that is not empty.
  if (bossDeathCrystalShieldCollisions.empty()) return;
  M_SplineMove()->Pause();
  for (const Ref<BossDeathCrystalShieldCollision> shield : bossDeathCrystalShieldCollisions)
    shield->ShootLaser();
  // The path rests for the first shield's laser time and a little more: 3 + 0.5 = 3.5 seconds by
  // default.
  Delay(this, bossDeathCrystalShieldCollisions.front()->timeShootLaser + kPathBackAfterShields,
        [this] { M_SplineMove()->Resume(); });
}

void BossDeathAction::BlackHoleShootGunSphere() {
  BlackHoleAttack("BlackHoleShootGunSphere", &BossDeathBlackHoldController::BlackHoleControllShootGunSphere);
}

void BossDeathAction::BlackHoleShootLaser() {
  BlackHoleAttack("BlackHoleShootLaser", &BossDeathBlackHoldController::BlackHoleControllShootLaser);
}

// The override's entries are named in firing order: the first attack looks up its name with 0 appended.
void BossDeathAction::BlackHoleAttack(std::string_view name,
                                      void (BossDeathBlackHoldController::*fire)(int)) {
  // Both kinds of attack share dem, so the numbers run on across them: spheres first and a laser
  // second look up "BlackHoleShootGunSphere0" and "BlackHoleShootLaser1".
  const ActionInOverride* entry = GetActionInOverride(fmt::format("{}{}", name, dem));
  // A missing entry fires with 0 but still counts below, so a gap in the data does not keep the
  // override from advancing.
  const int number = entry && !entry->dataExtra.empty() ? entry->dataExtra.front() : 0;
  if (bossDeathCrystal && bossDeathCrystal->fx_lighting) bossDeathCrystal->fx_lighting->Play();
  Delay(this, kBlackHoleWindUp, [this, fire, number] {
    if (bossDeathBlackHoleController) (*bossDeathBlackHoleController.*fire)(number);
    // The count goes up before it is passed, so the first attack reports 1. Raising it after the
    // wind-up also means that the next attack must not look up its name before then.
    CheckEndOverride(++dem);
  });
}

void BossDeathAction::InitForOverride() {
  // Made at the first override and kept for later ones. The crystal starts out of sight and
  // inactive, so that it can be shown at its own step.
  if (!bossDeathCrystal && bossDeathCrystalPrefab) {
    bossDeathCrystal =
        Instantiate(bossDeathCrystalPrefab, kAboveScreen, kNoRotation)->GetComponent<BossDeathCrystal>();
    bossDeathCrystal->bossDeathAction = Ref<BossDeathAction>(this);
    bossDeathCrystal->object->SetActive(false);
  }
  if (!bossDeathBlackHoleController && bossDeathBlackHoldControllerPrefab) {
    bossDeathBlackHoleController = Instantiate(bossDeathBlackHoldControllerPrefab, Vec3{0}, kNoRotation)
                                       ->GetComponent<BossDeathBlackHoldController>();
    bossDeathBlackHoleController->bossDeathAction = Ref<BossDeathAction>(this);
    bossDeathBlackHoleController->object->SetActive(false);
  }
  Protect(true);
  M_SplineMove()->Pause();
  if (fx_Override) fx_Override->Play();
  Delay(this, kClearField, [this] {
    // The loop walks a copy, because releasing a bullet can take it out of listBullet while the
    // loop is still running.
    for (const Ref<BossDeathBullet> bullet : std::vector(BossDeathBullet::listBullet)) {
      if (bullet && bullet->object->IsActiveInScene()) Bullet::ReleaseOn(bullet->object);
    }
    if (bossDeathBG) bossDeathBG->StartActiveBGOverride();
  });
  Delay(this, kLeaveScreen, [this] {
    object->SetPosition(kAboveScreen);
    // Out of sight it is out of reach, of homing shots too, until the normal list or a stun brings it back.
    // Its shields too, which would open its body; their reset makes them whole again.
    if (collider) collider->SetEnabled(false);
    for (const Ref<BossDeathCrystalShieldCollision> shield : bossDeathCrystalShieldCollisions) {
      for (const Ref<Collider> part : shield->object->GetComponents<Collider>())
        part->SetEnabled(false);
    }
    bossDeathAnimController->ResetAnimAttackToIdle();
    if (bossDeathBlackHoleController) bossDeathBlackHoleController->object->SetActive(true);
  });
  Delay(this, kCrystalIn, [this] {
    if (bossDeathCrystal) {
      // Placed before it is switched on, so it never shows above the screen. Its OnEnabled then
      // resets its data for this override.
      bossDeathCrystal->object->SetPosition(Vec3{0});
      bossDeathCrystal->object->SetActive(true);
    }
    if (bossDeathBlackHoleController) bossDeathBlackHoleController->StartActiveBlackHoleElement();
  });
  // The handle is kept so that a stun, a defeat or a disabled boss can end the protection early.
  protectionEnd = Delay(this, kShipFree, [] { Protect(false); });
}

void BossDeathAction::EndShipProtection() {
  // Without a pending end the flag is left alone, so calls outside an opening do not clear a
  // reload set elsewhere.
  if (!protectionEnd.IsPending()) return;
  protectionEnd.Dispose();
  Protect(false);
}

Routine BossDeathAction::PrepareOverride() {
  // This only schedules the opening's steps and returns at once; the wait below is what holds back
  // the attacks until they are done.
  InitForOverride();
  co_await Seconds(kOverrideOpening);
}

void BossDeathAction::EndOverrideRun() {
  // Counted from the call, the sky changes at 2.5 seconds, the boss starts back at 2.5 + 3 = 5.5,
  // and its normal list begins at 6.5.
  Delay(this, kSkyBack, [this] {
    if (bossDeathBG) bossDeathBG->StartActiveBGNormal();
    if (bossDeathCrystal) bossDeathCrystal->object->SetActive(false);
    Delay(this, kComeBack, [this] {
      Tweens::Move(object, rules.stage, kReturnSeconds);
      ResetShields();
      if (bossDeathBlackHoleController) bossDeathBlackHoleController->StartHideBlackHoleElement();
      Delay(this, kPlaced, [this] { object->SetPosition(rules.stage); });
      Delay(this, kReturnSeconds, [this] {
        SetNextPath();
        // The body can be hit again only now, once the way back is over and the normal list is
        // about to start.
        if (collider) collider->SetEnabled(true);
        StartNormalList();
      });
    });
  });
}

void BossDeathAction::BossStun() {
  // Must come first: it clears what is left of the override, and called any later it would also
  // cancel the stun and clean-up started below.
  StopAllRoutines();
  EndShipProtection();
  if (bossDeathBG) bossDeathBG->StartActiveBGNormal();
  StartRoutine(StartBossStun());
  // Runs beside the stun. The pieces go at 1 second and the boss is on stage at 1.5, which leaves
  // 3.5 of the default 5 seconds to hit it. A timeStun under 1.5 would start the normal list
  // before the boss is in place.
  Delay(this, kStunCleanUp, [this] {
    PutAwayOverride();
    Delay(this, kStunPlaced, [this] {
      object->SetPosition(rules.stage);
      if (collider) collider->SetEnabled(true);
    });
  });
}

Routine BossDeathAction::StartBossStun() {
  co_await Seconds(timeStun);
  SetNextPath();
  StartNormalList();
}

void BossDeathAction::PutAwayOverride() {
  // Shared by the stun and the defeat, which can come before the pieces were ever made, hence the
  // checks.
  if (bossDeathCrystal) bossDeathCrystal->object->SetActive(false);
  ResetShields();
  if (bossDeathBlackHoleController) bossDeathBlackHoleController->StartHideBlackHoleElement();
}

bool BossDeathAction::CheckAllCrystalShieldDied() const {
  // True for an empty list as well: a boss without shields counts as having lost them all.
  return std::ranges::all_of(bossDeathCrystalShieldCollisions, &BossDeathCrystalShieldCollision::IsDie);
}

void BossDeathAction::ResetShields() const {
  for (const Ref<BossDeathCrystalShieldCollision> shield : bossDeathCrystalShieldCollisions)
    shield->ResetData();
}

void BossDeathAction::OnNormalActionStart() {
  WorldBossAction::OnNormalActionStart();
  bossDeathAnimController->ResetAnimAttackToIdle();
}

void BossDeathAction::OnStarted() {
  WorldBossAction::OnStarted();
  // The sky is made at the start, unlike the crystal and the black holes. The check keeps a second
  // start from making another.
  if (!bossDeathBG && bossDeathBGPrefab) {
    bossDeathBG = Instantiate(bossDeathBGPrefab, Vec3{0}, kNoRotation)->GetComponent<BossDeathBG>();
    bossDeathBG->bossDeathAction = Ref<BossDeathAction>(this);
  }
}

void BossDeathAction::OnDisabled() {
  // A boss taken away in the middle of an opening would otherwise leave the ship protected.
  EndShipProtection();
  WorldBossAction::OnDisabled();
}

// Its weapons and the override's pieces go with it.
void BossDeathAction::OnDefeated() {
  StopAllRoutines();
  EndShipProtection();
  PutAwayOverride();
  // The sky fades back only if the override's sky is showing, so a defeat in a normal phase plays
  // no needless fade.
  if (bossDeathBG && bossDeathBG->bossDeathBG && bossDeathBG->bossDeathBG->IsActiveSelf())
    bossDeathBG->StartActiveBGNormal();
  // Guns, patterns, shields and gun lasers run routines of their own, which stopping the boss's
  // routines does not reach. Inactive ones are searched too, so a hidden weapon does not fire on
  // later.
  for (const Ref<UbhShotCtrl> gun : object->GetComponentsInChildren<UbhShotCtrl>(Inactive::Include))
    gun->StopShotRoutine();
  for (const Ref<ShotPattern> pattern : object->GetComponentsInChildren<ShotPattern>(Inactive::Include))
    pattern->StopAllRoutines();
  for (const Ref<BossDeathCrystalShieldCollision> shield : bossDeathCrystalShieldCollisions)
    shield->StopAllRoutines();
  for (const Ref<BossDeathGunLaser> gun : gunLaserSuperCanon)
    gun->StopAllRoutines();
  for (const Ref<BossDeathBullet> bullet : std::vector(BossDeathBullet::listBullet)) {
    if (bullet && bullet->object->IsActiveInScene()) Bullet::ReleaseOn(bullet->object);
  }
}

void BossDeathAction::OnDestroyed() {
  // The pieces were instantiated without the boss as their parent, so they have to be destroyed by
  // hand. Those that were never made give an empty reference and are skipped.
  for (const Ref<Object> piece :
       {bossDeathCrystal ? bossDeathCrystal->object : Ref<Object>{},
        bossDeathBlackHoleController ? bossDeathBlackHoleController->object : Ref<Object>{},
        bossDeathBG ? bossDeathBG->object : Ref<Object>{}}) {
    if (piece) piece->Destroy();
  }
}

void BossDeathAction::Describe(Schema<BossDeathAction>& s) {
  // The crystal, black holes and sky themselves are not listed, since they are made from these
  // prefabs while the fight runs.
  s.Base<WorldBossAction>().Fields(
      FIELD(bossDeathAnimController).Required(), FIELD(bossDeathCrystalShieldCollisions),
      FIELD(gunLaserSuperCanon), FIELD(bossDeathBGPrefab).Required(),
      FIELD(bossDeathCrystalPrefab).Required(), FIELD(bossDeathBlackHoldControllerPrefab).Required(),
      FIELD(timeStun), FIELD(fx_Override));
  s.Operations(OP(SuperCanon), OP(CrossSphere), OP(ChainSaw), OP(DeathScythe), OP(UltiBombLaser),
               OP(BlackHoleShootGunSphere), OP(BlackHoleShootLaser), OP(InitForOverride), OP(BossStun));
}
REGISTER_COMPONENT(BossDeathAction);

}  // namespace korvane
