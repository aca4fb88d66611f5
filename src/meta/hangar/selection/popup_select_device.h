// A page of the hangar: the devices of one kind in a list, one of them in focus on the stage, and the buttons
// that equip, try, unlock, level and evolve it. All that it changes is in the saved game, from which it is
// redrawn after every step. A subclass says where its kind is equipped.
#pragma once

#include <string>
#include <vector>

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_key.h"
#include "core/device_types.h"
#include "core/save/wallet.h"
#include "engine/tween/tween.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class BaseSelectItem;
class DevicePreview;
class DeviceProgress;
class PanelCongratulations;
class PanelEvolve;
class PanelSkillUIManager;
class RankBadge;

class PopupSelectDevice : public Component {
 public:
  static void Describe(Schema<PopupSelectDevice>& s);

  virtual void OnClickBtnBack();
  virtual void OnClickBtnEquip();
  virtual void OnClickBtnUnequip();
  void OnClickBtnTry();
  void OnClickBtnUnlock();
  void OnClickBtnBuyGold();
  void OnClickBtnBuyGem();
  void OnClickBtnPurchase();
  virtual void OnClickBtnUpgrade();
  void OnClickBtnEvolve();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  explicit PopupSelectDevice(DeviceKind kind) : focus(kind, 1) {}

  // After a trial flight the focus goes to the device that was tried.
  void ShowPopUp(OpenSelectFromType fromType, bool needToLoadFromTry);
  Device Focus() const { return focus; }
  const std::vector<Ref<BaseSelectItem>>& Items() const { return items; }
  // Equip or Unequip, whatever the saved slot holds.
  void ShowAsEquipped(bool equipped);

  // The slot that the page edits. 0 is none.
  virtual int EquippedType() const = 0;
  virtual void StoreEquipped(int type) = 0;
  // What every slot of the kind holds, in the order of the list.
  virtual std::vector<int> AllEquippedTypes() const { return {EquippedType()}; }
  // Where the slot is empty.
  virtual int DefaultFocus() const { return focus.type; }
  virtual int TriedType() const = 0;
  virtual void OfferTrial() const = 0;
  virtual void ShowItems();
  // After the page has shown a copy of the saved game taken while it shows, for what a page adds.
  virtual void ShowCopyTaken() {}

 private:
  void OrderItems();
  void Refresh();
  void ShowDetails();
  void ShowButtons();
  void OnClickItem(Device device);
  void Sweep(bool toTheRight);
  void Buy(BuyType currency, int price);
  void WelcomeNewDevice();
  bool OnPurchased(const std::string& product);
  bool IsFocusOwned() const;

  // One for each type that can be flown, in type order.
  std::vector<Ref<BaseSelectItem>> items;
  Ref<DevicePreview> stagePreview;
  Ref<RankBadge> sRankTitle;
  Ref<Label> lDeviceName;
  Ref<Label> lDescription;
  Ref<PanelSkillUIManager> panelSkill;
  Ref<DeviceProgress> progress;
  Ref<PanelEvolve> panelEvolve;
  Ref<PanelCongratulations> panelCongratulations;
  Ref<Object> btnEquip;
  // A ship cannot be unequipped: its page shows a mark in this button's place.
  Ref<Object> btnUnequip;
  Ref<Object> btnTry;
  Ref<Object> btnPurchase;
  Ref<Object> movingEffect;
  Ref<ParticleSystem> fxLevelUp;
  float movingTime = 0.5f;
  // The campaign level from which the store's devices are offered.
  int purchaseLevel = 3;
  Term levelCapToast;

  Device focus;
  OpenSelectFromType openSelectFromType = OpenSelectFromType::FromHome;
  Tween sweep;
  // The store's product that the Purchase button asked for, until the store answers.
  std::string purchasing;
};

}  // namespace korvane
