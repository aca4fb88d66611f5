// Tells the player that gold or gems are lacking, and offers to open the shop where they are sold.
#pragma once

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_key.h"
#include "core/save/wallet.h"

namespace engine {
class Label;
}

namespace korvane {

class PopupQuestOpenIAP : public Component, public OpensWith<ResourceType> {
 public:
  static void Describe(Schema<PopupQuestOpenIAP>& s);

  void OpenWith(const ResourceType& type) override;
  void Btn_Yes_OpenIAP();
  void ClosePopup();

 private:
  Ref<Label> lMessage;
  Ref<Object> goldIcon;
  Ref<Object> gemIcon;
  ResourceType resourceType = ResourceType::None;
};

// Whether the player has that much. If not, says so: in this popup for gold and gems, in a toast for energy.
bool CanPayOrExplain(BuyType currency, int price);

}  // namespace korvane
