/*
 * Drives a boss through its normal attacks and its override, a staged sequence in which the player
 * must stay below a ceiling. The attacks set poses and effects at once and leave the rest to
 * delays and routines that share isFollowPlayer, isOverride and dem. Override runs once per step:
 * step zero moves the boss to its stage and raises the storm, later steps fire the beam, and the
 * last one starts the return to the normal list. The physics step reads the flags to aim the back
 * gun and to kill a player above the ceiling.
 */
#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/bosses/world/warturtle/war_turtle.h"
#include "game/fight/battle.h"
#include "game/fight/player_controller.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

// The opening of an override and the return after it both bring the boss here.
constexpr Vec3 kTurtleStage{0, 4.13f, 0};
constexpr float kSpiritCast = 1.5f, kSpiritStep = 0.5f, kMirrorDelay = 0.5f, kVortexRest = 0.5f;
constexpr float kBeamCharge = 3, kBeforeOverride = 4, kRage = 0.4f, kStorm = 0.5f, kOverrideBeam = 1;
constexpr float kSpiritsAfter = 0.3f, kOverrideSpiritStep = 2;
constexpr float kCeiling = 1.3f, kCeilingHalf = 2.8f, kBackGunClamp = 40, kBackGunTurn = 0.4f;
// The logical screen, in pixels.
constexpr int kScreenW = 720, kScreenH = 1280;

// An empty part is skipped, since the schema requires only the head and the back gun and leaves
// the other guns optional.
void Step1(const Ref<BossWarTurtleAnimChange>& part) {
  if (part) part->ChangAnimStep1();
}

void Step3(const Ref<BossWarTurtleAnimChange>& part) {
  if (part) part->ChangeAnimStep3();
}

void Play(const Ref<ParticleSystem>& effect) {
  if (!effect) return;
  // Switched on before Play, because Stop leaves the object inactive.
  effect->object->SetActive(true);
  effect->Play();
}

void Stop(const Ref<ParticleSystem>& effect) {
  if (!effect) return;
  effect->Stop();
  effect->object->SetActive(false);
}

}  // namespace

void BossWarTurtleAnimChange::OnStarted() {
  if (!anim) anim = GetComponent<Animator>();
}

void BossWarTurtleAnimChange::Trigger(std::string_view name) {
  // Looked up here as well as in OnStarted, so a trigger that comes before the component has
  // started still finds the animator.
  if (!anim) anim = GetComponent<Animator>();
  if (anim) anim->SetTrigger(name);
}

void BossWarTurtleAnimChange::Describe(Schema<BossWarTurtleAnimChange>& s) {
  s.Fields(FIELD(anim));
  s.Operations(OP(ChangAnimStep1), OP(ChangeAnimStep2), OP(ChangeAnimStep3), OP(ChangeAnimToIdle));
}
REGISTER_COMPONENT(BossWarTurtleAnimChange);

BossWarTurtleCollision::BossWarTurtleCollision()
    : BossCollision({.fightsAssault = true, .flashes = false, .phaseOnEveryHit = true}) {}
REGISTER_COMPONENT(BossWarTurtleCollision);

BossWarTurtleAction::BossWarTurtleAction()
    : WorldBossAction({.stage = kTurtleStage, .returnSeconds = 1, .restAfterReturn = 1}) {}

void BossWarTurtleAction::OnStarted() {
  WorldBossAction::OnStarted();
  player = Scenes::FindByTag(Tags::kPlayer);
}

void BossWarTurtleAction::HideMirrors() const {
  if (mirrorController) mirrorController->HideAllMirror();
  if (mirrorControllerOverride) mirrorControllerOverride->HideAllMirror();
}

void BossWarTurtleAction::OnNormalActionStart() {
  // The base switches the collider back on after an override; clearing isOverride below also ends
  // the kill above the ceiling.
  WorldBossAction::OnNormalActionStart();
  inOverride = false;
  isOverride = false;
  if (ceiling) ceiling->SetActive(false);
  HideMirrors();
}

Routine BossWarTurtleAction::PrepareOverride() {
  HideMirrors();
  Stop(iceSprit_Atk);
  Step3(animHead);
  // Nothing is awaited here; the co_return is what makes this a coroutine, as the Routine type
  // needs.
  co_return;
}

