// The result of a lost campaign level, and of any endless run or event level, with a panel for each. The
// game is usually stopped behind it, so all its motion is in real time.
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class GoldOffer;
class ResultStars;

class PopupGameLose : public Component {
 public:
  static void Describe(Schema<PopupGameLose>& s);
  void OnStarted() override;

  void ButtonRetry();
  void BackListLevel();
  void ButtonShop();

 private:
  void ChangeUiMode();
  void ShowCampaign();
  void ShowEndless();
  void ShowEvent();
  void RecordCampaignLoss();
  void AutoShowOtherPopup();

  Ref<Object> panelCampaignMode;
  Ref<Label> lNumLevel;
  Ref<Label> lNumScore;
  Ref<Label> lNumCoin;
  Ref<Object> sNumEventResource_Campaing;
  Ref<Label> lNumEventResource_Campaing;
  Ref<ResultStars> stars;
  Ref<GoldOffer> goldOffer;

  Ref<Object> panelEndLessMode;
  Ref<Label> lNumWave;
  Ref<Label> lGoldBonusEndLess;
  Ref<Label> lPlaytime;
  Ref<Label> lNumCoinEndLess;
  Ref<Object> sNumEventResource_Endless;
  Ref<Label> lNumEventResource_Endless;

  Ref<Object> panelEventsMode;
  Ref<Label> lNumScoreEvents;
  Ref<Label> lNumResourcesEvents;
};

}  // namespace korvane
