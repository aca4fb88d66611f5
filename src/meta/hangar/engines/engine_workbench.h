// What rank-up and fusion share: engines go from a grid into five slots, and are used up, at a price, to make
// another one better. All of that is saved at the press; the effect that follows is only for show, and
// nothing can be chosen while it runs.
#pragma once

#include "core/save/wallet.h"
#include "meta/hangar/engines/engine_grid.h"

namespace korvane {

class EngineWorkbench : public Component {
 public:
  static void Describe(Schema<EngineWorkbench>& s);

  virtual void OnClickBtnBack();

 protected:
  static constexpr float kSecondsPerSlot = 0.25f;
  static constexpr float kPauseSeconds = 0.5f;

  void Open(std::vector<BaseEngine> candidates);
  // Into the first empty slot, if there is one.
  virtual void OnTouchedEngine(const BaseEngine& touched);
  virtual void OnSlotsChanged() = 0;

  std::vector<BaseEngine> Offered() const;
  // Gold, where a row names both.
  void SetPrice(int gold, int gems);
  bool CanPay() const;
  // Stores the result, if there is one, and takes the offered engines and the price.
  void Commit(const std::optional<BaseEngine>& result);

  Ref<EngineGrid> grid;
  std::vector<Ref<SlotEngine>> slots;
  Ref<EngineDetails> resultCard;
  bool isEffectRunning = false;

 private:
  void OnTouchedSlot(int index);

  Ref<Label> lResourcePrice;
  Ref<Image> sResourcePrice;

  BuyType buyType = BuyType::None;
  int resourcePrice = 0;
};

}  // namespace korvane
