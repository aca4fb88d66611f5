// The result of a won campaign level. When it opens it grants the first-clear gifts, opens the next level and
// saves the new stars; the counting and stamping that follow are only for show.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Label;
}

namespace korvane {

class GoldOffer;
class ResultStars;

class PopupGameComplete : public Component {
 public:
  static void Describe(Schema<PopupGameComplete>& s);
  void OnStarted() override;

  void SkipAhead();
  void ButtonRetry();
  void ButtonNextLevel();
  void BackListLevel();
  void ButtonShop();

 private:
  void SetShowFirstRewards();
  void RecordProgress();
  void ChangeUiCampaign();
  void AutoShowOtherPopup();

  Ref<Object> panelFirstRewardsLevel;
  Ref<Object> panelRewardsEvent;
  Ref<Label> lNumRewardsEvent;
  Ref<Label> lNumLevel;
  Ref<Label> lNumScore;
  Ref<Label> lNumCoin;
  Ref<Object> objBtnNext;
  Ref<ResultStars> stars;
  Ref<GoldOffer> goldOffer;
  std::vector<Tween> counts;
};

}  // namespace korvane
