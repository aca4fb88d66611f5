/*
 * Drives the boss through its normal and override lists of attacks and the changes between them.
 * Several normal attacks start a hand animation and fire after a delay, and two of them hold the
 * flight path meanwhile. Override attacks look up their data under a running number.
 * PrepareOverride brings the boss to its stage and raises the shield, and the phase ends through
 * either BreakShield or EndOverrideRun. Both switch the body's collider back on and restart the
 * normal list, so a change to one often concerns the other.
 */
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/bosses/world/lightkeeper/light_keeper.h"
#include "game/fight/battle.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/turns/free_turn.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kHandWindUp = 0.9f, kFeatherPause = 0.75f;
// Counted from the start of the attack, the jump comes at 1 s, the landing at 1.15 s and the ring
// at 2.15 s.
constexpr float kGlitchJump = 1, kGlitchLand = 0.15f, kRingAfterLanding = 1;
// The shield is up at 0.75 + 1.5 = 2.25 s, a quarter of a second before the first override entry
// at 2.5 s. Lengthening either of the first two by more than that lets the list start without a
// shield.
constexpr float kOverrideMove = 0.75f, kShieldRises = 1.5f, kOverrideFirstEntry = 2.5f;
constexpr float kBrokenRest = 3.5f;
constexpr float kTooWeak = 1.5f, kShieldFalls = 2, kAfterHeal = 5;
constexpr float kEliminationCheck = 1.5f;
constexpr float kHealStep = 0.1f;
constexpr int kDefaultZones = 2;

}  // namespace

BossLightKeeperAction::BossLightKeeperAction() : WorldBossAction({.test = {.lowest = 0}}) {
  overrideListMarks = true;
}

void BossLightKeeperAction::OnStarted() {
  WorldBossAction::OnStarted();
  if (!boundLaserReflect && boundLaserReflectPrefab)
    boundLaserReflect = Instantiate(boundLaserReflectPrefab, Vec3{0}, kNoRotation);
  // Neither back link is a schema field, so both are set here. The shield uses its link unchecked
  // in ResetData and Break.
  if (bossLightKeeperShieldController) bossLightKeeperShieldController->bossLightKeeperAction = this;
  if (bossLightKeeperSurpriseAttackController)
    bossLightKeeperSurpriseAttackController->bossLightKeeperAction = this;
  // The announcement may be given as a field; the prefab is used only when it is not.
  if (!bossLightKeeperEffectDivinePunishControll && bossLightKeeperEffectDivinePunishControllPrefab) {
    bossLightKeeperEffectDivinePunishControll =
        Instantiate(bossLightKeeperEffectDivinePunishControllPrefab, Vec3{0}, kNoRotation)
            ->GetComponent<BossLightKeeperEffectDivinePunishControll>();
  }
}

// Normal attacks.

void BossLightKeeperAction::HolyParticleShoot() {
  // The hands are busy from the start of a glitch until 0.63 s after the landing, so the whole
  // attack is dropped, not put off.
  if (bossLightKeeperAnimController->isGlitch) return;
  bossLightKeeperAnimController->HandYChangeAttack1();
  Delay(this, kHandWindUp, [this] { ShootGunInAction("HolyParticleShoot"); });
}

// Holds the boss still for 0.9 + 0.75 = 1.65 s, with the shot in between. A shield phase that
// began meanwhile has paused the path for itself, so the path is resumed only outside an override.
void BossLightKeeperAction::FeatherOfLight() {
  if (bossLightKeeperAnimController->isGlitch) return;
  bossLightKeeperAnimController->HandYChangeAttack1();
  M_SplineMove()->Pause();
  Delay(this, kHandWindUp, [this] {
    ShootGunInAction("FeatherOfLight");
    Delay(this, kFeatherPause, [this] {
      if (!isOverride) M_SplineMove()->Resume();
    });
  });
}

void BossLightKeeperAction::DivineLight() {
  bossLightKeeperAnimController->HandYChangeAttack1();
  // The beam starts after the wind-up even when the hand was not idle and its animation was
  // refused.
  Delay(this, kHandWindUp, [this] { bossLightKeeperDivineLight->DivineLight_Step1(); });
}

