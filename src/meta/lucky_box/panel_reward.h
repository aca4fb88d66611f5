// The reveal of a lucky box: the screen fades in, the chest shakes and bursts open, and the rewards appear.
// The box has granted them and filled the cells before it starts.
#pragma once

#include "core/prelude.h"
#include "meta/lucky_box/lucky_box.h"

namespace engine {
class AlphaTween;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class ShowReceiveItemsFX;

class PanelReward : public Component {
 public:
  using ChestType = LuckyChestManager::ChestType;

  static void Describe(Schema<PanelReward>& s);

  void ShowPopupOneReward(ChestType chest) { Show(chest, itemObject); }
  void ShowPopupListReward(ChestType chest) { Show(chest, listItemObject); }
  void OnFadeInSuccessed();
  void OnClickBtnConfirm();

 private:
  void Show(ChestType chest, Ref<Object> cells);
  Routine CoWaitForShowItem();
  void CreditRotateEvent();
  Ref<ParticleSystem> OpeningEffect() const;
  Ref<ShowReceiveItemsFX> GetShowReceiveItemFX() const;

  Ref<Object> insideObjects;
  Ref<Object> listItemObject;
  Ref<Object> itemObject;
  Ref<AlphaTween> tweenAlpha;
  // Each is a child of its chest.
  Ref<ParticleSystem> openGoldChestFX;
  Ref<ParticleSystem> openGemChestFX;
  Ref<ParticleSystem> openEngineChestFX;
  // Outside the panel, since they play as it closes.
  Ref<ShowReceiveItemsFX> showReceiveItemREA;
  Ref<ShowReceiveItemsFX> showReceiveItemRED;
  Ref<ShowReceiveItemsFX> showReceiveItemREW;

  ChestType chestType = ChestType::GoldChest;
  Ref<Object> shownCells;
};

}  // namespace korvane
