// The button on a campaign result that doubles the level's gold for a video, and with luck quadruples it.
// It can be used once. The premium pack needs no video.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/tween/tween.h"
#include "game/scene/popups/level_result.h"

namespace engine {
class Label;
class ScaleTween;
}  // namespace engine

namespace korvane {

class GoldOffer : public Component {
 public:
  static void Describe(Schema<GoldOffer>& s);

  // Makes the offer, and counts the level's gold up on the result's label. The gold bonus is known by now.
  Tween Open(bool afterWin, Ref<Label> goldLabel, LevelResult::CountTiming timing);
  void ButtonVideoAds();

 private:
  struct Terms;

  void RandomShowX4Coin();
  void CallBackFinishVideoAds();
  void ShowMultipliedGold();
  void Report(std::string_view step, std::string_view screen) const;

  Ref<Object> objIconVideoAds;
  Ref<Object> fxVideoAds;
  Ref<Label> lTextInBtnVideoAds;
  Ref<Label> lNumGoldAddBtnVideoAds;
  // Draws the eye to the better offer.
  Ref<ScaleTween> pulse;

  const Terms* terms = nullptr;
  Ref<Label> lNumCoin;
  int valueNhanCoin = 2;
  int numCoinAddVideoAds = 0;
};

}  // namespace korvane
