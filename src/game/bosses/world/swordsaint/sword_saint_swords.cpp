// The lock swords, the gun swords, the spinning sword, the sword ring and the stab.
#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/scene/timers.h"
#include "engine/shot/shot_pattern.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/swordsaint/sword_saint.h"
#include "game/fight/battle.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kLockAfter = 0.25f, kArmAfter = 0.5f, kBurstHides = 0.1f;
// The two negative factors multiply a sword's local position, so a strike ends on the opposite
// side of the ring's centre: -6.5 carries it far out, -1.2 only a little past the centre.
constexpr float kFarSide = -6.5f, kShortStrike = -1.2f, kHomingAfter = 1, kTargetAfter = 0.25f,
                kFlightEnds = 5;
constexpr float kEyeToSwords = 0.75f;
constexpr Vec3 kBladeDrop{0, -3.32f, 0};
constexpr float kBladeDropSeconds = 2;
constexpr float kIdleAfterTime = 1, kHideAfterTime = 5;
// Used both as the length of a ring tween and as the wait between steps in AroundPoint, so a sword
// arrives just as its next step begins.
constexpr float kRingStep = 0.5f;
// These run one after another. From ComboSword_Step1 to the hand's idle pose it takes 1.25 + 0.5 +
// 0.25 + 0.25 + 0.25 = 2.5 seconds.
constexpr float kStabAfter = 1.25f, kThrust = 0.5f, kLunge = 0.25f, kBack = 0.25f;

Ref<Object> Player() {
  return Scenes::FindByTag(Tags::kPlayer);
}

// Gives an empty reference when no tagged boss is in the scene, so callers test the result before
// reading its phase.
Ref<BossSwordSaintAction> Boss() {
  const Ref<Object> boss = Scenes::FindByTag("Boss11");
  return boss ? boss->GetComponent<BossSwordSaintAction>() : Ref<BossSwordSaintAction>();
}

// The users of these rotation tweens stop them by disabling the component, so it has to be enabled
// again before it restarts.
void Restart(const Ref<TweenComponent>& tween) {
  if (!tween) return;
  tween->SetEnabled(true);
  tween->Restart();
}

}  // namespace

// Lock swords.

void BossSwordSaintLockSwordController::AttackPlayer() {
  // The lock time is rolled when the attack is asked for, but it only starts to count once the
  // swords have been reset, kLockAfter later.
  const float lockTime = Random::Range(timeStart, timeEnd);
  Delay(this, kLockAfter, [this, lockTime] {
    if (!bossSwordSaintAction) bossSwordSaintAction = Boss();
    // The phase is read once and captured for the strike below, so a phase change while the ring
    // is locked alters neither the kind of strike nor how long the danger mark stays. With no boss
    // found it counts as phase 0.
    const int phase = bossSwordSaintAction ? bossSwordSaintAction->phase : 0;
    Restart(tweenRotation);
    object->SetAngle(static_cast<float>(Random::Range(0, 360)));
    for (const Ref<BossSwordSaintLockSwordElement>& sword : bossSwordSaintLockSwordElement) {
      if (!sword) continue;
      sword->object->SetActive(true);
      sword->Restart();
    }
    isLockPlayer = true;
    Delay(this, lockTime, [this, phase] {
      // From here OnFrame no longer moves the ring, so its centre stays where the ship last was.
      // The rotation stops as well, so the swords strike along fixed lines.
      isLockPlayer = false;
      if (tweenRotation) tweenRotation->SetEnabled(false);
      float strike = 0;
      for (const Ref<BossSwordSaintLockSwordElement>& sword : bossSwordSaintLockSwordElement) {
        if (!sword) continue;
        phase == 0 ? sword->LockPlayerPhase1() : sword->LockPlayerPhase2();
        // The factors mirror the tween lengths in LockPlayerPhase1 and LockPlayerPhase2 and must
        // change with them. With swords of 0.5 and 0.8 seconds the mark shows for 0.8 seconds in
        // phase 0 and 2.4 in later phases.
        strike = std::max(strike, sword->timeDuration * (phase == 0 ? 1 : 3));
      }
      if (!danger) return;
      danger->SetActive(true);
      Delay(this, strike, [this] { danger->SetActive(false); });
    });
  });
}

