/*
 * Describes a boss's phases to the content schema as nested records, from the enemy's template
 * through phases and actions down to each gun's delays. A new member needs its entry here to
 * become part of the schema.
 */
#include "game/enemies/mini_phase.h"

#include "engine/content/schema.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

void BulletInfo::Describe(Schema<BulletInfo>& s) {
  s.Fields(FIELD(bulletInfo), FIELD(timeDelaySkill), FIELD(timeDelayShoot));
}
void ActionPropertiesChange::Describe(Schema<ActionPropertiesChange>& s) {
  s.Fields(FIELD(actionName), FIELD(bulletInfoData));
}
void PhaseElement::Describe(Schema<PhaseElement>& s) {
  s.Fields(FIELD(hpPercent), FIELD(listActionPropertiesChange));
}
void MiniPhase::Describe(Schema<MiniPhase>& s) {
  s.Fields(FIELD(enemyPrefab), FIELD(listPhaseElement));
}

}  // namespace korvane
