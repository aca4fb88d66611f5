// The clan's small popups: the notice of a clan just founded, the restock confirmation of the clan shop, the
// donation log, and the picker of the card type that the player asks his clan for.
#pragma once

#include <string>
#include <vector>

#include "app/popups/popup_key.h"
#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct SCDonateLog;

// The new clan's emblem and name, shown to its founder once the server has made it.
class PopupClanCongratulation : public Component, public OpensWith<int, std::string> {
 public:
  static void Describe(Schema<PopupClanCongratulation>& s);

  void Refresh(int index, const std::string& name);
  void OpenWith(const int& index, const std::string& name) override { Refresh(index, name); }
  void OnClickOK();

 private:
  Ref<Image> sAvatarClan;
  Ref<Label> lNameClan;
};

// Asks before the shop is restocked for medals; the shop, which hears the same answer, shows the result.
class PopupResetClanShop : public Component, public OpensWith<int> {
 public:
  static void Describe(Schema<PopupResetClanShop>& s);

  void SetData(int price);
  void OpenWith(const int& price) override { SetData(price); }
  void PressButtonSendActive();
  void PressButtonSendDeactive();
  void bBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine CloseSoon();
  // The grey button stands while the restock waits for the server.
  void ShowWaiting(bool isWaiting);

  Ref<Label> lPriceActive;
  Ref<Label> lPriceDeactive;
  Ref<Object> bSendActive;
  Ref<Object> bSendDeactive;
  int price = 0;
};

// The player's recent card requests: when, how far, and who gave.
class PopupDonateInfo : public Component {
 public:
  static void Describe(Schema<PopupDonateInfo>& s);

  void OnClickClosePopup();
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDonateLog(const SCDonateLog& answer);

 private:
  Ref<Object> lNoInfo;
  std::vector<Ref<Object>> listWrapperDonate;
  std::vector<Ref<Label>> listLabelDate;
  std::vector<Ref<Label>> listLabelStatus;
  std::vector<Ref<Label>> listLabelProgress;
  std::vector<Ref<Image>> listSpriteItem;
  std::vector<Ref<Label>> listLabelName1;
  std::vector<Ref<Label>> listLabelName2;
  std::vector<Ref<Label>> listLabelName3;
  std::vector<Ref<Object>> listGameObjectNoOneDonateYet;
};

// One ship, drone or wing of the picker, with its rank and level, or its lock.
class ElementSelectCardType : public Component {
 public:
  static void Describe(Schema<ElementSelectCardType>& s);

  void CreateItem(Device device);
  void SetAsSelected();
  void SetAsDeselected();
  void OnClickAircraft();

  Device device = {DeviceKind::Aircraft, 1};
  bool isUnlocked = false;

 private:
  Ref<Image> sIcon;
  Ref<Image> sRank;
  Ref<Label> lLevel;
  Ref<Object> sSelected;
  Ref<Object> sLock;
};

// Every device whose cards a clan can give: the ships that have cards, the drones and the wings.
class PopupSelectCardType : public Component {
 public:
  static void Describe(Schema<PopupSelectCardType>& s);
  // The devices in the picker's order, each with the reward key that names its cards.
  static std::vector<std::pair<Device, int>> CardTypes();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnSelected(Ref<ElementSelectCardType> element);
  void OnClickBtnConfirm();
  void OnSkip();

 private:
  void ShowCardTypes();

  std::vector<Ref<ElementSelectCardType>> listElements;
  Ref<Image> btnConfirm;
  Ref<ElementSelectCardType> selectedCardType;
};

}  // namespace korvane