void BossWarTurtleAction::StormLoops(bool loops) const {
  if (!iceStorm) return;
  iceStorm->loop = loops;
  // Reaches the first four children, or fewer if the storm has fewer, and passes over those
  // without a particle system.
  for (int i = 0; i < std::min(4, iceStorm->object->ChildCount()); ++i) {
    if (const Ref<ParticleSystem> flakes = iceStorm->object->Child(i)->GetComponent<ParticleSystem>())
      flakes->loop = loops;
  }
}

void BossWarTurtleAction::StartIceStorm() {
  // An active storm is left running, so later steps of an override can call this again without
  // restarting it.
  if (!iceStorm || iceStorm->object->IsActiveSelf()) return;
  iceStorm->object->SetActive(true);
  StormLoops(true);
  iceStorm->Play();
}

void BossWarTurtleAction::EndOverrideRun() {
  // Looping is cleared before the last Play, so the storm can run out while the base moves the
  // boss back to its stage.
  StormLoops(false);
  if (iceStorm) iceStorm->Play();
  WorldBossAction::EndOverrideRun();
}

void BossWarTurtleAction::OnBackFromOverride() {
  // This also lets StartIceStorm work in the next override, because it returns early while the
  // object is active.
  if (iceStorm) iceStorm->object->SetActive(false);
}

void BossWarTurtleAction::OnActionsStopped() {
  PutAwayBeams();
  if (iceStorm && iceStorm->object->IsActiveSelf()) {
    StormLoops(false);
    iceStorm->object->SetActive(false);
  }
}

void BossWarTurtleAction::PutAwayBeams() {
  isFollowPlayer = false;
  if (effectSign) effectSign->SetActive(false);
  if (effectLaserBeam) effectLaserBeam->Stop();
  // The korvane:: prefix is needed because this class has a method named VortexLaser, which hides
  // the type.
  for (const Ref<korvane::VortexLaser>& laser : object->GetComponentsInChildren<korvane::VortexLaser>()) {
    if (!laser->isIceBeam) continue;
    laser->StopShootLaserWhenDie();
    laser->object->SetActive(false);
  }
}

void BossWarTurtleAction::OnDefeated() {
  // Routines stop first, so that no waiting cast or beam goes on after the cleanup below.
  StopAllRoutines();
  PutAwayBeams();
  isOverride = inOverride = false;
  if (ceiling) ceiling->SetActive(false);
  if (mirrorController) mirrorController->object->SetActive(false);
  if (mirrorControllerOverride) mirrorControllerOverride->object->SetActive(false);
  // Its spirits vanish with it.
  if (icyController) {
    for (const std::vector<Ref<Object>>& row : icyController->arrIcySpiritBullet)
      for (const Ref<Object>& spirit : row)
        spirit->SetActive(false);
    for (const Ref<Object>& spirit : icyController->arrBulletInOverride)
      spirit->SetActive(false);
  }
  Stop(effectLaserBeam);
  for (const Ref<korvane::VortexLaser>& laser : object->GetComponentsInChildren<korvane::VortexLaser>())
    laser->StopShootLaserWhenDie();
}

// A random place in the lower third of the screen, clear of the outer sevenths.
Vec3 BossWarTurtleAction::SpiritPoint() const {
  // 100 pixels make one world unit and the middle of the screen is the origin. px runs from 102 to
  // about 617 and py from 85 to about 426, which gives x from -2.58 to about 2.57 and y from -5.55
  // to about -2.14.
  const int px = Random::Range(kScreenW / 7, 6 * kScreenW / 7);
  const int py = Random::Range(kScreenH / 15, kScreenH / 3);
  return {(px - kScreenW / 2) / 100.f, (py - kScreenH / 2) / 100.f, 0};
}

Routine BossWarTurtleAction::CastSpirits(int number) {
  GetNumberPhase();
  Step1(animHead);
  Play(iceSprit_Atk);
  // Copied because the routine waits between spirits: even if phase changes meanwhile, one cast
  // takes them all from the same row.
  const int castIn = phase;
  Delay(this, kSpiritCast, [this] {
    Step3(animHead);
    Stop(iceSprit_Atk);
  });
  for (int i = 0; i < number; ++i) {
    const Vec3 point = SpiritPoint();
    // Three spirits appear at 0.5, 1 and 1.5 seconds. The head's pose ends at 1.5 seconds whatever
    // the number.
    co_await Seconds(kSpiritStep);
    if (icyController) icyController->ActiveBullet(castIn, i, point);
  }
}

