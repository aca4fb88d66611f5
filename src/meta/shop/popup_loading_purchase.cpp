// The wait while the store answers a purchase. It gives up after a while, so that a store that never answers
// leaves the game usable; the purchase is still granted if it comes through.
#include "app/popups/popup_manager_orlen.h"
#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

class PopupLoadingPurchase : public Component {
 public:
  static void Describe(Schema<PopupLoadingPurchase>& s) { s.Base<Component>().Fields(FIELD(longestWait)); }

  void OnEnabled() override { StartRoutine(GiveUp()); }
  void OnDisabled() override { StopAllRoutines(); }

 private:
  Routine GiveUp() {
    co_await RealSeconds(longestWait);
    PopupManagerOrlen::HidePopupLoadingPurchase();
  }

  float longestWait = 10;
};
REGISTER_COMPONENT(PopupLoadingPurchase);

}  // namespace korvane