void BossSwordSaintLockSwordController::OnFrame() {
  if (!player) player = Player();
  if (player && isLockPlayer) object->SetPosition(player->Position());
}

void BossSwordSaintLockSwordController::Describe(Schema<BossSwordSaintLockSwordController>& s) {
  s.Fields(FIELD(bossSwordSaintLockSwordElement).Required(), FIELD(timeStart), FIELD(timeEnd),
           FIELD(isLockPlayer), FIELD(bossSwordSaintAction), FIELD(effect), FIELD(tweenRotation),
           FIELD(danger));
  s.Operations(OP(AttackPlayer));
}
REGISTER_COMPONENT(BossSwordSaintLockSwordController);

// The pose kept here is the one Restart returns to before each attack, as every strike leaves the
// sword somewhere else.
void BossSwordSaintLockSwordElement::OnStarted() {
  positionCache = object->LocalPosition();
  rotationOrigi = object->LocalRotation();
}

// The strike tween and the flight routine are what move the sword, and both are ended here so that
// neither carries on for a sword that was switched off.
void BossSwordSaintLockSwordElement::OnDisabled() {
  Tweens::Kill(object);
  StopRoutine("flight");
}

void BossSwordSaintLockSwordElement::Trail(bool on) {
  if (!trailRenderer) return;
  // Clearing first drops the points of the previous strike; otherwise the trail would join the old
  // end point to the new start.
  if (on) trailRenderer->Clear();
  trailRenderer->SetEnabled(on);
}

// Puts the sword back in its place in the ring at once, but shows it and makes it solid only
// kArmAfter later. A finished phase 1 or 2 strike leaves the scale at zero, so until then the
// sword stays unseen and cannot hit.
void BossSwordSaintLockSwordElement::Restart() {
  Tweens::Kill(object);
  object->SetLocalRotation(rotationOrigi);
  object->SetLocalPosition(positionCache);
  Delay(this, kArmAfter, [this] {
    object->SetLocalScale(Vec3{1});
    if (boxCollider2D) boxCollider2D->SetEnabled(true);
  });
}

// Each sword closes in on local zero, the centre of the ring, and sets off its own burst there.
// The sword lingers kBurstHides longer, then is hidden by zero scale while its object stays
// active, ready for Restart.
void BossSwordSaintLockSwordElement::LockPlayerPhase1() {
  Trail(true);
  Tweens::MoveLocal(object, Vec3{0}, timeDuration).SetEase(Ease::InBack).OnComplete(this, [this] {
    const Ref<BossSwordSaintLockSwordController> ring = bossSwordSaintLockSwordController;
    if (ring) {
      ring->isLockPlayer = false;
      Pool::Named("ExplosionPool").SpawnEffect(ring->effect, ring->object->Position());
    }
    Delay(this, kBurstHides, [this] {
      object->SetLocalScale(Vec3{0});
      if (boxCollider2D) boxCollider2D->SetEnabled(false);
      Trail(false);
    });
  });
}

// Sends the sword through the centre and out the other side: from local (2, 0, 0) it ends at (-13,
// 0, 0). The ease first draws it back a little, away from the centre.
void BossSwordSaintLockSwordElement::LockPlayerPhase2() {
  Trail(true);
  Tweens::MoveLocal(object, object->LocalPosition() * kFarSide, 3 * timeDuration)
      .SetEase(Ease::InBack)
      .OnComplete(this, [this] {
        object->SetLocalScale(Vec3{0});
        if (boxCollider2D) boxCollider2D->SetEnabled(false);
        Trail(false);
        if (bossSwordSaintLockSwordController) bossSwordSaintLockSwordController->isLockPlayer = false;
      });
}

