// How a boss-assault run is shown, on its main screen and on its result screen alike.
#pragma once

#include <vector>

#include "meta/modes/mode_widgets.h"

namespace korvane {

class PortraitAnimation;

// The saved run, as the screens count it. A page is four waves and their boss.
struct AssaultRun {
  static constexpr int kPages = 5;

  // The next wave to fight: 26 once all are beaten.
  static int CurrentWave();
  static bool IsComplete();
  static int CurrentPage();
  static int BossWaveOf(int page);
  static DailyDevices Aircraft();
};

// The boss of one page, with the hit points that it has left.
class AssaultBossView : public Component {
 public:
  static void Describe(Schema<AssaultBossView>& s);

  void Show(int page);
  int DesignsOf(int page) const { return std::ssize(listBossSprite.at(page - 1)); }

 private:
  Ref<PortraitAnimation> bossPortrait;
  // For each page, the portraits of its bosses in the order of their waves.
  std::vector<std::vector<std::string>> listBossSprite;
  Ref<Image> sProcessBarBoss;
  Ref<Label> lProcessBarBoss;
};

// The waves of one page: beaten, current or still to come.
class AssaultWaveRow : public Component {
 public:
  static void Describe(Schema<AssaultWaveRow>& s);

  void Show(int page);

 private:
  // Each has the children Label, BigLabel and Tick.
  std::vector<Ref<Image>> listWaveSprite;
  // The results screen leaves room for the current wave's marker on every page.
  bool roomForCurrentOnEveryPage = false;
};

// The reward of each boss, along a bar of the run's progress.
class AssaultRewardRow : public Component {
 public:
  static void Describe(Schema<AssaultRewardRow>& s);

  // The rewards that were won and stored before that wave show as such.
  void Show(int wave);
  void ShowProgress(float wave);
  void ShowWon(int slot, const ItemVolumeKorvaneMail& reward);

 private:
  void Mark(int slot, bool isWon);

  Ref<Image> sProcessBarReward;
  std::vector<Ref<ModeRewardCell>> cells;
};

}  // namespace korvane
