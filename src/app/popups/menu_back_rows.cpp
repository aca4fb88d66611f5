/*
 * Builds three rows for the back key, each from pairs of a popup's active check and the call that
 * closes it. The pairs name static functions of the two popup registries, so a row keeps no state
 * of its own and asks about the popups when it is used, not when it is built. WithChat wraps a
 * single pair so that closing the popup also asks for the chat button.
 */
#include "app/popups/menu_back_rows.h"

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"

namespace korvane::MenuBackRows {

using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;

BackKey::Row Shop() {
  return BackKey::FirstOf({
      {ScenePopups::IsActiveShopPopup, ScenePopups::StepBackInShop},
      {Popups::IsVideoRewardPopupActive, Popups::HideVideoRewardPopup},
      {Popups::IsSpecialVideoRewardPopupActive, Popups::HideSpecialVideoRewardPopup},
  });
}

BackKey::Row OffersAndServices() {
  // Some pairs do more than hide. The claim popup has a check but no action, so nothing here
  // closes it. The tournament invitation and the royalty popup are closed through an operation on
  // the popup itself, by name, so renaming that operation breaks the back key here.
  return BackKey::FirstOf({
      {ScenePopups::IsActivePopupPushInfinityPack, ScenePopups::HidePopupPushInfinityPack},
      {ScenePopups::IsActivePopupPushTicketLuckyPack, ScenePopups::HidePopupPushTicketLuckyPack},
      {ScenePopups::IsActivePopupSaleAircraft, ScenePopups::HidePopupSaleAircraft},
      {ScenePopups::IsActivePopupSaleGoldGem, ScenePopups::HidePopupSaleGoldGem},
      {Popups::IsClaimPopupActive},
      {Popups::IsInvitePopupActive, [] { Popups::HideInvitePopup(/*fromPopup=*/true); }},
      {Popups::IsInvitePopupTournamentActive,
       [] { CallPopup(Popups::Find(Popups::POPUP_INVITE_TOURNAMENT), "ButtonClose"); }},
      {ScenePopups::IsActiveGiftCodePopup, ScenePopups::HideGiftCodePopup},
      WithChat({ScenePopups::IsActiveSettingPopup, ScenePopups::HideSettingPopup}),
      WithChat({ScenePopups::IsActiveQAPopup, ScenePopups::HideQAPopup}),
      // The registry itself brings the chat back after the three-pack and the hangar.
      {ScenePopups::IsActive3PackPopup, ScenePopups::Hide3PackPopup},
      {ScenePopups::IsActiveRoyaltyPopup,
       [] { CallPopup(ScenePopups::Find(ScenePopups::POPUP_ROYALTY), "OnClickBtnBackOnDevice"); }},
      {ScenePopups::IsActiveCardPackPopup, ScenePopups::HideCardPackPopup},
      {ScenePopups::IsActiveEngine3PackPopup, ScenePopups::HideEngine3PackPopup},
  });
}

BackKey::Row Hangar() {
  return BackKey::FirstOf({
      {ScenePopups::IsActiveSelectAircraftPopup, ScenePopups::HideSelectAircraftPopup},
      {ScenePopups::IsActiveSelectWingmanPopup, ScenePopups::HideSelectWingmanPopup},
      {ScenePopups::IsActiveSelectWingPopup, ScenePopups::HideSelectWingPopup},
  });
}

// The row must have an action, as close() is called unchecked; the check passes through unchanged.
BackKey::Row WithChat(BackKey::Row row) {
  // The action is copied into the lambda, because row is gone once this returns. The popup closes
  // first, and ShowChatWorldPopup then does nothing away from the home screen.
  const auto closeAndShowChat = [close = row.action] {
    close();
    Popups::ShowChatWorldPopup();
  };
  return {row.holds, closeAndShowChat};
}

}  // namespace korvane::MenuBackRows
