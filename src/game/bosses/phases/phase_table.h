// The table that a boss fights from: for each phase, the attacks that it goes through and, optionally, a
// special sequence (the override) that it performs first. Times are seconds.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/tween/ease.h"

namespace korvane {

class UbhShotCtrl;

struct BulletData {
  static void Describe(Schema<BulletData>& s);

  Ref<UbhShotCtrl> bulletInfo;
  // The wait after this gun has been started.
  float timeNextShoot = 0;
};

// What the entries of both lists have. An attack looks its entry up by name to find its guns and numbers.
struct PhaseEntry {
  static void Describe(Schema<PhaseEntry>& s);

  std::string name;
  EventList action;
  float timeNextAction = 0;
  std::vector<BulletData> bulletData;
  std::vector<int> dataExtra;
  std::vector<float> dataExtraBonus;
};

struct ActionInPhase : PhaseEntry {
  static void Describe(Schema<ActionInPhase>& s);

  // A list runs once, so only looped entries keep a phase going.
  bool isLoop = false;
  float timeLoop = 0;
};

struct ActionInOverride : PhaseEntry {
  static void Describe(Schema<ActionInOverride>& s);

  Ease ease = Ease::Linear;
  float moveDuration = 0;
};

// A phase's special sequence; a phase without one leaves it empty.
struct Override {
  static void Describe(Schema<Override>& s);

  std::vector<ActionInOverride> actionInOverride;
};

// Hit-point phases name their override `listactionOverride`, timed ones `listActionOverride`.
struct PhaseActions {
  Override listActionOverride;
  std::vector<ActionInPhase> listActionInPhase;
};

struct PhaseData : PhaseActions {
  static void Describe(Schema<PhaseData>& s);

  // The phase begins below this share of the hit points. It falls from phase to phase.
  float hpPercent = 100;
};

struct PhaseDataChangeTime : PhaseActions {
  static void Describe(Schema<PhaseDataChangeTime>& s);

  float timeInPhase = 0;
};

// Starts each gun, and waits its time. It stops none.
Routine ShootBullet(std::vector<BulletData> guns);

}  // namespace korvane
