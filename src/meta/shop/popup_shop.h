// The shop: one page with a tab each for gold, gems, event packs and random cards. Its root stays active
// for the whole scene, and the registry shows and hides the child popupShopObjInvi.
#pragma once

#include "core/popup_arguments.h"
#include "core/singleton.h"

namespace korvane {

class PopupShop : public Singleton<PopupShop> {
 public:
  static void Describe(Schema<PopupShop>& s);

  // Shows the scene's shop on that tab.
  static void Open(TypePanelShowInShop tab);
  void ShowPanelInShop(TypePanelShowInShop typeShow);

  void IAP_Gold_Button() { OnClickTab(TypePanelShowInShop::IapGold); }
  void IAP_Gem_Button() { OnClickTab(TypePanelShowInShop::IapGem); }
  void IAP_Event_Button() { OnClickTab(TypePanelShowInShop::ComboEvent); }
  void IAP_Card_Random();
  void BackButton();

 private:
  void OnClickTab(TypePanelShowInShop tab);

  Ref<Object> panelIAPGold;
  Ref<Object> panelIAPGem;
  Ref<Object> panelIAPEvent;
  Ref<Object> panelIAPCardRandom;
  Ref<Object> glowSelectBtnIAPGold;
  Ref<Object> glowSelectBtnIAPGem;
  Ref<Object> glowSelectBtnIAPEvent;
  Ref<Object> glowSelectBtnIAPCardRandom;
};

}  // namespace korvane