// Crosses the centre by a fifth of its distance, from local (2, 0, 0) to (-2.4, 0, 0), waits
// kHomingAfter, and then looks up the ship and flies after it. Unlike the other strikes it keeps
// its scale, collider and trail, which the flight still needs.
void BossSwordSaintLockSwordElement::LockPlayerPhase3() {
  Trail(true);
  Tweens::MoveLocal(object, object->LocalPosition() * kShortStrike, 1.5f * timeDuration)
      .SetEase(Ease::InBack)
      .OnComplete(this, [this] {
        Delay(this, kHomingAfter, [this] {
          playerTarget = Player();
          _currentVelocity = 0;
          FindPlayer();
        });
      });
}

// Does not look up the ship itself: the sword homes only if playerTarget is already set, and
// otherwise flies straight along its present heading.
void BossSwordSaintLockSwordElement::FollowPlayer() {
  _currentVelocity = 0;
  FindPlayer();
}

// Starts the flight at initialVelocity with no target. The sword flies straight for kTargetAfter,
// then steers for timeFollow seconds, after which the target is dropped. Any flight still running
// is stopped first, so two routines never move the same sword.
void BossSwordSaintLockSwordElement::FindPlayer() {
  _currentVelocity = initialVelocity;
  m_target = {};
  Delay(this, kTargetAfter, [this] {
    if (!playerTarget) return;
    m_target = playerTarget;
    Delay(this, timeFollow, [this] {
      if (playerTarget) m_target = {};
    });
  });
  StopRoutine("flight");
  StartRoutine("flight", Fly());
}

// Turns after its target while it has one, then flies straight on until five seconds after it lost it.
Routine BossSwordSaintLockSwordElement::Fly() {
  std::optional<float> endsAt;
  float flown = 0;
  while (!endsAt || flown < *endsAt) {
    const float dt = Time::Delta();
    flown += dt;
    // A ship that has been switched off is dropped as a target, so the sword stops turning toward
    // the place where it vanished.
    if (m_target && !(m_target->IsActiveInScene())) m_target = {};
    if (m_target) {
      const Vec3 diff = m_target->Position() - object->Position();
      const Quat aim = RotationZ(std::atan2(diff.y, diff.x) * 57.29578f);
      // The aim turns the sword's local +x axis toward the target. The share of the turn made in a
      // frame is capped at 1, so a long frame cannot swing past the aim: at speedRotation 4, a
      // 0.02 second frame covers 0.08 of the remaining turn and a 0.5 second one all of it.
      object->SetRotation(glm::slerp(object->Rotation(), aim, std::min(1.f, dt * speedRotation)));
    } else if (!endsAt) {
      endsAt = flown + kFlightEnds;
    }
    _currentVelocity += acceleration * dt;
    // The direction is in the sword's own axes and is rotated with it, so a change of rotation
    // bends the path.
    object->Move(object->Rotation() * direction * (_currentVelocity * dt));
    co_await NextFrame();
  }
  EndFlight();
}

void BossSwordSaintLockSwordElement::EndFlight() {
  StopRoutine("flight");
  Trail(false);
  if (boxCollider2D) boxCollider2D->SetEnabled(false);
}

void BossSwordSaintLockSwordElement::Describe(Schema<BossSwordSaintLockSwordElement>& s) {
  s.Fields(FIELD(bossSwordSaintLockSwordController), FIELD(timeDuration), FIELD(boxCollider2D),
           FIELD(direction), FIELD(trailRenderer), FIELD(timeFollow), FIELD(initialVelocity),
           FIELD(acceleration), FIELD(speedRotation));
  s.Operations(OP(Restart), OP(LockPlayerPhase1), OP(LockPlayerPhase2), OP(LockPlayerPhase3),
               OP(FollowPlayer), OP(FindPlayer));
}
REGISTER_COMPONENT(BossSwordSaintLockSwordElement);

