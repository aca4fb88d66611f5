/*
 * Names the phase table's fields for content and checks looped entries, and plays an entry's guns
 * one after another. The entry types take their shared fields from PhaseEntry but keep a name
 * field of their own.
 */
#include "game/bosses/phases/phase_table.h"

#include "engine/content/schema.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

// Holds its own copy of the list, because it outlives the call that starts it. Waits of 0.5 and
// 0.2 start the guns at 0 and 0.5 seconds and end the routine at 0.7.
Routine ShootBullet(std::vector<BulletData> guns) {
  for (const BulletData& gun : guns) {
    gun.bulletInfo->StartShotRoutine();
    co_await Seconds(gun.timeNextShoot);
  }
}

void BulletData::Describe(Schema<BulletData>& s) {
  s.Fields(FIELD(bulletInfo).Required(), FIELD(timeNextShoot));
}

void PhaseEntry::Describe(Schema<PhaseEntry>& s) {
  s.Fields(FIELD(action), FIELD(timeNextAction), FIELD(bulletData), FIELD(dataExtra), FIELD(dataExtraBonus));
}

void ActionInPhase::Describe(Schema<ActionInPhase>& s) {
  s.Fields(s.Field("actionName", &ActionInPhase::name)).Base<PhaseEntry>();
  s.Fields(FIELD(isLoop), FIELD(timeLoop));
  s.Check([](ActionInPhase& entry) {
    // Without a wait, the loop would raise its action again and again with no pause.
    if (entry.isLoop && entry.timeLoop <= 0) throw std::runtime_error("a looped action needs a timeLoop");
  });
}

void ActionInOverride::Describe(Schema<ActionInOverride>& s) {
  s.Fields(s.Field("actionOverrideName", &ActionInOverride::name)).Base<PhaseEntry>();
  s.Fields(FIELD(ease), FIELD(moveDuration));
}

void Override::Describe(Schema<Override>& s) {
  s.Fields(FIELD(actionInOverride));
}

void PhaseData::Describe(Schema<PhaseData>& s) {
  s.Fields(FIELD(hpPercent), s.Field("listactionOverride", &PhaseData::listActionOverride),
           FIELD(listActionInPhase));
}

void PhaseDataChangeTime::Describe(Schema<PhaseDataChangeTime>& s) {
  s.Fields(FIELD(timeInPhase), FIELD(listActionOverride), FIELD(listActionInPhase));
}

}  // namespace korvane
