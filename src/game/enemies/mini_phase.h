// A boss's phases by its hit points: for each, the guns and timing that its named actions then use.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class UbhShotCtrl;

struct BulletInfo {
  static void Describe(Schema<BulletInfo>& s);

  Ref<UbhShotCtrl> bulletInfo;
  float timeDelaySkill = 0;
  float timeDelayShoot = 0;
};

struct ActionPropertiesChange {
  static void Describe(Schema<ActionPropertiesChange>& s);

  std::string actionName;
  std::vector<BulletInfo> bulletInfoData;
};

struct PhaseElement {
  static void Describe(Schema<PhaseElement>& s);

  float hpPercent = 0;
  std::vector<ActionPropertiesChange> listActionPropertiesChange;
};

struct MiniPhase {
  static void Describe(Schema<MiniPhase>& s);

  Template enemyPrefab;
  std::vector<PhaseElement> listPhaseElement;
};

}  // namespace korvane