// Pauses the path but never resumes it: that is left to the ring, whose lasers send the boss back
// to positionBoss when they end and resume the path on arrival. The position therefore has to be
// stored before the jump to the middle.
void BossLightKeeperAction::SurpriseAttack() {
  M_SplineMove()->Pause();
  bossLightKeeperAnimController->AnimGlitchUp();
  positionBoss = object->Position();
  Delay(this, kGlitchJump, [this] {
    object->SetPosition(Vec3{0});
    Delay(this, kGlitchLand, [this] {
      bossLightKeeperAnimController->AnimGlitchDown();
      Delay(this, kRingAfterLanding,
            [this] { bossLightKeeperSurpriseAttackController->StartShootLaserSurpriseAttack(); });
    });
  });
}

// Both squads burst from the boss.
void BossLightKeeperAction::HeatShockSummon() {
  const Ref<FreeWaveOrlenda> wave = FreeWaveOrlenda::Instance();
  if (!wave) return;
  for (int i = 0; i < 2; ++i)
    wave->StartTurn("SpawnHeatShock", object);
}

void BossLightKeeperAction::LaserCannon() {
  // One cannon is made on first use and kept. It switches itself off after each shot, so every
  // call places it under the boss's present x and switches it on again.
  if (!bossLightKeeperLaserCanon) {
    if (!bossLightKeeperLaserCanonPrefab) return;
    const Ref<Object> cannon = Instantiate(bossLightKeeperLaserCanonPrefab, Vec3{0}, kNoRotation);
    cannon->SetActive(false);
    bossLightKeeperLaserCanon = cannon->GetComponent<BossLightKeeperLaserCanon>();
  }
  bossLightKeeperLaserCanon->object->SetPosition({object->Position().x, 0, 0});
  bossLightKeeperLaserCanon->object->SetActive(true);
  StartRoutine(bossLightKeeperLaserCanon->StartLaser_Step1());
}

// Override attacks: each finds its entry by its name and its place in the list.

const ActionInOverride* BossLightKeeperAction::NextOverrideEntry(std::string_view name) {
  // The number goes up before the lookup and whether or not an entry is found: with dem at 2,
  // "GodOfEyes" is looked up as "GodOfEyes3". Call it exactly once per attack, or all later names
  // shift. The result may be null.
  return GetActionInOverride(fmt::format("{}{}", name, ++dem));
}

void BossLightKeeperAction::HolyParticle() {
  if (const ActionInOverride* entry = NextOverrideEntry("HolyParticle"))
    StartRoutine(ShootBullet(entry->bulletData));
  // Reported even without an entry, so a gap in the data costs only the shots and the list can
  // still come to its end.
  CheckEndOverride(dem);
}

void BossLightKeeperAction::ChasingFeatherOfLight() {
  const ActionInOverride* entry = NextOverrideEntry("ChasingFeatherOfLight");
  if (entry && !entry->bulletData.empty() && entry->bulletData.front().bulletInfo)
    Log::Error("{}", entry->bulletData.front().bulletInfo->object->name);
  if (entry) StartRoutine(ShootBullet(entry->bulletData));
  CheckEndOverride(dem);
}

void BossLightKeeperAction::GodOfEyes() {
  const ActionInOverride* entry = NextOverrideEntry("GodOfEyes");
  // The first extra value picks the pattern of the eyes: 3 runs through them three times, any
  // other value once.
  if (entry && !entry->dataExtra.empty())
    bossLightKeeperGodEyesLaserController->StartLaser(entry->dataExtra.front());
  CheckEndOverride(dem);
}

Ref<BossLightKeeperDivinePunishment> BossLightKeeperAction::Circles() {
  // Made on first use and shared by the attack and by the end of a held phase.
  if (!bossLightKeeperDivinePunishment && bossLightKeeperDivinePunishmentPrefab) {
    bossLightKeeperDivinePunishment = Instantiate(bossLightKeeperDivinePunishmentPrefab, Vec3{0}, kNoRotation)
                                          ->GetComponent<BossLightKeeperDivinePunishment>();
  }
  return bossLightKeeperDivinePunishment;
}

