// The result of an attempt at boss assault. The progress runs along the reward row, and each boss that it
// passes has its reward drawn and stored, once in a run. The claim popup then pays them.
#pragma once

#include "core/back_key.h"
#include "meta/boss_assault/assault_widgets.h"

namespace korvane {

class PopupCompleteBossAssault : public Component {
 public:
  static void Describe(Schema<PopupCompleteBossAssault>& s);

  void ButtonBack();
  // To the map as well, which opens boss assault again.
  void ButtonNext();

  void OnStarted() override;
  void OnFrame() override;

 private:
  void Advance(float wave);
  void Finish();

  Ref<AssaultBossView> boss;
  Ref<AssaultWaveRow> waves;
  Ref<AssaultRewardRow> rewards;
  Ref<DailyDeviceStrip> aircraft;
  Ref<Object> buttons;

  int rewardsWon = 0;
  std::vector<ItemVolumeKorvaneMail> toClaim;
  BackKey backKey;
};

}  // namespace korvane