// Gun swords.

void BossSwordSaintGunSwordController::OnStarted() {
  // Keeps the count between 4 and one less than the number of swords: with 8 swords, 10 becomes 7
  // and 2 becomes 4. The inner max keeps the upper bound from falling below 4, since std::clamp is
  // undefined when its bounds are reversed.
  numberSword =
      std::clamp(numberSword, 4, std::max(4, static_cast<int>(bossSwordSaintGunSwordElement.size()) - 1));
}

// Each volley opens with the eye's animation, and the swords follow kEyeToSwords later; without an
// eye the timing is the same. Three volleys with a timeDelay of 2 take 3 * 2.75 = 8.25 seconds.
// The eye is taken by value because the coroutine outlives the call that started it.
Routine BossSwordSaintGunSwordController::ShootBullet(Ref<AnimBigEyeController> eye) {
  for (int volley = 0; volley < numberShoot; ++volley) {
    if (eye) eye->Attack_Step1();
    co_await Seconds(kEyeToSwords);
    // The clamp in OnStarted allows 4 even when fewer swords are set, so the count is held to the
    // real size here.
    const int count = std::min<int>(numberSword, std::ssize(bossSwordSaintGunSwordElement));
    for (int i = 0; i < count; ++i) {
      const Ref<BossSwordSaintGunSwordElement>& sword = bossSwordSaintGunSwordElement[i];
      if (!sword) continue;
      // A sword switches itself off when its shot is finished, so every volley has to switch it on
      // again, and before ShootBullet, whose delayed part gives up on an inactive object.
      sword->object->SetActive(true);
      sword->ShootBullet();
    }
    co_await Seconds(timeDelay);
  }
}

void BossSwordSaintGunSwordController::Describe(Schema<BossSwordSaintGunSwordController>& s) {
  s.Fields(FIELD(numberShoot), FIELD(numberSword), FIELD(timeLookPlayer), FIELD(timeDelay),
           FIELD(bossSwordSaintGunSwordElement).Required());
}
REGISTER_COMPONENT(BossSwordSaintGunSwordController);

void BossSwordSaintGunSwordElement::OnEnabled() {
  rotationOrigi = object->LocalRotation();
  if (!gun) gun = GetComponent<UbhShotCtrl>();
  // Only the first shot in the list is watched: when it finishes, the sword is put away.
  if (!ubhBaseShot && gun && !gun->m_shotList.empty()) ubhBaseShot = gun->m_shotList.front().m_shotObj;
}

// The sword turns toward the ship for timeLookPlayer seconds, or 1 without a controller, before
// the gun starts. It goes on turning while it fires, since only DeActiveGameObj ends the look.
void BossSwordSaintGunSwordElement::ShootBullet() {
  if (!player) player = Player();
  isLookPlayer = true;
  const float aim = bossSwordSaintGunSwordController ? bossSwordSaintGunSwordController->timeLookPlayer : 1;
  Delay(this, aim, [this] {
    if (!gun || !object->IsActiveSelf()) return;
    gun->StartShotRoutine();
    if (ubhBaseShot) {
      // The shot is reused by each volley, so without the clear the handlers would pile up and the
      // third finish would run three of them. It also removes any listener that other code has
      // added to this shot.
      ubhBaseShot->finished.Clear();
      ubhBaseShot->finished.Add(this, [this] { DeActiveGameObj(); });
    }
  });
}

void BossSwordSaintGunSwordElement::OnFrame() {
  if (!isLookPlayer) {
    object->SetLocalRotation(rotationOrigi);
    return;
  }
  if (player) HelperHask::LookAtToDirection(player->Position2D() - object->Position2D(), object, 2);
}

void BossSwordSaintGunSwordElement::DeActiveGameObj() {
  isLookPlayer = false;
  if (object->IsActiveSelf() && gun) gun->StopShotRoutine();
  object->SetActive(false);
}

