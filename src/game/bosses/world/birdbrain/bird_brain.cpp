/*
 * Drives the boss's charged salvos and shows the phase clock on the HUD. Each salvo is a routine
 * that lights a row of glows one by one, starts the guns found below the entry's guns, then puts
 * the glows out. A routine can be cut off between two waits, so OnActionsStopped puts out both
 * rows as well.
 */
#include "game/bosses/world/birdbrain/bird_brain.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"

namespace korvane {
namespace {

constexpr float kSalvoStep = 0.2f;
constexpr float kSecondFormGlowStep = 0.1f;

void StopGlows(const std::vector<Ref<ParticleSystem>>& glows) {
  for (const Ref<ParticleSystem>& glow : glows) {
    if (!glow) continue;
    glow->Stop();
    HideEffect(glow);
  }
}

// The guns below each entry's gun, in their order.
std::vector<Ref<UbhShotCtrl>> SalvoGuns(const std::vector<BulletData>& bulletData) {
  // Entries without a gun and children without a shot controller are passed over, so the list can
  // be shorter than the row of glows, or empty.
  std::vector<Ref<UbhShotCtrl>> guns;
  for (const BulletData& data : bulletData) {
    if (!data.bulletInfo) continue;
    for (Object* child : data.bulletInfo->object->ChildList()) {
      if (const Ref<UbhShotCtrl> gun = child->GetComponent<UbhShotCtrl>()) guns.push_back(gun);
    }
  }
  return guns;
}

}  // namespace

void BossBirdBrainPhaseTime::SetTimerBoss(float time) {
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  if (!bar || !bar->lTimerBossEvent) return;
  bar->lTimerBossEvent->object->SetActive(true);
  bar->lTimerBossEvent->SetText(Localize("boss_time", {{"time", time}}));
}

void BossBirdBrainPhaseTime::OnStarted() {
  TimedPhaseBoss::OnStarted();
  phase = dem = 0;
  startArrow = {0, 12, 0};
  SetTimerBoss(phaseData.at(0).timeInPhase);
}

void BossBirdBrainPhaseTime::OnActionsStopped() {
  StopGlows(effectSkill2);
  StopGlows(effGun2Phase2);
}

// Its guns fall silent with it; the timer keeps its last value.
void BossBirdBrainPhaseTime::OnDefeated() {
  // The routines end first; a salvo still running could light another glow after the rows were put
  // out.
  StopAllRoutines();
  OnActionsStopped();
}

Routine BossBirdBrainPhaseTime::StartShootSkill2Phase1(std::string actionName) {
  const ActionInPhase* entry = GetActionInPhase(actionName);
  if (entry && !entry->bulletData.empty()) {
    for (const Ref<ParticleSystem>& glow : effectSkill2) {
      ShowEffect(glow);
      // The wait follows each glow and each gun: with 4 glows and 5 guns the first gun starts at
      // 0.8 seconds and the glows go out at 1.8.
      co_await Seconds(kSalvoStep);
    }
    for (const Ref<UbhShotCtrl>& gun : SalvoGuns(entry->bulletData)) {
      gun->StartShotRoutine();
      co_await Seconds(kSalvoStep);
    }
  }
  StopGlows(effectSkill2);
}

Routine BossBirdBrainPhaseTime::StartShootSkill2Phase2(std::string actionName) {
  const ActionInPhase* entry = GetActionInPhase(actionName);
  if (!entry || entry->bulletData.empty()) co_return;
  for (const Ref<ParticleSystem>& glow : effGun2Phase2) {
    ShowEffect(glow);
    co_await Seconds(kSecondFormGlowStep);
  }
  // Without a wait in this loop the guns start together: behind 4 glows, at 0.4 seconds.
  for (const Ref<UbhShotCtrl>& gun : SalvoGuns(entry->bulletData))
    gun->StartShotRoutine();
  StopGlows(effGun2Phase2);
}

void BossBirdBrainPhaseTime::Describe(Schema<BossBirdBrainPhaseTime>& s) {
  s.Base<TimedPhaseBoss>().Fields(FIELD(effectSkill2), FIELD(effGun2Phase2));
  s.Operations(OP(ShootSkill1), OP(ShootSkill2Phase1), OP(ShootSkill2Phase2), OP(ShootSkill3),
               OP(ShootSkill4));
}
REGISTER_COMPONENT(BossBirdBrainPhaseTime);

REGISTER_COMPONENT(BossBirdBrandPhaseTimeCollision);

}  // namespace korvane
