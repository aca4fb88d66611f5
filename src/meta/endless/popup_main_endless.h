// The endless mode's screen: the best wave so far, three quests, the chest that their points fill, and the
// way to a run. It shows what QuestBoard finds in the saved game, afresh every second.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class EndlessQuestRow;

class PopupMainEndless : public Component {
 public:
  static void Describe(Schema<PopupMainEndless>& s);
  // The back key, while the screen is open: closes the foremost of the mode's popups.
  static void StepBack();

  void ButtonStart();
  void ButtonBack();
  void ButtonShowInfo();
  void ButtonChest();
  void ClaimQuest(int slot);
  void ReplaceQuest(int slot);
  void ButtonShowInfoQuest(int slot);
  void ButtonClosePanelInfo();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Gives the real time until a shown second changes.
  double RefreshUI();

  std::vector<Ref<EndlessQuestRow>> rows;
  Ref<Label> lHighestWave;
  Ref<Image> sProgressBarValue;
  Ref<Label> lProgressBarValue;
  Ref<Object> sBoxReward;
  Ref<Label> lRewardValue;
  Ref<Object> panelInfoQuest;
  Ref<Label> lInfoTitle;
  // Portraits, each named after the quest that hunts it.
  std::vector<Ref<Object>> listEnemies;
};

}  // namespace korvane
