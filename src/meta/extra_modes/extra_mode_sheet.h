// Presents the extra mode that has been chosen, before an attempt and after it: its banner, its rules, and
// its six rewards with the progress that each needs.
#pragma once

#include "core/save/extra_mode_types.h"
#include "meta/modes/mode_widgets.h"

namespace korvane {

class ExtraModeSheet : public Component {
 public:
  static void Describe(Schema<ExtraModeSheet>& s);

  // Also makes the mode's thresholds those in force.
  void Show();
  // Marks these rewards as won, from the first on, and locks the others.
  void ShowResult(const std::vector<ItemVolumeKorvaneMail>& won);

 private:
  Ref<Label> lTitle;
  Ref<Label> lDescriptionMode;
  Ref<Label> lDescriptionReward;
  // In the order of Mode_Extra.
  std::vector<Ref<Object>> listBannerModeSprite;
  std::vector<Ref<ModeRewardCell>> cells;
  std::vector<Ref<Object>> listLockReward;
};

// The aircraft or the drones that the chosen kind of extra mode may be flown with today.
class ExtraModeDevices : public Component {
 public:
  static void Describe(Schema<ExtraModeDevices>& s);
  static DailyDevices Aircraft();
  static DailyDevices Drones();

  void Show();

 private:
  Ref<Label> lObjective;
  Ref<Label> lObjectiveEachAttemp;
  Ref<DailyDeviceStrip> groupAircraft;
  Ref<DailyDeviceStrip> groupDrone;
};

}  // namespace korvane