void BossSwordSaintGunSwordElement::Describe(Schema<BossSwordSaintGunSwordElement>& s) {
  s.Fields(FIELD(bossSwordSaintGunSwordController), FIELD(gun), FIELD(isLookPlayer));
  s.Operations(OP(ShootBullet), OP(DeActiveGameObj));
}
REGISTER_COMPONENT(BossSwordSaintGunSwordElement);

// The spinning sword.

void BossSwordSaintSpinSwordController::OnEnabled() {
  if (swordSpin) swordSpin->SetLocalPosition(Vec3{0});
}

void BossSwordSaintSpinSwordController::ShootBullet() {
  if (!swordSpin) return;
  // The blade drops to a point worked out from this object's own local position: at (0, 1, 0) the
  // goal is (0, -2.32, 0). It begins to spin only on arrival.
  Tweens::MoveLocal(swordSpin, object->LocalPosition() + kBladeDrop, kBladeDropSeconds)
      .OnComplete(this, [this] { Restart(tweenRotation); });
  if (!gun) return DeActiveObj();
  // This delay counts from the call, not from the blade's arrival, so a delay under
  // kBladeDropSeconds opens fire while the blade is still dropping.
  Delay(this, Random::Range(timeDelayShootMin, timeDelayShootMax), [this] { gun->StartShotRoutine(); });
}

// Ends the attack and restores the resting pose for the next one. Each tween is stopped before its
// pose is reset, because a running tween would overwrite the reset on its next update.
void BossSwordSaintSpinSwordController::DeActiveObj() {
  if (gun) gun->StopShotRoutine();
  if (tweenRotation) {
    tweenRotation->SetEnabled(false);
    tweenRotation->object->SetLocalRotation(kNoRotation);
  }
  if (swordSpin) {
    Tweens::Kill(swordSpin);
    swordSpin->SetLocalRotation(kNoRotation);
    swordSpin->SetLocalPosition(Vec3{0});
  }
  object->SetActive(false);
}

void BossSwordSaintSpinSwordController::Describe(Schema<BossSwordSaintSpinSwordController>& s) {
  s.Fields(FIELD(gun), FIELD(thrown), FIELD(timeDelayShootMin), FIELD(timeDelayShootMax),
           FIELD(swordSpin).Required(), FIELD(tweenRotation));
  s.Operations(OP(ShootBullet), OP(DeActiveObj));
}
REGISTER_COMPONENT(BossSwordSaintSpinSwordController);

void BossSwordSaintSpinSword::OnEnabled() {
  // On the first enabling the sword leaves its parent, so the boss's movement no longer carries
  // it. The parent and the local offset are recorded before that, and each later throw starts from
  // that same spot on the launcher.
  if (!launcher && object->Parent()) {
    launcher = object->Parent();
    launchPoint = object->LocalPosition();
    object->SetParent({});
  }
  if (launcher) object->SetPosition(launcher->ToWorld(launchPoint));
  if (!bossSwordSaintAction) bossSwordSaintAction = Boss();
  if (!bossSwordSaintAction) return;
  const int phase = bossSwordSaintAction->phase;
  count = phase == 0 ? count_phase1 : phase == 1 ? count_phase2 : count_phase3;
  if (!rigid) rigid = GetComponent<Body>();
  if (!circleCollider2D) circleCollider2D = GetComponent<Collider>();
  dem = 0;
  timeUp = false;
  isStart = false;
  // The sword leaves the boss without a collider; OnFrame turns it on once the sword is clear.
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  if (!player) player = Player();
  if (player && rigid) {
    const Vec3 ship = player->Position();
    const bool low = ship.y < 0;
    // The aim keeps x within 1 to 5, and uses the ship's height only when it is below 0. From (-4,
    // 3) with the ship at (0, -2), the aim is (1, -2) and the velocity (5, -5) * 1.3 = (6.5,
    // -6.5). The start position must be set before this, as the velocity is measured from it.
    const Vec2 aim{std::clamp(ship.x, 1.f, 5.f), low ? ship.y : -1.f};
    rigid->velocity = (aim - object->Position2D()) * (low ? 1.3f : 2.f);
  }
  if (!gunReflectSwordSpin && gunReflectSwordSpinPrefab) {
    // One reflection object is made and kept switched off; every bounce reuses it.
    gunReflectSwordSpin = Instantiate(gunReflectSwordSpinPrefab, Vec3{0, 12, 0}, kNoRotation);
    gunReflectSwordSpin->SetActive(false);
  }
}

