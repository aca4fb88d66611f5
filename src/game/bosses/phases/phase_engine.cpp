/*
 * Plays the current phase's lists as coroutines. StartBossAction drops what is running and starts
 * the override list or the normal one. An entry raises its event, the attack behind it looks its
 * entry up by name, and ShootBullet fires the guns found there. Finished override attacks are
 * counted in dem, and the count that equals the list's length brings the boss back to its normal
 * list. The two subclasses move `phase`, one from hit points and one from a clock, and then go
 * through StartBossAction again.
 */
#include "game/bosses/phases/phase_engine.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "game/fight/battle.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kReturnSeconds = 1;
constexpr float kRestAfterOverride = 1.5f;
constexpr float kAssaultGraceSeconds = 4;

// Searches from the back, so the last of several entries with one name wins, and a name that is
// not there gives the first entry. With A, B, A, the name A gives the third and C the first. The
// pointer leads into the phase table itself.
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view name) {
  if (entries.empty()) {
    Log::Error("No action \"{}\": the phase's list is empty", name);
    return nullptr;
  }
  const auto found = std::ranges::find(entries.rbegin(), entries.rend(), name, &Entry::name);
  return found != entries.rend() ? &*found : &entries.front();
}

}  // namespace

void PhaseEngine::StartBossAction() {
  StopAllRoutines();
  // An override that is cut short would leave the boss standing, or out of reach.
  if (tidiesCutOverride && std::exchange(isOverride, false)) {
    Tweens::Kill(object);
    SetHittable(true);
    SetNextPath();
  }
  OnActionsStopped();
  // MayOverride is asked first, even for a phase that has no override, because HitPointPhaseBoss
  // starts its grace delay in that call.
  const bool overrides = MayOverride() && !CurrentPhase().listActionOverride.actionInOverride.empty();
  StartRoutine(overrides ? StartOverrideAction() : StartNormalAction());
}

const ActionInPhase* PhaseEngine::GetActionInPhase(std::string_view actionName) {
  OnLookup();
  return FindEntry(CurrentPhase().listActionInPhase, actionName);
}

const ActionInOverride* PhaseEngine::GetActionInOverride(std::string_view actionName) {
  OnLookup();
  return FindEntry(CurrentPhase().listActionOverride.actionInOverride, actionName);
}

std::vector<BulletData> PhaseEngine::GetBulletDataAction(std::string_view actionName) {
  const ActionInPhase* entry = GetActionInPhase(actionName);
  return entry ? entry->bulletData : std::vector<BulletData>{};
}

// The routine gets its own copy of the gun list, so a change of phase does not alter a volley
// under way. A phase without entries gives an empty list, which fires nothing.
void PhaseEngine::ShootGunInAction(std::string_view actionName) {
  StartRoutine(ShootBullet(GetBulletDataAction(actionName)));
}

void PhaseEngine::ShootGunInOverrideAction(std::string_view actionName) {
  if (const ActionInOverride* entry = GetActionInOverride(actionName))
    StartRoutine(ShootBullet(entry->bulletData));
}

// The test is for equality, so that the return starts once: with three entries, reports 1 and 2 do
// nothing, 3 starts EndOverride and a fourth would not start it again. Reports outside an override
// still raise dem, which is why both lists set it to 0 when they start.
void PhaseEngine::CheckEndOverride(int count) {
  if (isOverride && count == std::ssize(CurrentPhase().listActionOverride.actionInOverride))
    StartRoutine(EndOverride());
}

void PhaseEngine::Restart() {
  BossAction::Restart();
  phase = dem = 0;
  // Cleared here so that the next StartBossAction finds no cut override to tidy up.
  isOverride = false;
  OnActionsStopped();
}

// Takes 1 + 1.5 = 2.5 seconds. isOverride stays set all that time, so a restart during the return
// still counts as cutting the override short.
Routine PhaseEngine::LeaveOverride() {
  co_await ReturnToStage();
  co_await Seconds(kRestAfterOverride);
}

Routine PhaseEngine::ReturnToStage() {
  co_await Finished(Tweens::Move(object, kStage, kReturnSeconds));
}

Routine PhaseEngine::StartNormalAction() {
  OnLookup();
  // The reference and the loop live across the waits, so the phase table must not be resized while
  // a list runs.
  const PhaseActions& actions = CurrentPhase();
  isOverride = false;
  dem = 0;
  OnNormalActionStart();
  if (firstActionDelay > 0) co_await Seconds(firstActionDelay);
  for (const ActionInPhase& entry : actions.listActionInPhase) {
    // A looped entry raises its event at once and then repeats in a routine of its own, while the
    // list goes on after timeNextAction. With a timeLoop of 3 and a timeNextAction of 1, it
    // attacks at 0, 3 and 6 seconds, and the next entry comes at 1.
    entry.isLoop ? LoopAction(entry.name, entry.timeLoop) : entry.action.Raise();
    co_await Seconds(entry.timeNextAction);
  }
}

