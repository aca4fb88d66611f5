// Takes back what a player bought in the older upgrade shop, and shows what that was worth. It pays nothing:
// the totals are for the screen that opens it.
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class PopupConvertNewSystem : public Component {
 public:
  static void Describe(Schema<PopupConvertNewSystem>& s);

  static bool NeedShowPopup();
  void ShowPopup();
  void OnClickBtnConfirm();
  // Adds the bonus for one ship to the two power totals.
  void BonusGemPower(int aircraftPowerLevel);

  int numCoin = 0;
  int numGem = 0;
  int numCoinPower = 0;
  int numGemPower = 0;

 private:
  void TakeBackUpgrades();
  void TakeBackSecondaryWeapons();

  Ref<Label> lGoldNumber;
  Ref<Label> lGemNumber;
  Ref<Object> popupConvert;
};

}  // namespace korvane
