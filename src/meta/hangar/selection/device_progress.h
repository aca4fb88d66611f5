// The two lines under a device's skills. The first has its cards and the way to its next rank; the second its
// level and the next one's price or, while it is locked, how it is unlocked. It only shows: its buttons are
// bound to the page.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class CardBar;

class DeviceProgress : public Component {
 public:
  static void Describe(Schema<DeviceProgress>& s);

  void Show(Device device);

 private:
  void ShowEvolveProgress(Device device);
  void ShowLevel(Device device);
  void ShowLevelPrice(Device device);
  void ShowCardUnlock(Device device, int needed);
  void ShowSale(Device device);

  Ref<Image> btnCard;
  Ref<CardBar> cardBar;
  Ref<Object> btnEvolve;
  Ref<Object> sEvolveRedDot;

  Ref<Label> lUnlockMessage;
  Ref<Object> btnUnlock;
  Ref<Object> btnBuyGold;
  Ref<Label> lGoldPrice;
  Ref<Object> btnBuyGem;
  Ref<Label> lGemPrice;

  Ref<Object> upgradeSection;
  Ref<Label> lLevel;
  std::vector<Ref<Object>> levelBars;
  Ref<Image> btnUpgrade;
  Ref<Label> lUpgradeNumber;
  Ref<Image> sUpgradeIcon;
  Ref<Object> sUpgradeRedDot;
  // The wingmen's page has no hint, and only the wings' shows the skill that a level strengthens.
  Ref<Object> fxTutorialUpgrade;
  Ref<Image> sUpgradeSkillIcon;
};

}  // namespace korvane
