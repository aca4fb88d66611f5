// What the layers below open of the scene's menus through core (core/popups_by_name.h), filled in at load.
#include "app/popups/menu_back_rows.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/popups_by_name.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/shop/packs/popup_3pack.h"
#include "meta/shop/popup_shop.h"

namespace korvane {
namespace {

// The banner comes in at the screen's right edge.
constexpr float kRightEdge = 360;

void RunText(const std::string& text) {
  PopupManager::ShowTextRunningPopup(text, kRightEdge, 0, "");
}

std::function<void(int slot)> OpenItemReward(int slots) {
  const Ref<PopupItemReward> display = PopupItemReward::Open(slots);
  return [display](int slot) {
    if (display) display->ShowLastGift(slot);
  };
}

const bool menus = PopupsByName::FillWith({
    .notify = PopupManagerOrlen::ShowTextNotifiToast,
    .runText = RunText,
    .shopBackRow = MenuBackRows::Shop,
    .openShop = PopupShop::Open,
    .openPack = Popup3Pack::Open,
    .openItemReward = OpenItemReward,
});

}  // namespace
}  // namespace korvane
