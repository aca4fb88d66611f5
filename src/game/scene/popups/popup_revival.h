// The first of a campaign level's second chances: the ship comes back on the spot, for gems or for a video.
// When its countdown runs out the level is lost.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Label;
class ScaleTween;
}  // namespace engine

namespace korvane {

class PopupRevival : public Component {
 public:
  static void Describe(Schema<PopupRevival>& s);
  void OnStarted() override;

  void Btn_UseGem();
  void ButtonVideoAds();
  void ButtonRetry();
  void BackListLevel();

 private:
  void StartTimeRevival();
  void OfferTwoLivesAfterManyLosses();
  void ShowRoyalDiscount();
  void CallBackFinishVideoAds();
  void CallBackClosedVideoAds();
  void Report(std::string_view step) const;
  void Revive(int lives);
  void Refuse();

  Ref<Label> lTime;
  Ref<Label> lNumCoinBtn;
  Ref<Label> lDiscountRoyalPack;
  Ref<Object> objIconVideoAds;
  Ref<Label> lnumLifeBonusVideo;
  Ref<ScaleTween> animButtonBonusVideo;
  Tween countdown;
  int numLifeBonusVideo = 1;
};

}  // namespace korvane
