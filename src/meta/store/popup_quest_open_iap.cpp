/*
 * Checks whether a price can be met and, when it cannot, tells the player why. CanPayOrExplain
 * compares the balance and asks for the popup or shows a toast; OpenWith keeps the lacking
 * resource, which decides the text, the icon and the shop panel that Yes opens. Nothing here takes
 * the price off the balance, so that is left to the caller.
 */
#include "meta/store/popup_quest_open_iap.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/popups/refusal_toast.h"
#include "core/popups_by_name.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"

namespace korvane {

USES_ASSETS("term", "notifi_not_enough_{coin,gem,resources}");

void PopupQuestOpenIAP::Describe(Schema<PopupQuestOpenIAP>& s) {
  s.Base<Component>().Fields(FIELD(lMessage).Required(), FIELD(goldIcon).Required(),
                             FIELD(gemIcon).Required());
  s.Operations(OP(Btn_Yes_OpenIAP), OP(ClosePopup));
}
REGISTER_COMPONENT(PopupQuestOpenIAP);

void PopupQuestOpenIAP::OpenWith(const ResourceType& type) {
  resourceType = type;
  object->SetActive(true);
  // Another resource leaves the text and icons as they stand, but it is already stored, so Yes
  // leads to the Upgrade panel.
  if (type != ResourceType::Gold && type != ResourceType::Gem) return;
  lMessage->SetTerm(type == ResourceType::Gem ? "notifi_not_enough_gem" : "notifi_not_enough_coin");
  goldIcon->SetActive(type == ResourceType::Gold);
  gemIcon->SetActive(type == ResourceType::Gem);
}

void PopupQuestOpenIAP::Btn_Yes_OpenIAP() {
  // Closing keeps resourceType, which only OpenWith sets, so the choice below can still read it.
  ClosePopup();
  if (resourceType == ResourceType::Gold) return PopupsByName::OpenShop(TypePanelShowInShop::IapGold);
  if (resourceType == ResourceType::Gem) return PopupsByName::OpenShop(TypePanelShowInShop::IapGem);
  PopupsByName::OpenShop(TypePanelShowInShop::Upgrade);
}

void PopupQuestOpenIAP::ClosePopup() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

bool CanPayOrExplain(BuyType currency, int price) {
  // A balance equal to the price is enough: 50 gems meet a price of 50, 49 do not.
  if (Wallet::Balance(currency) >= price) return true;
  if (currency == BuyType::Energy) {
    ShowRefusal(Localize("notifi_not_enough_resources"));
  } else {
    PopupManagerOrlen::ShowQuestOpenIAPPopup(currency == BuyType::Gem ? ResourceType::Gem
                                                                      : ResourceType::Gold);
  }
  return false;
}

}  // namespace korvane