void BossWarTurtleAction::ReflectMirror(int number) {
  Step1(animGun_S_Left);
  Step1(animGun_S_Right);
  Delay(this, kMirrorDelay, [this, number] {
    if (mirrorController) mirrorController->ShowMirror(number);
  });
  Step3(animGun_S_Left);
  Step3(animGun_S_Right);
}

void BossWarTurtleAction::VortexLaser(int) {
  Step1(animGun_Hand_Left);
  Step1(animGun_Hand_Right);
  ShootGunInAction("VortexLaser");
  Delay(this, kVortexRest, [this] {
    Step3(animGun_Hand_Left);
    Step3(animGun_Hand_Right);
  });
}

void BossWarTurtleAction::SuperIceBeam() {
  Step1(animGun_Back);
  if (effectLaserBeam) effectLaserBeam->Play();
  const ActionInPhase* entry = GetActionInPhase("SuperIceBeam");
  if (!entry || entry->bulletData.empty() || !entry->bulletData.front().bulletInfo) return;
  const Ref<Object> beam = entry->bulletData.front().bulletInfo->object;
  const float time = entry->bulletData.front().timeNextShoot;
  // Set before the charge, so the gun already turns towards the player while the sign is shown.
  isFollowPlayer = true;
  if (effectSign) effectSign->SetActive(true);
  Delay(
      this, kBeamCharge,
      [this, beam, time] {
        if (effectSign) effectSign->SetActive(false);
        if (!beam) return;
        beam->SetActive(true);
        // The hold starts when the charge is over: with a timeNextShoot of 5, at normal game
        // speed, the beam is put away 8 seconds after the attack began.
        StartRoutine(EndIceBeam(beam, time));
      },
      TimeKind::Real);
}

Routine BossWarTurtleAction::EndIceBeam(Ref<Object> beam, float time) {
  co_await Seconds(time);
  Step3(animGun_Back);
  if (effectLaserBeam) effectLaserBeam->Stop();
  if (beam) beam->SetActive(false);
  isFollowPlayer = false;
}

void BossWarTurtleAction::OnPhysicsStep() {
  WorldBossAction::OnPhysicsStep();
  // Without a player the step only looks for one; aiming, ceiling and kill test wait for a later
  // step.
  if (!player) {
    player = Scenes::FindByTag(Tags::kPlayer);
    return;
  }
  if (animGun_Back) {
    const Ref<Object> gun = animGun_Back->object;
    if (isFollowPlayer) {
      HelperHask::LookAtToDirectionClamp(player->Position2D() - gun->Position2D(), gun, kBackGunClamp,
                                         kBackGunTurn);
    } else {
      gun->SetLocalRotation(kNoRotation);
    }
  }
  // Fixed to the screen, whatever the boss does meanwhile.
  if (ceiling && ceiling->IsActiveSelf()) ceiling->SetPosition({0, kCeiling + kCeilingHalf, 0});
  // The test is on height alone: during an override a player at 1.31 is killed and one at exactly
  // 1.3 is not.
  if (!isOverride || player->Position().y <= kCeiling) return;
  const Ref<Aircraft> aircraft = player->GetComponent<Aircraft>();
  if (aircraft && aircraft->aircraftIsReloading) return;
  if (const Ref<Object> hub = player->Parent()) {
    if (const Ref<PlayerController> controller = hub->GetComponent<PlayerController>())
      controller->PlayerDie(false);
  }
}

void BossWarTurtleAction::ShowOverrideMirrors() {
  if (!object->IsActiveInScene()) return;
  // ShowMirror waits another sixtieth of a second itself, so the mirrors come about two sixtieths
  // after this call.
  Delay(this, 1.f / 60, [this] {
    if (mirrorControllerOverride) mirrorControllerOverride->ShowMirror(3);
  });
}

