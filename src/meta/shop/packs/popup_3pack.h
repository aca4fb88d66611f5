// The offer popup of the three packs and the card purchase, one tab each. Tabs of packs already bought lose
// their buttons.
#pragma once

#include "core/popup_arguments.h"
#include "core/singleton.h"

namespace korvane {

class Popup3Pack : public Singleton<Popup3Pack> {
 public:
  static void Describe(Schema<Popup3Pack>& s);
  void OnEnabled() override;
  void OnDisabled() override;

  void ShowButtonStart();
  void ShowPackInPopup(TypePackShowInPopup3Pack type);
  // Opens the scene's popup on that tab.
  static void Open(TypePackShowInPopup3Pack type);

  void ButtonStarterPack();
  void ButtonPremiumPack();
  void ButtonVipPack();
  void ButtonCardPurchase();
  void ButtonBack();

  Ref<Object> btnStarterPack;
  Ref<Object> btnVipPack;

 private:
  void OnClickTab(TypePackShowInPopup3Pack type);
  void TakeCopy();

  Ref<Object> popupStarterPackScript;
  Ref<Object> popupPremiumPackScript;
  Ref<Object> popupVipPackScript;
  Ref<Object> popupCardPurchase;
  Ref<Object> btnPremiumPack;
  Ref<Object> btnCardPurchase;
  Ref<Object> glowBtnStarterPack;
  Ref<Object> glowBtnPremiumPack;
  Ref<Object> glowBtnVipPack;
  Ref<Object> glowBtnCardPurchase;
};

}  // namespace korvane
