/*
 * Runs a wing's skill as a routine that switches its parts on, waits and puts them away again. Use
 * ends a run that is still going, stores the wing and starts PerformAndPutAway; each skill
 * supplies Perform for the work and PutAway for the cleanup. Stop is the common way out, whether
 * the time is up, the skill is used again or its component is disabled. Parts that leave the
 * wing's tree are reused from run to run and destroyed along with the skill.
 */
#include "game/fight/wings/wing_skills.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_components.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/hostile_contacts.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/weapons/cutting_edge.h"
#include "game/fight/wings/wing.h"

namespace korvane {
namespace {

// The birds begin to fade this long before the skill's time is up, and take twice as long over it.
constexpr float kBirdFadeLead = 0.5f;

constexpr float kRingDelay = 0.015f;
constexpr float kRingStepSeconds = 0.011f;
constexpr float kRingStep = 0.14f;
constexpr int kRingSteps = 100;

void OpenFire(UbhShotCtrl& gun, const Wing& wing) {
  // The shots learn their owner before the gun starts, so the first volley already carries it.
  for (const Ref<TessarShootSetData>& shot : gun.object->GetComponentsInChildren<TessarShootSetData>())
    shot->SetOwner(wing.playerInitScript, TypePlaneShot::Wing, TypeGunPlayerShotBulletHell::WingPower);
  gun.object->SetActive(true);
  gun.StartShotRoutine();
}

// Harmless while the scene is being taken down, as is the next.
void Hide(Ref<Component> part) {
  if (part) part->object->SetActive(false);
}

// For a part that has left its wing's tree.
void Discard(Ref<Component> part) {
  if (part) part->object->Destroy();
}

}  // namespace

void WingSkill::Use(Wing& user) {
  // This has to come first, since Stop ends all routines of the component and would take the new
  // one with it.
  Stop();
  wing = &user;
  StartRoutine(PerformAndPutAway());
}

int WingSkill::Power() const {
  return wing->playerInitScript->IsLocal() ? wing->mainWeaponPower : 0;
}

int WingSkill::FirstPower() {
  // The optional tells "not asked yet" from a stored 0. If the first use had a power of 50, later
  // uses keep 50 even when the wing has grown to 80.
  if (!firstPower) firstPower = Power();
  return *firstPower;
}

Routine WingSkill::PerformAndPutAway() {
  isRunning = true;
  co_await Perform();
  // Stop ends this routine too, so it stays the last statement.
  Stop();
}

void WingSkill::Stop() {
  StopAllRoutines();
  // The flag is cleared as it is read, so each run is put away once: being disabled after the time
  // is up does nothing more.
  if (std::exchange(isRunning, false)) PutAway();
}

void WingSkill::Describe(Schema<WingSkill>& s) {
  s.Base<Component>().Fields(FIELD(isRunning));
}

Routine Wing1OfJustice::Perform() {
  // Outside the wing's tree the gun no longer follows the ship. Scale, angle and place are then
  // set anew, as they must not depend on the pose that it had there.
  ubhShotCtrl->object->SetParent({});
  ubhShotCtrl->object->SetLocalScale(Vec3{1});
  ubhShotCtrl->object->SetAngle(0);
  ubhShotCtrl->object->SetPosition2D({0, Camera::MainArea().min.y});
  OpenFire(*ubhShotCtrl, *wing);
  co_await RealSeconds(wing->SkillDuration());
}

void Wing1OfJustice::PutAway() {
  Hide(ubhShotCtrl);
}

void Wing1OfJustice::OnDestroyed() {
  // The gun has no parent after its first use, so destroying the wing's tree would not reach it.
  Discard(ubhShotCtrl);
}

void Wing1OfJustice::Describe(Schema<Wing1OfJustice>& s) {
  s.Base<WingSkill>().Fields(FIELD(ubhShotCtrl).Required());
}
REGISTER_COMPONENT(Wing1OfJustice);

void Wing2SmallBird::ChangeAlphaBird() {
  tweenAlphaBird->Restart();
}

void Wing2SmallBird::OnTriggerEnter(Collider& other) {
  if (erasesBullets) EraseIfBullet(other);
}

void Wing2SmallBird::OnDisabled() {
  // Rewinds the fade and holds it there, so that the birds do not start their next run faded.
  tweenAlphaBird->ResetToBeginning();
  tweenAlphaBird->SetEnabled(false);
}

void Wing2SmallBird::Describe(Schema<Wing2SmallBird>& s) {
  s.Base<HitValue>().Fields(FIELD(tweenAlphaBird).Required());
}
REGISTER_COMPONENT(Wing2SmallBird);

Routine Wing2OfRedomption::Perform() {
  objWing->SetActive(true);
  const std::vector<Ref<Wing2SmallBird>> birds = objWing->GetComponentsInChildren<Wing2SmallBird>();
  for (const Ref<Wing2SmallBird>& bird : birds) {
    // Read anew at each use, so unlike FirstPower it follows the wing's level.
    bird->power = Power();
    bird->erasesBullets = wing->playerInitScript->IsLocal();
  }
  // With a duration of 6 the fade begins at 5.5 and the birds go at 6.5, half a second after the
  // nominal end.
  co_await RealSeconds(wing->SkillDuration() - kBirdFadeLead);
  for (const Ref<Wing2SmallBird>& bird : birds)
    bird->ChangeAlphaBird();
  co_await RealSeconds(2 * kBirdFadeLead);
}

void Wing2OfRedomption::Describe(Schema<Wing2OfRedomption>& s) {
  s.Base<WingSkill>().Fields(FIELD(objWing).Required());
}
REGISTER_COMPONENT(Wing2OfRedomption);

// Adds nothing to CuttingEdge but a type of its own to register.
struct Wing3Skill : CuttingEdge {};
REGISTER_COMPONENT(Wing3Skill);

Routine Wing3OfResolution::Perform() {
  // Power and erasing are set before the field is switched on, so its first contacts already use
  // them.
  field->power = FirstPower();
  field->erasesBullets = wing->playerInitScript->IsLocal();
  field->object->SetActive(true);
  co_await RealSeconds(wing->SkillDuration());
}

void Wing3OfResolution::PutAway() {
  Hide(field);
}

void Wing3OfResolution::Describe(Schema<Wing3OfResolution>& s) {
  s.Base<WingSkill>().Fields(FIELD(field).Required());
}
REGISTER_COMPONENT(Wing3OfResolution);

void Wing4Skill::SetRadius(float radius) {
  // The collider and the picture must change together, or the ring would strike where it is not
  // seen.
  circleCollider2D->radius = radius;
  front->SetLocalScale({radius, radius, 1});
}

void Wing4Skill::OnTriggerEnter(Collider& other) {
  EraseIfBullet(other);
  // The watch may sit above the part that was touched. Without one, or while it reports the enemy
  // off screen, the ring does no damage.
  const Ref<CheckEnemyInScene> watch = other.object->GetComponentInParent<CheckEnemyInScene>();
  if (other.HasTag("Enemy") && watch && watch->enemyInScreen) CutEnemy(other, power);
}

void Wing4Skill::Describe(Schema<Wing4Skill>& s) {
  s.Base<Component>().Fields(FIELD(circleCollider2D).Required(), FIELD(front).Required());
}
REGISTER_COMPONENT(Wing4Skill);

Routine Wing4OfDestruction::Perform() {
  wing4Skill->object->SetParent({});
  wing4Skill->object->SetLocalScale(Vec3{1});
  wing4Skill->object->SetPosition(object->Position());
  wing4Skill->power = FirstPower();
  // Without this the ring would reappear at the radius where its last run ended.
  wing4Skill->SetRadius(0);
  wing4Skill->object->SetActive(true);
  co_await Seconds(kRingDelay);
  // The hundred waits add up to 1.1 s and the radius ends at 14, with 7 at step 50. SkillDuration
  // plays no part, so bonus time does not stretch the ring.
  for (int step = 1; step <= kRingSteps; ++step) {
    co_await RealSeconds(kRingStepSeconds);
    wing4Skill->SetRadius(step * kRingStep);
  }
}

void Wing4OfDestruction::PutAway() {
  Hide(wing4Skill);
}

void Wing4OfDestruction::OnDestroyed() {
  Discard(wing4Skill);
}

void Wing4OfDestruction::Describe(Schema<Wing4OfDestruction>& s) {
  s.Base<WingSkill>().Fields(FIELD(wing4Skill).Required());
}
REGISTER_COMPONENT(Wing4OfDestruction);

Routine Wing5OfGrace::Perform() {
  // Remembered so that PutAway takes the shield from the ship that received it, even if the hub
  // has another by then.
  shielded = wing->playerInitScript->aircraft;
  shielded->SetActiveShield(ShieldSource::WingSkill, true);
  bell->SetActive(true);
  OpenFire(*ubhShotCtrl, *wing);
  co_await RealSeconds(wing->SkillDuration());
}

void Wing5OfGrace::PutAway() {
  if (shielded) shielded->SetActiveShield(ShieldSource::WingSkill, false);
  bell->SetActive(false);
  ubhShotCtrl->StopShotRoutine();
}

void Wing5OfGrace::Describe(Schema<Wing5OfGrace>& s) {
  s.Base<WingSkill>().Fields(FIELD(bell).Required(), FIELD(ubhShotCtrl).Required());
}
REGISTER_COMPONENT(Wing5OfGrace);

}  // namespace korvane
