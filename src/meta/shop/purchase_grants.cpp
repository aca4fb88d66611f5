#include "meta/shop/purchase_grants.h"

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/device_sheets.h"
#include "engine/text/localization.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/buy_event_item.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/engines/popup_engine_3_pack.h"
#include "meta/shop/cards/popup_card_pack.h"
#include "meta/shop/packs/pack_tabs.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/iap_packs.h"
#include "meta/store/store_products.h"

namespace korvane {
namespace {

constexpr char kTicketPack[] = "inapp_luckywheel";
constexpr int kShipLevel = 60;

// The store's side, below the sellers, grants a delivery that no offer took through this table.
const bool grantsLate = IAPCallbackManager::GrantLateWith(PurchaseGrants::Grant);

}  // namespace

USES_ASSETS("term", "ticket");

std::string PurchaseGrants::GrantShip(int ship) {
  CacheGame::SetSpaceShipIsUnlocked(ship, 1);
  CacheGame::SetSpaceShipLevel(ship, kShipLevel);
  return HangarValue::AircraftNames(ship);
}

// "aircraft_7_sale_25" and "unlock_aircraft_7" sell ship 7.
static std::optional<int> ShipOf(const std::string& productId) {
  for (const AircraftRow& row : AircraftSheet::GetDictionary()) {
    if (productId == row.purchase_id || productId == row.purchase_sale25 || productId == row.purchase_sale50)
      return row.index;
  }
  return std::nullopt;
}

std::optional<std::string> PurchaseGrants::Grant(const std::string& productId, const std::string& payload) {
  // The event items' buttons carry their grant in the note.
  if (auto received = BuyEventItemByDollar::GrantNote(payload)) return received;
  // Offers whose goods are in their templates carry them with the purchase.
  if (productId.starts_with("card_great_offer_")) return PopupCardPack::GrantPayload(payload);
  if (productId.starts_with("engine_3_pack_")) return EnginePackOffer::GrantPayload(payload);
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem}) {
    if (const int pack = IapPacks::PackOf(currency, productId)) {
      // The pushed sale grants double and leaves the shop's first-purchase bonus alone.
      if (payload == SellerNote::kDoubled)
        return IapPacks::Grant(currency, pack, 2 * IapPacks::BaseAmount(currency, pack), false);
      const bool isDoubled = IapPacks::IsDoubled(currency, pack);
      return IapPacks::Grant(currency, pack, IapPacks::BaseAmount(currency, pack) * (isDoubled ? 2 : 1));
    }
  }
  if (productId == kTicketPack) {
    const int tickets =
        payload == SellerNote::kLuckyWheel ? kLuckyWheelTickets : StoreProductOf(kTicketPack).amount;
    SornCacheGame::AddSpinTickets(tickets);
    return " +" + GameContext::AmountOf(tickets, "ticket");
  }
  if (productId == PopupStarterPack::kProduct) return PopupStarterPack::Grant();
  if (productId == PopupPremiumPack::kProduct) return PopupPremiumPack::Grant();
  if (productId == "inapp_vippack_sale_lv2" || productId == "inapp_vippack_sale_lv3")
    return PopupVipPack::Grant();
  if (RoyaltyMembership::IsProduct(productId)) return RoyaltyMembership::Grant();
  // The hangar's Purchase button sells ships too, and wingmen and wings, and unlocks them as they are.
  const std::optional<Device> device = DeviceUpgrade::DeviceOfProduct(productId);
  if (device && (payload == SellerNote::kHangar || device->kind != DeviceKind::Aircraft)) {
    CacheGame::SetDeviceIsUnlocked(*device, true);
    return HangarValue::GetUnlockDeviceNotify(HangarValue::DeviceName(*device));
  }
  if (const std::optional<int> ship = ShipOf(productId); ship && !productId.empty())
    return HangarValue::GetUnlockDeviceNotify(GrantShip(*ship));
  if (auto goods = EventPacks::Grant(productId, EventItemType::Mission_12_2019)) return goods;
  if (productId == IapPacks::kInfinityPack) return IapPacks::GrantInfinityPack(IapPacks::InfinityAmount());
  return std::nullopt;
}

}  // namespace korvane
