/*
 * Runs a world boss's entrance, attacks and override, and drives the animators of its aura and two
 * pairs of hands. An attack with a weapon creates it on first use, starts the matching hand
 * animation, then shows and launches the weapon after a fixed delay. The override pauses the path,
 * shrinks the boss to nothing on the stage and puts the big eye in its place until the run ends.
 * The flag inOverride and the counter dem carry the override's state between calls, and defeat
 * puts the weapons away.
 */
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/swordsaint/sword_saint.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"

namespace korvane {
namespace {

constexpr Vec3 kSwordStage{0, 4.13f, 0};
constexpr Vec3 kEntrance{0, 2, 0}, kGate{0, 3, 0}, kAbove{0, 12, 0}, kEyeRest{0, 13, 0};
constexpr float kToStage = 0.75f, kOverChange = 0.75f, kOverrideGlow = 3.5f, kShrinks = 2, kEyeShows = 0.5f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kGateOpen = 2, kGrowIn = 1, kGateCloses = 0.5f, kHandsShow = 1;
constexpr float kLockSwordDelay = 0.75f, kWindThrushDelay = 2, kHandsAway = 4, kSpinDelay = 2;
// Seconds added to each move's own timeDelay, indexed by phase; StartComboSword refuses a phase
// outside 0 to 2, so the index stays within these three entries.
constexpr float kComboWait[] = {2.8f, 2.5f, 2.5f};
constexpr Vec3 kWindThrushAbove{0, 1.2f, 0};

struct BossSwordSaintCollision : BossCollision {
  BossSwordSaintCollision() : BossCollision(kWorldBossHits) {}
};
REGISTER_COMPONENT(BossSwordSaintCollision);

void Show(const Ref<Object>& part) {
  if (part) part->SetActive(true);
}

void Trigger(const Ref<Animator>& animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void SetBool(const Ref<Animator>& animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// The override's glows wait inactive for their moment.
void Glow(const Ref<ParticleSystem>& effect) {
  if (!effect) return;
  effect->object->SetActive(true);
  effect->Play();
}

void StopGlow(const Ref<ParticleSystem>& effect) {
  if (effect) effect->Stop();
}

}  // namespace

// The animators.

void BossSwordSaintAnimController::LockSword_Attack() {
  Trigger(animAura, "isAttack");
  Delay(this, 2.5f, [this] { LockSword_Idle(); });
}

void BossSwordSaintAnimController::LockSword_Idle() {
  Trigger(animAura, "isIdle");
}

// Swings the one hand passed in, yet the return 1.3 seconds later goes through WindThrush_Idle,
// which sets both hands idle.
void BossSwordSaintAnimController::WindThrushAttack(const Ref<Animator>& hand) {
  Trigger(hand, "isAttack1");
  SetBool(hand, "isIdle", false);
  Delay(this, 1.3f, [this] { WindThrush_Idle(); });
}

void BossSwordSaintAnimController::WindThrush_Idle() {
  SetBool(animHand_Right1, "isIdle", true);
  SetBool(animHand_Left1, "isIdle", true);
}

// Clears the hands' smoke, swings the first pair and retires it after 2.25 seconds.
// IsDeAvtiveHand1 can then report true, which WindThrush and SpinningSword check before they use
// these hands again.
void BossSwordSaintAnimController::SpinWord_Attack() {
  for (const Ref<ParticleSystem>& smoke : {effectSmokeHand_Left, effectSmokeHand_Right}) {
    if (!smoke) continue;
    smoke->Stop();
    smoke->object->SetActive(false);
  }
  Trigger(animHand_Right1, "isAttack");
  Trigger(animHand_Left1, "isAttack");
  SetBool(animHand_Right1, "isIdle", false);
  SetBool(animHand_Left1, "isIdle", false);
  Delay(this, 2.25f, [this] { DeActiveHand1(); });
}

void BossSwordSaintAnimController::DeActiveHand1() {
  Trigger(animHand_Left1, "isDeActive");
  Trigger(animHand_Right1, "isDeActive");
}

void BossSwordSaintAnimController::SpinWord_Idle() {
  for (const Ref<ParticleSystem>& smoke : {effectSmokeHand_Right, effectSmokeHand_Left}) {
    if (!smoke) continue;
    smoke->object->SetActive(true);
    smoke->Play();
  }
  Delay(this, 5.5f, [this] { WindThrush_Idle(); });
}

void BossSwordSaintAnimController::ComboAttack(const Ref<Animator>& hand, std::string_view trigger,
                                               float seconds) {
  Trigger(hand, trigger);
  SetBool(animHand_Left2, "isIdle", false);
  SetBool(animHand_Right2, "isIdle", false);
  Delay(this, seconds, [this] { ComboSword_Idle(); });
}

void BossSwordSaintAnimController::ComboSwordLeft_Attack1_Long() {
  Log::Error("Comboleft");
  ComboAttack(animHand_Left2, "isAttack4", kLongSwing);
}

void BossSwordSaintAnimController::ComboSwordRight_Attack1_Long() {
  Log::Error("Comboright");
  ComboAttack(animHand_Right2, "isAttack4", kLongSwing);
}

void BossSwordSaintAnimController::ComboSwordRight_Attack2() {
  Log::Error("Comboright1");
  ComboAttack(animHand_Right2, "isAttack3", kLongSwing);
}

void BossSwordSaintAnimController::ComboSword_Idle() {
  SetBool(animHand_Right2, "isIdle", true);
  SetBool(animHand_Left2, "isIdle", true);
}

void BossSwordSaintAnimController::DeActiveHand2() {
  Trigger(animHand_Left2, "isDeActive");
  Trigger(animHand_Right2, "isDeActive");
}

// Stabs in two stages with the right hand: the second trigger follows 0.8 seconds after the first.
// Unlike ComboAttack it schedules no return, so isIdle stays false until a call to
// ComboSword_Idle.
void BossSwordSaintAnimController::StabbSword() {
  SetBool(animHand_Right2, "isIdle", false);
  Trigger(animHand_Right2, "isStabbSword");
  Delay(this, 0.8f, [this] { Trigger(animHand_Right2, "isStabbSword1"); });
}

void BossSwordSaintAnimController::ActiveGameObj() {
  for (const Ref<Object>& part : {Aura, handLeft1, handLeft2, handRight1, handRight2})
    Show(part);
}

// Judged by the right hand alone and by the exact name of its animator state, so renaming that
// state would make this false for good. Without a right hand it is false too.
bool BossSwordSaintAnimController::IsDeAvtiveHand1() const {
  return animHand_Right1 && animHand_Right1->CurrentState() == "Boss15_Hand1_DeActive";
}

void BossSwordSaintAnimController::Describe(Schema<BossSwordSaintAnimController>& s) {
  s.Fields(FIELD(animAura), FIELD(animHand_Left1), FIELD(animHand_Left2), FIELD(animHand_Right1),
           FIELD(animHand_Right2), FIELD(effectSmokeHand_Left), FIELD(effectSmokeHand_Right), FIELD(Aura),
           FIELD(handLeft1), FIELD(handLeft2), FIELD(handRight1), FIELD(handRight2));
  s.Operations(OP(LockSword_Attack), OP(LockSword_Idle), OP(WindThrushLeft_Attack),
               OP(WindThrushRight_Attack), OP(WindThrush_Idle), OP(SpinWord_Attack), OP(DeActiveHand1),
               OP(SpinWord_Idle), OP(ComboSwordLeft_Attack1_Long), OP(ComboSwordRight_Attack1_Long),
               OP(ComboSwordLeft_Attack1), OP(ComboSwordRight_Attack1), OP(ComboSwordLeft_Attack2),
               OP(ComboSwordRight_Attack2), OP(ComboSword_Idle), OP(DeActiveHand2), OP(StabbSword),
               OP(ActiveGameObj));
}
REGISTER_COMPONENT(BossSwordSaintAnimController);

// The walls and the eye.

void BossSwordSaintBound::OnStarted() {
  // Each wall is paired with the member of MainScene that holds its anchor, so one loop places all
  // four. The anchors are read once, at the start.
  const std::pair<Ref<Object>, Ref<Object> MainScene::*> walls[] = {
      {leftBound, &MainScene::posAnchorLeft},
      {rightBound, &MainScene::posAnchorRight},
      {topBound, &MainScene::posAnchorTop},
      {bottomBound, &MainScene::posAnchorBottom}};
  for (const auto& [wall, anchor] : walls) {
    if (wall) wall->SetPosition(ScreenAnchor(anchor));
  }
}

void BossSwordSaintBound::Describe(Schema<BossSwordSaintBound>& s) {
  s.Fields(FIELD(leftBound), FIELD(rightBound), FIELD(topBound), FIELD(bottomBound));
}
REGISTER_COMPONENT(BossSwordSaintBound);

void AnimBigEyeController::OnStarted() {
  if (!anim) anim = GetComponent<Animator>();
}

void AnimBigEyeController::Attack_Step1() {
  if (!anim) anim = GetComponent<Animator>();
  Trigger(anim, "isAttack");
}

void AnimBigEyeController::Describe(Schema<AnimBigEyeController>& s) {
  s.Fields(FIELD(anim));
  s.Operations(OP(Attack_Step1));
}
REGISTER_COMPONENT(AnimBigEyeController);

// The boss.

void ComboSwordData::Describe(Schema<ComboSwordData>& s) {
  s.Fields(FIELD(numberSword), FIELD(timeDelay));
}

BossSwordSaintAction::BossSwordSaintAction()
    : WorldBossAction({.stage = kSwordStage, .returnSeconds = 1, .restAfterReturn = 6.75f}) {}

void BossSwordSaintAction::OnStarted() {
  WorldBossAction::OnStarted();
  player = Scenes::FindByTag(Tags::kPlayer);
  if (!animBossController) animBossController = GetComponent<BossSwordSaintAnimController>();
}

// A phase change in the middle of an override first restores what the override's end would have.
void BossSwordSaintAction::StartBossAction() {
  // The exchange reads and clears the flag in one step, so the restore runs at most once per
  // override and not at all in a normal phase change.
  if (std::exchange(inOverride, false)) RestoreFromOverride();
  WorldBossAction::StartBossAction();
}

// Puts the boss back at full size on a path, however far PrepareOverride had got. The tween is
// disabled before the scale is written, since a shrink still running could overwrite it.
void BossSwordSaintAction::RestoreFromOverride() {
  StopGlow(effectOverChange);
  if (bigEye) bigEye->object->SetActive(false);
  if (tweenScale) tweenScale->SetEnabled(false);
  object->SetLocalScale(Vec3{1});
  SetNextPath();
}

// Also serves to shrink, with from at one and to at zero. Without a tween component the scale
// jumps straight to its end value.
void BossSwordSaintAction::Grow(Vec3 from, Vec3 to, float seconds) {
  if (!tweenScale) {
    object->SetLocalScale(to);
    return;
  }
  tweenScale->SetEnabled(false);
  tweenScale->from = from;
  tweenScale->to = to;
  tweenScale->duration = seconds;
  tweenScale->Restart();
}

// Leads into the override over 6.75 seconds: 0.75 to reach the stage, 3.5 of glow, 2 of the second
// effect and 0.5 for the shrink. inOverride is set before the first wait, so a phase change at any
// later point restores the boss.
Routine BossSwordSaintAction::PrepareOverride() {
  inOverride = true;
  GetNumberPhase();
  M_SplineMove()->Pause();
  Tweens::Move(object, kSwordStage, kToStage);
  co_await Seconds(kOverChange);
  Glow(effectOverChange);
  co_await Seconds(kOverrideGlow);
  StopGlow(effectOverChange);
  Glow(effectOverride);
  co_await Seconds(kShrinks);
  Grow(Vec3{1}, Vec3{0}, kShrinkSeconds);
  co_await Seconds(kEyeShows);
  // The shrink takes 0.3 of the 0.5 seconds waited; writing zero here makes the size exact whether
  // or not the tween finished.
  if (tweenScale) tweenScale->SetEnabled(false);
  object->SetLocalScale(Vec3{0});
  BigEyeAction();
}

// Glides to the stage, rests, and only then swaps the eye for the boss, 7.75 seconds in all.
// inOverride falls after the rest, so a phase change before that still goes through
// RestoreFromOverride.
void BossSwordSaintAction::EndOverrideRun() {
  Tweens::Move(object, rules.stage, rules.returnSeconds).OnComplete(this, [this] {
    Delay(this, rules.restAfterReturn, [this] {
      inOverride = false;
      if (bigEye) bigEye->object->SetActive(false);
      Grow(Vec3{0}, Vec3{1}, kShrinkSeconds);
      SetNextPath();
      StartNormalList();
    });
  });
}

void BossSwordSaintAction::OnDefeated() {
  // The weapons are objects with routines of their own, so stopping the boss's routines is not
  // enough to end an attack.
  StopAllRoutines();
  PutAwayWeapons();
}

void BossSwordSaintAction::PutAwayWeapons() {
  if (lockSword) lockSword->object->SetActive(false);
  if (windThrush) {
    // Each blade is closed through WindThrushStep3, which also ends its gun and its endless sweep;
    // stopping the row's routines then keeps further blades from being released.
    for (const Ref<BossSwordSaintWindThrushElement>& blade : windThrush->bossSwordSaintWindThrushElement)
      if (blade) blade->WindThrushStep3();
    windThrush->StopAllRoutines();
  }
  if (slashingSword) {
    slashingSword->StopAllRoutines();
    // The warnings must be hidden here because the routine that would have hidden them after the
    // last row has just been stopped.
    slashingSword->HideSigns();
    slashingSword->object->SetActive(false);
  }
  if (gunSwordController) {
    gunSwordController->StopAllRoutines();
    for (const Ref<BossSwordSaintGunSwordElement>& sword : gunSwordController->bossSwordSaintGunSwordElement)
      if (sword) sword->DeActiveGameObj();
  }
  if (swordSpin) {
    swordSpin->DeActiveObj();
    if (swordSpin->thrown) swordSpin->thrown->object->SetActive(false);
  }
  if (bigEye) bigEye->object->SetActive(false);
  StopGlow(effectOverChange);
}

// Brings the boss in through the gate: 2 seconds at zero scale, then it grows, the gate stops half
// a second later and the hands appear a second after that. The path and the collider come back
// only then, 3.5 seconds in.
void BossSwordSaintAction::ActiveBoss() {
  if (!collider) collider = GetComponent<CircleCollider>();
  if (collider) collider->SetEnabled(false);
  M_SplineMove()->Pause();
  object->SetPosition(kEntrance);
  object->SetLocalScale(Vec3{0});
  const Ref<Object> gate = Pool::Named("ExplosionPool").SpawnEffect(effectTeleportGate, kGate);
  Delay(this, kGateOpen, [this, gate] {
    Grow(Vec3{0}, Vec3{1}, kGrowIn);
    Delay(this, kGateCloses, [this, gate] {
      if (gate) {
        if (const Ref<ParticleSystem> effect = gate->GetComponent<ParticleSystem>()) effect->Stop();
      }
      Delay(this, kHandsShow, [this] {
        if (animBossController) animBossController->ActiveGameObj();
        M_SplineMove()->Resume();
        if (collider) collider->SetEnabled(true);
      });
    });
  });
}

// The sword is made once, high above the field, and reused by later attacks. It stays inactive
// until 0.75 seconds of the aura's attack have passed.
void BossSwordSaintAction::LockSword() {
  if (!lockSword && lockSwordPrefab) {
    lockSword =
        Instantiate(lockSwordPrefab, kAbove, kNoRotation)->GetComponent<BossSwordSaintLockSwordController>();
    if (lockSword) {
      lockSword->bossSwordSaintAction = Ref<BossSwordSaintAction>(this);
      lockSword->object->SetActive(false);
    }
  }
  if (animBossController) animBossController->LockSword_Attack();
  Delay(this, kLockSwordDelay, [this] {
    if (!lockSword) return;
    lockSword->object->SetActive(true);
    lockSword->AttackPlayer();
  });
}

// While the first pair of hands is put away the attack waits 4 seconds before it starts;
// SpinningSword, in the same state, gives up the attack.
void BossSwordSaintAction::WindThrush() {
  if (animBossController && animBossController->IsDeAvtiveHand1()) {
    Delay(this, kHandsAway, [this] { WindThrushNow(); });
    return;
  }
  WindThrushNow();
}

// The row is placed 1.2 units above the screen's top anchor when first made. Its reference to the
// boss lets each blade choose a bullet by phase.
void BossSwordSaintAction::WindThrushNow() {
  if (!windThrush && windThrushPrefab) {
    const Vec3 at = ScreenAnchor(&MainScene::posAnchorTop) + kWindThrushAbove;
    windThrush =
        Instantiate(windThrushPrefab, at, kNoRotation)->GetComponent<BossSwordSaintWindThrushController>();
    if (windThrush) {
      windThrush->bossSwordSaintAction = Ref<BossSwordSaintAction>(this);
      windThrush->object->SetActive(false);
    }
  }
  if (animBossController) {
    animBossController->WindThrushLeft_Attack();
    animBossController->WindThrushRight_Attack();
  }
  Delay(this, kWindThrushDelay, [this] {
    if (!windThrush) return;
    windThrush->object->SetActive(true);
    windThrush->WindThrushAction();
  });
}

void BossSwordSaintAction::SpinningSword() {
  if (animBossController && animBossController->IsDeAvtiveHand1()) return;
  if (!swordSpin && swordSpinControllerPrefab) {
    swordSpin =
        Instantiate(swordSpinControllerPrefab, object)->GetComponent<BossSwordSaintSpinSwordController>();
    if (swordSpin) swordSpin->object->SetActive(false);
  }
  if (!bound && boundPrefab) bound = Instantiate(boundPrefab, Vec3{0}, kNoRotation);
  if (animBossController) animBossController->SpinWord_Attack();
  Delay(this, kSpinDelay, [this] {
    if (!swordSpin) return;
    swordSpin->object->SetLocalPosition(Vec3{0});
    swordSpin->object->SetActive(true);
    swordSpin->ShootBullet();
  });
}

// The eye takes over the boss's position as it is at this moment. If it is already showing nothing
// changes, so a repeated call does not move it.
void BossSwordSaintAction::BigEyeAction() {
  if (!bigEye && bigEyePrefab) {
    bigEye = Instantiate(bigEyePrefab, kEyeRest, kNoRotation)->GetComponent<AnimBigEyeController>();
    if (bigEye) bigEye->object->SetActive(false);
  }
  if (!bigEye || bigEye->object->IsActiveSelf()) return;
  bigEye->object->SetPosition(object->Position());
  bigEye->object->SetActive(true);
}

// "Override_Step" then the count; the first step of an override may go without the number.
int BossSwordSaintAction::OverrideCount(bool numberedFromZero) {
  // With dem at 0 the first step reads Override_Step, or Override_Step0 when numbered from zero;
  // with dem at 1 both forms read Override_Step1.
  const std::string name =
      !numberedFromZero && dem == 0 ? "Override_Step" : fmt::format("Override_Step{}", dem);
  const ActionInOverride* entry = GetActionInOverride(name);
  // The entry's moveDuration serves as a count, with any fraction cut off, so 3.7 gives 3. A name
  // with no entry gives 0.
  return entry ? static_cast<int>(entry->moveDuration) : 0;
}

void BossSwordSaintAction::Override_Step1() {
  if (!slashingSword && slashingSwordPrefab)
    slashingSword =
        Instantiate(slashingSwordPrefab, Vec3{0}, kNoRotation)->GetComponent<BossSwordSlashingUltimate>();
  if (slashingSword) {
    slashingSword->object->SetActive(true);
    slashingSword->numberAction = OverrideCount(false);
    slashingSword->StartAction(bigEye);
  }
  // Advanced only after OverrideCount has read it, so the next step looks up the next number; a
  // missing weapon still counts as a step.
  CheckEndOverride(++dem);
}

void BossSwordSaintAction::Override_Step2() {
  if (!gunSwordController && gunSwordControllerPrefab) {
    gunSwordController = Instantiate(gunSwordControllerPrefab, Vec3{0}, kNoRotation)
                             ->GetComponent<BossSwordSaintGunSwordController>();
  }
  if (gunSwordController) {
    gunSwordController->object->SetActive(true);
    gunSwordController->numberSword = OverrideCount(true);
    gunSwordController->StartShootBullet(bigEye);
  }
  Log::Error("Override_Step2");
  CheckEndOverride(++dem);
}

// Plays numberSword moves from the current phase's entry. The phase is read once, so a combo under
// way keeps its entry and waits when the phase changes.
Routine BossSwordSaintAction::StartComboSword() {
  const int current = phase;
  if (current < 0 || current > 2 || current >= std::ssize(comboSwordData)) co_return;
  const ComboSwordData& data = comboSwordData[current];
  for (int i = 0; i < data.numberSword; ++i) {
    int move = Random::Range(1, 5);
    // Redraws until the move differs from the last one. tempOld outlives the combo, so the first
    // move of a new combo also differs from the final move of the one before.
    while (move == tempOld)
      move = Random::Range(1, 5);
    tempOld = move;
    switch (move) {
      case 1:
        SwordLeftHand();
        break;
      case 2:
        SwordRightHand();
        break;
      case 3:
        SwordTwoHand();
        break;
      default:
        StabbSword();
        break;
    }
    // In phase 0 a timeDelay of 0.5 gives a wait of 3.3 seconds, 0.5 + 2.8.
    co_await Seconds(data.timeDelay.at(i) + kComboWait[current]);
  }
}

void BossSwordSaintAction::SwordLeftHand() {
  if (animBossController) animBossController->ComboSwordLeft_Attack1_Long();
}

void BossSwordSaintAction::SwordRightHand() {
  if (animBossController) animBossController->ComboSwordRight_Attack1_Long();
}

void BossSwordSaintAction::SwordTwoHand() {
  if (!animBossController) return;
  animBossController->ComboSwordLeft_Attack1();
  animBossController->ComboSwordRight_Attack1();
}

void BossSwordSaintAction::StabbSword() {
  if (bossSwordSaintCombo) bossSwordSaintCombo->ComboSword();
}

void BossSwordSaintAction::Describe(Schema<BossSwordSaintAction>& s) {
  s.Base<WorldBossAction>().Fields(
      FIELD(animBossController), FIELD(lockSwordPrefab).Required(), FIELD(windThrushPrefab).Required(),
      FIELD(slashingSwordPrefab).Required(), FIELD(gunSwordControllerPrefab).Required(),
      FIELD(swordSpinControllerPrefab).Required(), FIELD(bigEyePrefab).Required(),
      FIELD(boundPrefab).Required(), FIELD(effectTeleportGate), FIELD(bossSwordSaintCombo),
      FIELD(effectOverChange), FIELD(effectOverride), FIELD(tweenScale), FIELD(comboSwordData),
      FIELD(tempOld));
  s.Operations(OP(ActiveBoss), OP(LockSword), OP(WindThrush), OP(SpinningSword), OP(ComboSword),
               OP(SwordLeftHand), OP(SwordRightHand), OP(SwordTwoHand), OP(StabbSword), OP(BigEyeAction),
               OP(Override_Step1), OP(Override_Step2));
  s.Check([](BossSwordSaintAction& boss) {
    if (boss.comboSwordData.size() < 3)
      throw std::runtime_error("comboSwordData needs an entry for phases 0 to 2");
    for (const ComboSwordData& combo : boss.comboSwordData) {
      // StartComboSword reads timeDelay once per move with at(), which would throw in the middle
      // of a fight; a numberSword of 3 therefore needs at least 3 delays.
      if (std::ssize(combo.timeDelay) < combo.numberSword)
        throw std::runtime_error("each timeDelay needs at least numberSword entries");
    }
  });
}
REGISTER_COMPONENT(BossSwordSaintAction);

}  // namespace korvane