// Reaching the end of this list does not end the override; the attacks' reports do. The flag and
// the count are set before the first wait, so a restart during PrepareOverride is already treated
// as a cut override.
Routine PhaseEngine::StartOverrideAction() {
  if (overrideListMarks) isOverride = true;
  dem = 0;
  co_await PrepareOverride();
  OnLookup();
  const PhaseActions& actions = CurrentPhase();
  for (const ActionInOverride& entry : actions.listActionOverride.actionInOverride) {
    entry.action.Raise();
    co_await Seconds(entry.timeNextAction);
  }
}

Routine PhaseEngine::EndOverride() {
  co_await LeaveOverride();
  // Looked at after the return, since bossFx may have been set during the wait. The boss then gets
  // neither a path nor a list.
  if (bossFx) co_return;
  SetNextPath();
  SetHittable(true);
  co_await StartNormalAction();
}

void PhaseEngine::LoopAction(std::string actionName, float timeLoop) {
  if (const ActionInPhase* entry = GetActionInPhase(actionName)) entry->action.Raise();
  StartRoutine(StartLoopAction(std::move(actionName), timeLoop));
}

// Takes the name by value because it must outlast the wait. LoopAction starts a fresh routine for
// each round, so the rounds do not nest.
Routine PhaseEngine::StartLoopAction(std::string actionName, float timeLoop) {
  if (!object->IsActiveInScene()) {
    StopAllRoutines();
    co_return;
  }
  co_await Seconds(timeLoop);
  LoopAction(std::move(actionName), timeLoop);
}

void PhaseEngine::Describe(Schema<PhaseEngine>& s) {
  s.Base<BossAction>().Fields(FIELD(phase), FIELD(isOverride), FIELD(firstActionDelay));
  s.Operations(OP(StartBossAction), OP(ShootGunInAction), OP(ShootGunInOverrideAction),
               OP(FinishOverrideStep));
}

// Stores the phase as well as returning it. With shares 100, 60, 30 and 1000 hit points, 250 left
// gives phase 2 straight from phase 0, since 300 > 250. At 400 it gives phase 1, even to a boss
// that was in phase 2.
int HitPointPhaseBoss::GetNumberPhase() {
  return phase = PhaseByHitPoints(phaseData, currentHP, maxHP, phase, phaseTest);
}

bool HitPointPhaseBoss::CheckChangePhase() {
  // Must be read first, as GetNumberPhase overwrites it.
  const int before = phase;
  return GetNumberPhase() != before;
}

void HitPointPhaseBoss::Restart() {
  PhaseEngine::Restart();
  isAssault = false;
  // Comes after the base's Restart, which sets the phase to 0; the hit points may then choose a
  // later one.
  GetNumberPhase();
}

void HitPointPhaseBoss::OnHitPointsLost() {
  // A killing blow starts no new phase, and a loss within the same phase leaves the attacks
  // running.
  if (currentHP > 0 && CheckChangePhase()) StartBossAction();
}

// In BossAssault a refused call also starts the wait that sets isAssault. A phase change two
// seconds after the first call therefore skips its override too.
bool HitPointPhaseBoss::MayOverride() {
  if (!IsMode(Mode::BossAssault) || isAssault) return true;
  Delay(this, kAssaultGraceSeconds, [this] { isAssault = true; });
  return false;
}

void HitPointPhaseBoss::Describe(Schema<HitPointPhaseBoss>& s) {
  s.Base<PhaseEngine>().Fields(FIELD(phaseData).Required());
  // Equal shares pass the check. The search runs from the last phase down, so with 100, 50, 50 hit
  // points choose the third phase and not the second.
  s.Check([](HitPointPhaseBoss& boss) { CheckPhasesByHitPoints(boss.phaseData, boss.phase); });
}
REGISTER_COMPONENT(HitPointPhaseBoss);

void TimedPhaseBoss::StartBossAction() {
  // The base call drops every routine, so the countdown has to be started after it.
  PhaseEngine::StartBossAction();
  StartRoutine(StartCountdownTime(phaseData.at(phase).timeInPhase));
}

// With three phases, phase 2 stays, as 2 + 1 >= 3, and no new countdown begins. Otherwise
// StartBossAction starts the next phase's clock along with its attacks.
void TimedPhaseBoss::ChangePhase() {
  if (phase + 1 >= std::ssize(phaseData) || bossFx) return;
  ++phase;
  StartBossAction();
}

// Waits in whole seconds while anything is left: 2.5 takes three waits, and 0 changes the phase
// without one. ChangePhase comes last because it may drop this routine with the others.
Routine TimedPhaseBoss::StartCountdownTime(float time) {
  OnClockShown(time);
  for (currentTime = time; currentTime > 0;) {
    co_await Seconds(1);
    OnClockShown(--currentTime);
  }
  ChangePhase();
}

void TimedPhaseBoss::Describe(Schema<TimedPhaseBoss>& s) {
  s.Base<PhaseEngine>().Fields(FIELD(phaseData).Required());
  s.Check([](TimedPhaseBoss& boss) { CheckPhases(boss.phaseData, boss.phase); });
}
REGISTER_COMPONENT(TimedPhaseBoss);

}  // namespace korvane