void BossSwordSaintSpinSword::OnFrame() {
  // By the time a contact is reported, the physics step may already have changed the body's
  // velocity, so Bounce works from the value stored here.
  if (rigid) lastFrameVelocity = rigid->velocity;
  dem += Time::Delta();
  const Vec3 at = object->Position();
  // Becomes solid and able to bounce once it is right of -1.8 or below -2. The timeUp test keeps
  // the collider from being turned on again after the time has run out.
  if (!timeUp && (at.x > -1.8f || at.y < -2)) {
    isStart = true;
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
  }
  // The count starts at enabling and so includes the flight in. With a count of 8 the collider
  // goes off at 8 seconds, the boss idles at 9 and the sword is hidden at 13. timeUp also makes
  // sure these delays are set only once per throw.
  if (dem < count || timeUp) return;
  timeUp = true;
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  Delay(this, kIdleAfterTime, [this] {
    if (bossSwordSaintAction && bossSwordSaintAction->animBossController)
      bossSwordSaintAction->animBossController->SpinWord_Idle();
  });
  Delay(this, kHideAfterTime, [this] {
    isStart = false;
    object->SetActive(false);
  });
}

void BossSwordSaintSpinSword::OnContactEnter(const Contact& contact) {
  if (!isStart || !contact.other.HasTag("Bound")) return;
  if (gunReflectSwordSpin) {
    gunReflectSwordSpin->SetPosition({contact.point, 0});
    // Off and on again, so that a reflection still active from the previous bounce starts afresh
    // at the new point.
    gunReflectSwordSpin->SetActive(false);
    gunReflectSwordSpin->SetActive(true);
  }
  Bounce(contact.normal);
}

// Keeps only the direction of the impact; the speed afterwards is minVelocity however hard the
// hit. With (6, -8), normal (0, 1) and minVelocity 5, the result is (0.6, 0.8) * 5 = (3, 4). A
// zero velocity is turned away because it cannot be normalized.
void BossSwordSaintSpinSword::Bounce(Vec2 normal) {
  if (!rigid || glm::length(lastFrameVelocity) == 0) return;
  rigid->velocity = glm::reflect(glm::normalize(lastFrameVelocity), normal) * minVelocity;
}

void BossSwordSaintSpinSword::Describe(Schema<BossSwordSaintSpinSword>& s) {
  s.Fields(FIELD(count_phase1), FIELD(count_phase2), FIELD(count_phase3), FIELD(minVelocity),
           FIELD(circleCollider2D), FIELD(rigid), FIELD(gunReflectSwordSpinPrefab), FIELD(isStart));
}
REGISTER_COMPONENT(BossSwordSaintSpinSword);

// The sword ring.

void BossSwordSaintSwordAroundController::Around() {
  const int n = std::ssize(SwordElement);
  if (n < 2) return;
  for (int i = n - 1; i >= 1; --i) {
    const Ref<Object> to = SwordElement[i - 1]->object;
    Tweens::Move(SwordElement[i]->object, to->Position(), kRingStep);
    Tweens::RotateLocal(SwordElement[i]->object, to->Angle(), kRingStep);
  }
  const Ref<Object> last = SwordElement[n - 1]->object;
  Tweens::RotateLocal(SwordElement[0]->object, last->Angle(), kRingStep);
  Tweens::Move(SwordElement[0]->object, last->Position(), kRingStep).OnComplete(this, [this] { Around(); });
  // The last entry moves to the front, so [A, B, C, D] becomes [D, A, B, C]. Each sword keeps the
  // same neighbour before it around the circle, and the next step runs the same way.
  std::ranges::rotate(SwordElement, SwordElement.end() - 1);
}