void BossLightKeeperAction::DivinePunishment() {
  const ActionInOverride* entry = NextOverrideEntry("DivinePunishment");
  const Ref<BossLightKeeperDivinePunishment> circles = Circles();
  if (entry && circles && !entry->dataExtra.empty()) {
    // Half the first value is the warning time of each zone: 4 gives 2 s, and with the half second
    // added between zones a new one is announced every 2.5 s.
    const float time = static_cast<float>(entry->dataExtra.at(0) / 2);
    circles->SetTime(time, time);
    // The second value counts only when there are exactly two; a list of any other length gives
    // the default of two zones.
    const int zones = entry->dataExtra.size() == 2 ? entry->dataExtra.at(1) : kDefaultZones;
    StartRoutine(circles->PhaseCharge_Step1(zones));
  }
  CheckEndOverride(dem);
}

void BossLightKeeperAction::Elimination() {
  const ActionInOverride* entry = NextOverrideEntry("Elimination");
  if (entry && entry->dataExtraBonus.size() >= 2) {
    bossLightKeeperSurpriseAttackController->StartShootLaserElimination(entry->dataExtraBonus.at(0),
                                                                        entry->dataExtraBonus.at(1));
  }
  // Dropping the earlier check first keeps at most one pending, however closely two of these
  // attacks follow each other.
  a.Dispose();
  a = Delay(this, kEliminationCheck, [this] { CheckEndOverride(dem); });
}

// The shield phase.

Routine BossLightKeeperAction::PrepareOverride() {
  ChangeAnimToOverride();
  co_await Seconds(kOverrideFirstEntry);
}

void BossLightKeeperAction::ChangeAnimToOverride() {
  StartRoutine(bossLightKeeperAnimController->ChangeAnimToOverride());
  // From here the body cannot be hit. Only the two ways out of the phase switch the collider on
  // again, so each of them must do so.
  if (collider) collider->SetEnabled(false);
  M_SplineMove()->Pause();
  Tweens::Move(object, kStage, kOverrideMove).OnComplete(this, [this] {
    if (bossLightKeeperEffectDivinePunishControll)
      bossLightKeeperEffectDivinePunishControll->PlayDivinePunish();
    Delay(this, kShieldRises, [this] {
      if (!bossLightKeeperShieldController) return;
      bossLightKeeperShieldController->object->SetActive(true);
      // Comes after the activation, because it is ResetData that fills the shield and enables its
      // circle, which OnCreated leaves off.
      bossLightKeeperShieldController->ResetData();
    });
  });
}

// Stopping the routines ends what this component runs itself; the beams and the ring are other
// objects and have to be put out by OnActionsStopped. The body stays out of reach for the 3.5 s of
// rest, until the new path is set.
void BossLightKeeperAction::BreakShield() {
  StopAllRoutines();
  OnActionsStopped();
  StartRoutine(bossLightKeeperAnimController->ChangeAnimToNormal());
  Delay(this, kBrokenRest, [this] {
    SetNextPath();
    if (collider) collider->SetEnabled(true);
    StartNormalList();
  });
}

// The list has run out with the shield still up.
void BossLightKeeperAction::EndOverrideRun() {
  // Set at once, so that shots no longer drain the shield and Break returns early. Otherwise both
  // ends of the phase could run and the normal list would be started twice.
  if (bossLightKeeperShieldController) bossLightKeeperShieldController->isShieldCoreDie = true;
  // The word and the zones come at 1.5 s, the fall of the shield and the healing at 3.5 s, and the
  // normal list at 8.5 s. The circle stays on until the shield falls.
  Delay(this, kTooWeak, [this] {
    if (bossLightKeeperEffectDivinePunishControll) bossLightKeeperEffectDivinePunishControll->PlayTooWeak();
    if (const auto shield = bossLightKeeperShieldController) {
      if (shield->fx_BreakShield) {
        shield->fx_BreakShield->Stop();
        shield->fx_BreakShield->object->SetActive(false);
      }
    }
    // The circles exist only once a punishment has made them; a shield held without one makes them here.
    if (const Ref<BossLightKeeperDivinePunishment> circles = Circles())
      StartRoutine(circles->PhaseCharge_Step1_EndOverride());
    Delay(this, kShieldFalls, [this] {
      if (const auto shield = bossLightKeeperShieldController) {
        if (shield->fx_Shield) shield->fx_Shield->Stop();
        if (shield->circleCollider) shield->circleCollider->SetEnabled(false);
      }
      if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossShield();
      StartRoutine(IncreaseHP());
      StartRoutine(bossLightKeeperAnimController->ChangeAnimToNormal());
      Delay(this, kAfterHeal, [this] {
        SetNextPath();
        if (collider) collider->SetEnabled(true);
        StartNormalList();
      });
    });
  });
}

