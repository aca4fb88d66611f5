// The main screen of boss assault, a daily run of 25 waves whose bosses keep their wounds between attempts.
// It shows one page of waves with its boss, the rewards, and the day's aircraft.
#pragma once

#include "core/back_key.h"
#include "meta/boss_assault/assault_widgets.h"

namespace korvane {

class PopupMainBossAssault : public Component {
 public:
  static void Describe(Schema<PopupMainBossAssault>& s);

  void ButtonLeft() { RefreshBoss(currentPage - 1); }
  void ButtonRight() { RefreshBoss(currentPage + 1); }
  void ButtonBack();
  void ButtonNext();
  // Of the reward of that boss, from 1.
  void ShowRewardInfo(int boss);
  // For developers: saves a sample run.
  void CreateDataTest();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  // The boss, the rewards and the ships of the run that the saved game holds.
  void ShowRun();
  void RefreshBoss(int page);

  Ref<AssaultWaveRow> waves;
  Ref<AssaultRewardRow> rewards;
  Ref<DailyDeviceStrip> aircraft;
  Ref<AssaultBossView> boss;

  int currentPage = 1;
  BackKey backKey;
};

}  // namespace korvane