// Acts on the routine each sword runs for itself; the tween loop of Around does not look at
// isRotation.
void BossSwordSaintSwordAroundController::StopAround() {
  for (const Ref<BossSwordSaintSwordAroundElement>& sword : SwordElement)
    if (sword) sword->SetIsRotation(false);
}

void BossSwordSaintSwordAroundController::ResumeAround() {
  for (const Ref<BossSwordSaintSwordAroundElement>& sword : SwordElement)
    if (sword) sword->Resume();
}

void BossSwordSaintSwordAroundController::Swap(Ref<BossSwordSaintSwordAroundElement>& a,
                                               Ref<BossSwordSaintSwordAroundElement>& b) {
  std::swap(a, b);
}

void BossSwordSaintSwordAroundController::Describe(Schema<BossSwordSaintSwordAroundController>& s) {
  s.Fields(FIELD(SwordElement).Required());
  s.Operations(OP(Around), OP(StopAround), OP(ResumeAround));
}
REGISTER_COMPONENT(BossSwordSaintSwordAroundController);

void BossSwordSaintSwordAroundElement::OnStarted() {
  // Point and rotation are read with the same index in Step, so both arrays need the same length
  // and order; at() throws for an index beyond the end.
  arrPointRound = {{-2.55f, 1.48f, 0}, {-0.95f, 1, 0}, {0.95f, 1, 0}, {2.55f, 1.48f, 0}};
  arrRotationAround = {{0, 0, -24}, {0, 0, -12}, {0, 0, 12}, {0, 0, 24}};
}

// A developer's key on the desktop build.
void BossSwordSaintSwordAroundElement::OnFrame() {
  if (Input::TrialKeyPressed("space")) SetIsRotation(!isRotation);
}

void BossSwordSaintSwordAroundElement::SetIsRotation(bool on) {
  if (on) return Resume();
  isRotation = false;
  StopRoutine("around");
}

void BossSwordSaintSwordAroundElement::Resume() {
  isRotation = true;
  // Takes up the walk from the recorded index. The old routine is stopped first, so a second
  // Resume cannot leave two of them moving the sword.
  indexTemp = index;
  StopRoutine("around");
  StartRoutine("around", AroundPoint());
}

void BossSwordSaintSwordAroundElement::Step(int point) {
  Tweens::MoveLocal(object, arrPointRound.at(point), kRingStep);
  Tweens::RotateLocal(object, arrRotationAround.at(point).z, kRingStep);
}

// Walks from the current point to the last, then back to point 0, and starts over from there. From
// index 1 the points are 2, 3, 0, then 1, 2, 3, 0 and so on.
Routine BossSwordSaintSwordAroundElement::AroundPoint() {
  const int last = std::ssize(arrPointRound) - 1;
  for (int i = indexTemp; i < last && isRotation; ++i) {
    Step(i + 1);
    // Records the point being left, not the one ahead: a sword stopped on its way from 1 to 2 has
    // index 1, and Resume sends it to 2 again.
    index = i;
    co_await Seconds(kRingStep);
  }
  if (!isRotation) co_return;
  Step(0);
  co_await Seconds(kRingStep);
  ++index;
  indexTemp = 0;
  // The new round must carry the same name, as SetIsRotation and Resume stop the walk by that
  // name.
  StartRoutine("around", AroundPoint());
}