// Adds a fiftieth of maxHP at each step until a fifth is reached, so the bar climbs visibly: with
// 1000 the step is 20 and ten steps add 200 in about a second. Both divisions are of whole
// numbers, so maxHP must be at least 50 for the step not to be zero.
Routine BossLightKeeperAction::IncreaseHP() {
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  if (bar) bar->ShowEffectHealthBoss();
  Log::Error("currentHp ================== {}", currentHP);
  for (int added = 0; added < maxHP / 5; added += maxHP / 50) {
    currentHP += maxHP / 50;
    if (bar) bar->ChangeBossHealbar(currentHP, maxHP);
    co_await Seconds(kHealStep);
  }
  Log::Error("currentHp 1================== {}", currentHP);
  Log::Error("phase11111111111111111111111 =============== {}", GetNumberPhase());
}

// The beams of a phase that is over go out with it.
void BossLightKeeperAction::OnActionsStopped() {
  if (bossLightKeeperDivineLight) bossLightKeeperDivineLight->DivineLight_Step3();
  if (bossLightKeeperSurpriseAttackController) bossLightKeeperSurpriseAttackController->CutShort();
}

// Its beams, rings, zones and cannon go out as it falls.
void BossLightKeeperAction::OnDefeated() {
  StopAllRoutines();
  OnActionsStopped();
  if (bossLightKeeperSurpriseAttackController)
    bossLightKeeperSurpriseAttackController->object->SetActive(false);
  if (bossLightKeeperGodEyesLaserController) bossLightKeeperGodEyesLaserController->object->SetActive(false);
  // Reads the field and not Circles(), which would make the zones just to switch them off.
  if (bossLightKeeperDivinePunishment) bossLightKeeperDivinePunishment->object->SetActive(false);
  if (bossLightKeeperLaserCanon) bossLightKeeperLaserCanon->object->SetActive(false);
  if (bossLightKeeperShieldController) bossLightKeeperShieldController->object->SetActive(false);
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossShield();
}

void BossLightKeeperAction::Describe(Schema<BossLightKeeperAction>& s) {
  s.Base<WorldBossAction>().Fields(
      FIELD(bossLightKeeperSurpriseAttackController).Required(),
      FIELD(bossLightKeeperGodEyesLaserController).Required(),
      FIELD(bossLightKeeperDivinePunishmentPrefab).Required(), FIELD(bossLightKeeperDivineLight).Required(),
      FIELD(bossLightKeeperEffectDivinePunishControll), FIELD(bossLightKeeperAnimController).Required(),
      FIELD(bossLightKeeperLaserCanonPrefab).Required(),
      FIELD(bossLightKeeperEffectDivinePunishControllPrefab).Required(),
      FIELD(bossLightKeeperShieldController).Required(), FIELD(boundLaserReflectPrefab), FIELD(positionBoss));
  s.Operations(OP(HolyParticleShoot), OP(FeatherOfLight), OP(DivineLight), OP(SurpriseAttack),
               OP(HeatShockSummon), OP(LaserCannon), OP(HolyParticle), OP(ChasingFeatherOfLight),
               OP(GodOfEyes), OP(DivinePunishment), OP(Elimination));
}
REGISTER_COMPONENT(BossLightKeeperAction);

REGISTER_COMPONENT(BossLightKeeperCollision);

}  // namespace korvane