void BossWarTurtleAction::Override(int) {
  // Set before the mirrors are shown: they read isOverride when enabled, and then stay in place
  // instead of following their path.
  isOverride = inOverride = true;
  if (ceiling) ceiling->SetActive(true);
  // The path must stand still, or it would work against the tween that moves the boss to the
  // stage.
  M_SplineMove()->Pause();
  const ActionInOverride* found = GetActionInOverride(fmt::format("Override{}", dem));
  if (!found) return;
  const ActionInOverride entry = *found;
  // dem picks both the entry and the branch: 0 is the opening, named Override0, and 1 or more is a
  // beam step.
  if (dem == 0) {
    Sequence(this)
        .Append(Tweens::Move(object, kTurtleStage, entry.moveDuration).SetEase(entry.ease))
        .OnComplete(this, [this] {
          Play(effectBeforeOverride);
          // Counted from the arrival on the stage, the collider goes off at 4 seconds, the rage
          // effects play at 4.4 and the storm starts at 4.9.
          Delay(this, kBeforeOverride, [this] {
            if (collider) collider->SetEnabled(false);
            Stop(effectBeforeOverride);
            Delay(this, kRage, [this] {
              Play(effectOverride);
              Play(effectRage);
              Step1(animHead);
              Delay(this, kStorm, [this] {
                Step3(animHead);
                StartIceStorm();
                ShowOverrideMirrors();
              });
            });
          });
        });
  } else {
    StartIceStorm();
    ShowOverrideMirrors();
    Delay(
        this, kOverrideBeam, [this, entry] { StartRoutine(StartShootLaserInOverride(entry)); },
        TimeKind::Real);
  }
  // Raised before the delayed beam starts, so CheckEndOverride gets the number of steps begun.
  // With two entries the opening leaves 1 and the beam step 2, which equals the list's size and
  // ends the override.
  ++dem;
}

Routine BossWarTurtleAction::StartShootLaserInOverride(ActionInOverride entry) {
  if (!player) player = Scenes::FindByTag(Tags::kPlayer);
  if (effectLaserBeam) effectLaserBeam->Play();
  isFollowPlayer = true;
  if (effectSign) effectSign->SetActive(true);
  Step1(animGun_Back);
  const bool armed = !entry.bulletData.empty() && entry.bulletData.front().bulletInfo;
  const Ref<Object> beam = armed ? entry.bulletData.front().bulletInfo->object : Ref<Object>();
  const float time = entry.bulletData.empty() ? 0 : entry.bulletData.front().timeNextShoot;
  Delay(
      this, kBeamCharge,
      [this, beam] {
        if (effectSign) effectSign->SetActive(false);
        if (beam) beam->SetActive(true);
      },
      TimeKind::Real);
  // Unlike in SuperIceBeam, this timer starts together with the charge, so a time of 8 leaves
  // about 5 seconds of beam after the 3 of charging.
  StartRoutine(EndIceBeam(beam, time));
  co_await Seconds(kSpiritsAfter);
  StartRoutine(ShootBulletInOverride());
  // With a time of 8 the test for the end comes 4.3 seconds after the start: 0.3 before the
  // spirits and half of the beam's time.
  co_await Seconds(time * 0.5f);
  CheckEndOverride(dem);
}

Routine BossWarTurtleAction::ShootBulletInOverride() {
  for (int i = 0; i < 2; ++i) {
    co_await Seconds(kOverrideSpiritStep);
    if (icyController) icyController->ActiveBulletInOverride(i, SpiritPoint());
  }
}

void BossWarTurtleAction::Describe(Schema<BossWarTurtleAction>& s) {
  s.Base<WorldBossAction>().Fields(
      FIELD(animHead).Required(), FIELD(animGun_S_Left), FIELD(animGun_S_Right), FIELD(animGun_Hand_Left),
      FIELD(animGun_Hand_Right), FIELD(animGun_Back).Required(), FIELD(icyController), FIELD(iceStorm),
      FIELD(iceSprit_Atk), FIELD(effectOverride), FIELD(effectLaserBeam), FIELD(effectRage),
      FIELD(effectBeforeOverride), FIELD(effectSign), FIELD(ceiling), FIELD(isFollowPlayer));
  s.Operations(OP(IcySpirit), OP(ReflectMirror), OP(VortexLaser), OP(SuperIceBeam), OP(Override));
  // An override needs a beam after its opening, or it never ends and the boss can no longer be hit.
  s.Check([](BossWarTurtleAction& boss) {
    int overrides = 0;
    for (const PhaseData& phase : boss.phaseData) {
      const std::vector<ActionInOverride>& steps = phase.listActionOverride.actionInOverride;
      // Phases without override steps are allowed but not counted. The others need a second step
      // because the opening never calls CheckEndOverride.
      if (steps.empty()) continue;
      ++overrides;
      if (steps.size() < 2) throw std::runtime_error("an override needs an ice beam after its opening");
    }
    if (overrides < 2) throw std::runtime_error("War Turtle needs at least two override lists");
  });
}
REGISTER_COMPONENT(BossWarTurtleAction);

}  // namespace korvane