void BossSwordSaintSwordAroundElement::Describe(Schema<BossSwordSaintSwordAroundElement>& s) {
  s.Fields(FIELD(index), FIELD(indexTemp));
}
REGISTER_COMPONENT(BossSwordSaintSwordAroundElement);

// The stab.

void BossSwordSaintComboSwordController::ComboSword() {
  if (!player) player = Player();
  ComboSword_Step1();
}

// Relies on ComboSword having found the ship; without one the boss still plays its animation, but
// no strike follows. The wait lets that animation run before the parts are moved.
void BossSwordSaintComboSwordController::ComboSword_Step1() {
  if (bossSwordSaintAction && bossSwordSaintAction->animBossController)
    bossSwordSaintAction->animBossController->StabbSword();
  Delay(this, kStabAfter, [this] {
    if (!element1 || !elementBlade || !player) return;
    // Step 2 brings both parts back to these positions, so they are read before any tween moves
    // them.
    origiPositionElement1 = element1->LocalPosition();
    origiPositionElementBlade = elementBlade->LocalPosition();
    // An enabled animator would go on writing the hand's pose over the tweens. It stays off until
    // Step 3.
    if (animHand) animHand->SetEnabled(false);
    // The strike goes to where the ship is now, not where it moves later, and the danger mark uses
    // the same point. With the ship at (2, -4) and this object at (0, 4), the first part thrusts
    // to (1, 0) and the blade lunges the rest.
    const Vec3 ship = target = player->Position();
    if (danger) danger->SetActive(true);
    const Vec3 halfway = (ship + object->Position()) * 0.5f;
    Sequence(this)
        .Append(Tweens::Move(element1, halfway, kThrust)
                    .SetEase(Ease::InBack)
                    .OnStart(this,
                             [this] {
                               if (blade) blade->SetLocalAngle(180);
                             }))
        .Append(Tweens::Move(elementBlade, ship, kLunge).OnStart(this, [this] { isLockPlayer = true; }))
        .OnComplete(this, [this] { ComboSword_Step2(); });
  });
}

// Needs the positions saved in Step 1. The parts return one after the other, and the blade is
// turned back only when both are home.
void BossSwordSaintComboSwordController::ComboSword_Step2() {
  isLockPlayer = false;
  if (danger) danger->SetActive(false);
  Sequence(this)
      .Append(Tweens::MoveLocal(element1, origiPositionElement1, kBack))
      .Append(Tweens::MoveLocal(elementBlade, origiPositionElementBlade, kBack))
      .OnComplete(this, [this] {
        if (blade) blade->SetLocalAngle(0);
        ComboSword_Step3();
      });
}

void BossSwordSaintComboSwordController::ComboSword_Step3() {
  if (!animHand) return;
  animHand->SetEnabled(true);
  animHand->Play("Boss15_hand3_Idle");
}

void BossSwordSaintComboSwordController::OnFrame() {
  // Set every frame, so the mark stays on the struck point even if its parent moves.
  if (danger && danger->IsActiveSelf()) danger->SetPosition(target);
  if (!elementBlade) return;
  if (isLockPlayer && player) {
    HelperHask::LookAtToDirection(player->Position2D() - elementBlade->LocalPosition2D(), elementBlade, 4);
  } else {
    // Outside the lunge this resets the rotation every frame, so a turn given to elementBlade
    // elsewhere would not last; the half turn of the thrust is made on blade instead.
    elementBlade->SetRotation(kNoRotation);
  }
}

void BossSwordSaintComboSwordController::Describe(Schema<BossSwordSaintComboSwordController>& s) {
  s.Fields(FIELD(element1).Required(), FIELD(elementBlade).Required(), FIELD(blade),
           FIELD(bossSwordSaintAction), FIELD(animHand), FIELD(danger));
  s.Operations(OP(ComboSword), OP(ComboSword_Step1), OP(ComboSword_Step2), OP(ComboSword_Step3));
}
REGISTER_COMPONENT(BossSwordSaintComboSwordController);

}  // namespace korvane
